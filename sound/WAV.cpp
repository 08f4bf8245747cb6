/*
 * Decodes the bytes of a WAV into float vectors, one per channel, with values from -1 to below 1.
 * The constructor runs Read, which locates the format and sample chunks, compares offsets with the
 * size before the little-endian helpers touch them, then converts the samples with the
 * bytesToFloat functions. Fail is the way out for malformed input; an unsupported sample width has
 * its own exit, because its log line is built from the fields read so far.
 */
#include "sound/WAV.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace sound {

namespace {

// The offset of the first `tag` at or after `from`, or -1.
int64_t Find(std::span<const uint8_t> bytes, int64_t from, const char* tag)
{
    // Signed 64-bit arithmetic keeps the loop bound right for inputs under four bytes and for
    // start offsets past the end; both give -1.
    int64_t size = static_cast<int64_t>(bytes.size());
    for (int64_t i = std::max<int64_t>(from, 0); i + 4 <= size; ++i)
        if (std::memcmp(bytes.data() + i, tag, 4) == 0)
            return i;
    return -1;
}

uint16_t U16(std::span<const uint8_t> bytes, int64_t at)
{
    return static_cast<uint16_t>(bytes[static_cast<size_t>(at)] | (bytes[static_cast<size_t>(at) + 1] << 8));
}

// Does no bounds check: the caller must know that four bytes follow `at`.
uint32_t U32(std::span<const uint8_t> bytes, int64_t at)
{
    auto p = bytes.data() + at;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::u16string Number(int64_t n) { return lang::text::WidenAscii(std::to_string(n)); }

} // namespace

float WAV::bytesToFloat(uint8_t firstByte, uint8_t secondByte)
{
    // Low byte first, then reinterpreted as signed: 00 80 is -32768 and gives -1.0, FF 7F gives
    // 32767/32768.
    auto s = static_cast<int16_t>(static_cast<uint16_t>(firstByte | (secondByte << 8)));
    return static_cast<float>(s) * (1.0f / 32768.0f);
}

// 8-bit samples are unsigned around 128: 0 gives -1.0, 128 gives 0, 255 gives 0.992.
float WAV::bytesToFloat(uint8_t firstByte) { return static_cast<float>(firstByte - 128) * (1.0f / 128.0f); }

float WAV::bytesToFloat4(uint8_t nibble) { return static_cast<float>(nibble - 8) * 0.125f; }

int32_t WAV::bytesToInt(std::span<const uint8_t> bytes, int32_t offset)
{
    // The sign must be tested before the cast: -1 as size_t plus 4 wraps to 3 and would pass the
    // size test.
    if (offset < 0 || static_cast<size_t>(offset) + 4 > bytes.size())
        return 0;
    return static_cast<int32_t>(U32(bytes, offset));
}

WAV::WAV(std::span<const uint8_t> wav, const std::u16string&) { Read(wav); }

// ChannelCount and SampleRate keep what was read before the failure, so six channels still show as
// 6.
void WAV::Fail(std::u16string_view message)
{
    loadingError = true;
    LeftChannel.clear();
    RightChannel.reset();
    SampleCount = 0;
    platform::Debug::LogError(message);
}

void WAV::Read(std::span<const uint8_t> wav)
{
    const int64_t size = static_cast<int64_t>(wav.size());
    int64_t fmtFrom = 12;
    if (size >= 20 && std::memcmp(wav.data() + 12, "bext", 4) == 0)
        fmtFrom = std::max<int64_t>(12, static_cast<int64_t>(U32(wav, 16)) + 16);
    int64_t fmt = Find(wav, fmtFrom, "fmt ");
    // 8 header bytes plus 16 bytes of fields; this covers the reads up to the sample width at fmt
    // + 22.
    if (fmt < 0 || fmt + 24 > size)
        return Fail(u"this wav has no complete fmt chunk");
    uint32_t fmtSize = U32(wav, fmt + 4);
    ChannelCount = U16(wav, fmt + 10);
    if (ChannelCount != 1 && ChannelCount != 2)
        return Fail(u"this wav is not surported because of ChannelCount must be 1 or 2 but we got : " + Number(ChannelCount));
    SampleRate = static_cast<int32_t>(U32(wav, fmt + 12));
    // The scan starts four bytes before the declared end of the chunk, but never inside its
    // header, even when fmtSize is below 4.
    int64_t data = Find(wav, std::max<int64_t>(fmt + 4 + static_cast<int64_t>(fmtSize), fmt + 8), "data");
    if (data < 0 || data + 8 > size)
        return Fail(u"this wav has no data chunk");
    const int64_t declared = U32(wav, data + 4);
    const int64_t start = data + 8;
    const int64_t available = std::min(declared, size - start);
    if (declared > available)
        platform::Debug::LogWarning(u"this wav's data chunk claims " + Number(declared) + u" bytes but only " + Number(available) +
                                    u" follow");
    const int32_t bits = U16(wav, fmt + 22);
    if (bits != 16 && bits != 8 && bits != 4) {
        // Set only so that ToString can log a count, and zeroed afterwards; the test of bits
        // avoids a division by zero.
        SampleCount = static_cast<int32_t>(std::min<int64_t>(bits > 0 ? available * 8 / bits / ChannelCount : 0, INT32_MAX));
        loadingError = true;
        platform::Debug::LogError(u"this wav is not implemented " + ToString());
        SampleCount = 0;
        return;
    }
    // Whole frames only: a partial frame at the end is not read.
    const int64_t samples = available * 8 / bits;
    // Ten bytes of 16-bit stereo hold 5 samples, so 2 frames; the last two bytes are dropped.
    const int64_t frames = std::min<int64_t>(samples / ChannelCount, INT32_MAX);
    SampleCount = static_cast<int32_t>(frames);
    LeftChannel.assign(static_cast<size_t>(frames), 0.0f);
    if (ChannelCount == 2)
        RightChannel.emplace(static_cast<size_t>(frames), 0.0f);
    const uint8_t* p = wav.data() + start;
    float* left = LeftChannel.data();
    float* right = RightChannel ? RightChannel->data() : nullptr;
    if (bits == 16) {
        if (right) {
            for (int64_t i = 0; i < frames; ++i, p += 4) {
                left[i] = bytesToFloat(p[0], p[1]);
                right[i] = bytesToFloat(p[2], p[3]);
            }
        } else {
            for (int64_t i = 0; i < frames; ++i, p += 2)
                left[i] = bytesToFloat(p[0], p[1]);
        }
    } else if (bits == 8) {
        for (int64_t i = 0; i < frames; ++i) {
            left[i] = bytesToFloat(*p++);
            if (right)
                right[i] = bytesToFloat(*p++);
        }
    } else if (right) {
        // 4 bits, stereo: one byte per frame, high nibble left.
        for (int64_t i = 0; i < frames; ++i, ++p) {
            left[i] = bytesToFloat4(static_cast<uint8_t>(*p >> 4));
            right[i] = bytesToFloat4(static_cast<uint8_t>(*p & 0x0F));
        }
    } else {
        // 4 bits, mono: two samples per byte, high nibble first.
        for (int64_t i = 0; i < frames; ++i) {
            // Samples 0 and 1 come from byte 0, sample 2 from the high nibble of byte 1.
            uint8_t b = p[i / 2];
            left[i] = bytesToFloat4(static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F));
        }
    }
}

std::u16string WAV::ToString() const
{
    // Arrays show their type's name, a missing one nothing.
    std::u16string arrayText = u"System.Single[]";
    return u"[WAV: LeftChannel=" + (LeftChannel.empty() && loadingError ? std::u16string {} : arrayText) +
           u", RightChannel=" + (RightChannel ? arrayText : std::u16string {}) + u", ChannelCount=" + Number(ChannelCount) +
           u", SampleCount=" + Number(SampleCount) + u", Frequency=" + Number(SampleRate) + u"]";
}

} // namespace sound
