/*
 * Loads a local sound file in steps: send, wait until done, then make the clip. Sending either
 * reads the file on the spot or, for MPEG, starts a worker that reads and scans it. The worker's
 * results are plain fields without a lock, so the main thread must pass through Join, which isDone
 * does, before it looks at them. A static count follows the requests that are neither disposed nor
 * destroyed.
 */
#include "platform/audio/AudioFileRequest.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/audio/AudioDecoding.h"
#include "platform/loop/Time.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";

// Reads the whole file, or gives an error text.
std::string ReadFile(const std::string& url, std::vector<uint8_t>& out)
{
    if (url.rfind(kFileScheme, 0) != 0)
        return "Unsupported protocol";
    std::string path = url.substr(kFileScheme.size());
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "Cannot connect to destination host";
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return "Cannot read from file";
    return {};
}

std::u16string ClipName(const std::string& url)
{
    std::string path = url.rfind(kFileScheme, 0) == 0 ? url.substr(kFileScheme.size()) : url;
    return lang::text::DecodeUtf8Lossy(path);
}

} // namespace

const lang::TypeInfo& AudioFileRequest::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Networking",
        .name = "AudioFileRequest", .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<AudioFileRequest> AudioFileRequest::GetAudioClip(std::string url, AudioType type)
{
    return lang::MakeRef<AudioFileRequest>(std::move(url), type);
}

AudioFileRequest::AudioFileRequest(std::string url, AudioType type) : m_url(std::move(url)), m_type(type) { ++s_open; }

AudioFileRequest::~AudioFileRequest()
{
    // The worker uses this object's fields, and destroying a std::thread that is still joinable
    // ends the program.
    Join();
    // Dispose has already lowered the count for a disposed request.
    if (!m_disposed)
        --s_open;
}

void AudioFileRequest::SetFramesToComplete(int32_t frames) { s_framesToComplete = frames < 0 ? 0 : frames; }

void AudioFileRequest::ResetForTests()
{
    s_framesToComplete = 1;
    s_forcedError.clear();
}

void AudioFileRequest::SendWebRequest()
{
    if (m_sent || m_disposed)
        return;
    m_sent = true;
    m_sentFrame = Time::frameCount();
    // A forced error finishes the request at once, even for MPEG, without touching the file or
    // starting a worker.
    if (!s_forcedError.empty()) {
        m_error = s_forcedError;
        m_done = true;
        return;
    }
    if (m_type == AudioType::Mpeg) {
        // From here until Join the byte, error and format fields belong to the worker.
        m_worker = std::thread([this] { Work(); });
        return;
    }
    m_error = ReadFile(m_url, m_bytes);
    m_done = true;
}

void AudioFileRequest::Work()
{
    m_error = ReadFile(m_url, m_bytes);
    if (!m_error.empty())
        return;
    try {
        auto scan = audio::ScanMpegFile(m_bytes);
        m_channels = scan.channels;
        m_frequency = scan.frequency;
        m_frames = scan.frames;
    } catch (...) {
        // An exception leaving a thread function would end the program, so its text is kept. It
        // stays apart from m_error: error() reports an unreadable file, while bad audio shows up
        // in GetContent.
        m_scanError = lang::text::EncodeUtf8(lang::CurrentExceptionObject()->Message());
    }
}

void AudioFileRequest::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool AudioFileRequest::isDone()
{
    if (m_done || !m_sent || m_disposed)
        return m_done;
    // Sent in frame 10 with a setting of 1, the request is done from frame 11 on. The setting is
    // read at each call, so a change also affects requests under way.
    if (Time::frameCount() - m_sentFrame >= s_framesToComplete) {
        // Blocks if the worker is still busy, and makes its writes visible to this thread.
        Join();
        m_done = true;
    }
    return m_done;
}

const std::string& AudioFileRequest::error()
{
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return isDone() ? m_error : none;
}

uint64_t AudioFileRequest::downloadedBytes() { return isDone() ? m_bytes.size() : 0; }

lang::Ref<AudioClip> AudioFileRequest::GetContent()
{
    if (m_disposed || !isDone())
        lang::Throw<lang::InvalidOperationException>(u"The request is not done.");
    if (!m_error.empty())
        lang::Throw<lang::IOException>(lang::text::DecodeUtf8Lossy(m_error));
    if (m_type == AudioType::Mpeg) {
        if (!m_scanError.empty())
            lang::Throw<lang::IOException>(lang::text::DecodeUtf8Lossy(m_scanError));
        // The bytes are copied, not moved, so GetContent can be called again and downloadedBytes
        // keeps its value.
        return AudioClip::CreateCompressed(ClipName(m_url), m_channels, m_frequency, m_frames, m_bytes);
    }
    auto decoded = audio::DecodeSampledFile(m_bytes);
    return AudioClip::Create(ClipName(m_url), decoded.channels, decoded.frequency, std::move(decoded.samples));
}

void AudioFileRequest::Dispose()
{
    if (m_disposed)
        return;
    // The worker must have ended before its buffer is freed below.
    Join();
    m_disposed = true;
    --s_open;
    std::vector<uint8_t>().swap(m_bytes);
}

} // namespace platform
