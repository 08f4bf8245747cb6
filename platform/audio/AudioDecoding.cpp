/*
 * Turns sound files held in memory into a format, a frame count and, for sampled files,
 * interleaved floats. The sampled path lets libsndfile pull bytes through a set of callbacks over
 * a MemoryFile, while the MPEG path feeds the whole input to mpg123 and counts the decoded bytes
 * without keeping them. Both close their decoder handle before they raise an error, since Fail
 * does not return.
 */
#include "platform/audio/AudioDecoding.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace platform::audio {

namespace {

[[noreturn]] void Fail(const std::string& reason)
{
    lang::Throw<lang::IOException>(lang::text::DecodeUtf8Lossy(reason));
}

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must stay alive until the file is closed.
    std::span<const uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto& f = *static_cast<MemoryFile*>(user);
    // Any whence other than SEEK_CUR and SEEK_END counts from the start.
    sf_count_t base = whence == SEEK_CUR ? f.position : whence == SEEK_END ? static_cast<sf_count_t>(f.bytes.size()) : 0;
    sf_count_t target = base + offset;
    // The end itself is a valid position, where the next read gives 0 bytes. A refused seek leaves
    // the position as it was.
    if (target < 0 || target > static_cast<sf_count_t>(f.bytes.size()))
        return -1;
    f.position = target;
    return f.position;
}

sf_count_t Read(void* out, sf_count_t count, void* user)
{
    auto& f = *static_cast<MemoryFile*>(user);
    sf_count_t left = static_cast<sf_count_t>(f.bytes.size()) - f.position;
    // A read near the end is cut short: with 10 bytes left, a request for 64 copies 10 and returns
    // 10.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
    if (n > 0)
        std::memcpy(out, f.bytes.data() + f.position, static_cast<size_t>(n));
    f.position += n;
    return n;
}

// The callback table has a slot for writing; files are opened with SFM_READ, so this just reports
// 0 bytes written.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

} // namespace

DecodedAudio DecodeSampledFile(std::span<const uint8_t> bytes)
{
    MemoryFile file { bytes };
    SF_VIRTUAL_IO io { Length, Seek, Read, Write, Tell };
    SF_INFO info {};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    // No handle exists after a failed open, so sf_strerror takes null to get the error of that
    // open.
    if (!sf)
        Fail(std::string("not a readable sound file (") + sf_strerror(nullptr) + ")");
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = info.samplerate;
    if (info.channels <= 0 || info.frames < 0) {
        sf_close(sf);
        Fail("sound file without channels");
    }
    // Sized from the header's frame count first, as sf_readf_float writes straight into the
    // buffer.
    out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_float(sf, out.samples.data(), info.frames);
    sf_close(sf);
    out.frames = std::max<sf_count_t>(got, 0);
    // Drops the tail that the decoder did not fill. If the header claims 1000 stereo frames and
    // 900 arrive, 1800 floats remain.
    out.samples.resize(static_cast<size_t>(out.frames) * static_cast<size_t>(info.channels));
    return out;
}

DecodedAudio ScanMpegFile(std::span<const uint8_t> bytes)
{
    static std::once_flag once;
    // Requests scan on worker threads, so two first calls may meet here; call_once lets one of
    // them do the set-up.
    std::call_once(once, [] { mpg123_init(); });
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh)
        Fail(std::string("MPEG decoder unavailable (") + mpg123_plain_strerror(err) + ")");
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    DecodedAudio out;
    long rate = 0;
    int channels = 0, encoding = 0;
    int64_t decodedBytes = 0;
    bool failed = mpg123_open_feed(mh) != MPG123_OK || mpg123_feed(mh, bytes.data(), bytes.size()) != MPG123_OK;
    std::vector<unsigned char> buffer(1 << 16);
    while (!failed) {
        size_t done = 0;
        int ret = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        decodedBytes += static_cast<int64_t>(done);
        // The format has to be fetched here: rate, channels and encoding stay 0 without it, and
        // the check after the loop would reject the data.
        if (ret == MPG123_NEW_FORMAT) {
            mpg123_getformat(mh, &rate, &channels, &encoding);
            continue;
        }
        if (ret == MPG123_OK)
            continue;
        // All input was fed before the loop, so a call for more means the end of the data, not an
        // error.
        if (ret == MPG123_NEED_MORE || ret == MPG123_DONE)
            break;
        failed = true;
    }
    mpg123_delete(mh);
    int sampleSize = encoding ? mpg123_encsize(encoding) : 0;
    if (failed || channels <= 0 || rate <= 0 || sampleSize <= 0)
        Fail("no MPEG audio in the data");
    out.channels = channels;
    out.frequency = static_cast<int32_t>(rate);
    // Bytes per frame are channels times sample size: 4608 bytes of 16-bit stereo make 4608 / (2 *
    // 2) = 1152 frames.
    out.frames = decodedBytes / (static_cast<int64_t>(channels) * sampleSize);
    return out;
}

} // namespace platform::audio
