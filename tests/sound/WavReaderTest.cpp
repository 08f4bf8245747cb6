/*
 * Tests the WAV decoder against two references: python3's wave module for whole files, and
 * hand-worked floats for a few bytes. The WAV constructor takes the bytes of a file and does all
 * the parsing; the tests then read its public fields. A file it cannot use sets loadingError,
 * leaves the channels empty and logs one error line, without throwing. Damage it can work around,
 * such as a data chunk that claims too much, gives a warning and the samples that are there.
 */
#include "sound/WAV.h"
#include "tests/sound/SoundFixture.h"

#include <cmath>

namespace sound::tests {
namespace {

// Holds the comparison with python3, which is exact to the bit and not within a tolerance.
class WavReaderTest : public SoundTest {
protected:
    // python3's wave module decodes the file: each channel's samples as float32, left first.
    std::optional<std::vector<float>> PythonSamples(const std::u16string& file)
    {
        // The frame count is worked out again from the bytes really read, so a partial frame at
        // the end is dropped: 1003 bytes of 16-bit stereo make 250 frames of 4 bytes. Samples of 8
        // bits are unsigned around 128, so 0 becomes -1.0 and 192 becomes 0.5. Anything not 16
        // bits wide is treated as 8-bit, so other widths must not be passed in.
        const char* script = R"(
import struct, sys, wave
with wave.open(sys.argv[1], 'rb') as w:
    ch, width, n = w.getnchannels(), w.getsampwidth(), w.getnframes()
    raw = w.readframes(n)
n = len(raw) // (ch * width)
if width == 2:
    vals = [v / 32768.0 for v in struct.unpack('<%dh' % (n * ch), raw[:n * ch * 2])]
else:
    vals = [(b - 128) / 128.0 for b in raw[:n * ch]]
out = []
for c in range(ch):
    out.extend(vals[c::ch])
sys.stdout.buffer.write(struct.pack('<%df' % len(out), *out))
)";
        auto out = files_tests::RunPython(Root(), script, Quoted(path(files_tests::N(file))));
        if (!out)
            return std::nullopt;
        std::vector<float> samples(out->size() / 4);
        // The script writes little-endian float32 values and they are copied as they are, which
        // relies on a little-endian host.
        std::memcpy(samples.data(), out->data(), samples.size() * 4);
        return samples;
    }

    // A skip or a failed assertion in here returns from this helper only; the calling test carries
    // on with its next line.
    void ExpectSameAsPython(const std::u16string& file)
    {
        ASSERT_FALSE(file.empty());
        auto expected = PythonSamples(file);
        if (!expected)
            GTEST_SKIP() << "python3 is missing";
        auto bytes = ReadBytes(path(files_tests::N(file)));
        platform::LogCapture capture;
        WAV wav(bytes);
        EXPECT_FALSE(wav.loadingError);
        // The script writes all left samples and then all right ones, so the right channel is
        // appended in the same order.
        std::vector<float> ours = wav.LeftChannel;
        if (wav.RightChannel)
            ours.insert(ours.end(), wav.RightChannel->begin(), wav.RightChannel->end());
        // Has to be an assertion that stops, because memcmp below reads the same number of bytes
        // from both buffers.
        ASSERT_EQ(ours.size(), expected->size()) << files_tests::N(file);
        EXPECT_EQ(std::memcmp(ours.data(), expected->data(), ours.size() * 4), 0) << files_tests::N(file);
        // Two empty results would also compare equal, so there must be at least one sample.
        EXPECT_GT(wav.SampleCount, 0);
    }
};

TEST_F(WavReaderTest, SamplesOfSoxFilesEqualPythonsDecoding)
{
    if (!HasTool("sox"))
        GTEST_SKIP() << "sox is missing";
    // Covers both sample widths that the python script handles, each in mono and in stereo.
    const char* formats[] = { "-r 8000 -c 1 -b 8", "-r 11025 -c 2 -b 8", "-r 22050 -c 1 -b 16", "-r 44100 -c 2 -b 16" };
    int i = 0;
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        // A length that is no whole number of samples at these rates: 2509.6 at 8000 Hz, for
        // example.
        std::u16string file = SoxTone("tone" + std::to_string(i++) + ".wav", format, 0.3137);
        ExpectSameAsPython(file);
        WAV wav(ReadBytes(path(files_tests::N(file))));
        // The tolerance is shorter than one sample at 8000 Hz, which lasts 0.000125 s, so a count
        // that is off by one would fail there.
        EXPECT_NEAR(static_cast<double>(wav.SampleCount) / wav.SampleRate, SoxiSeconds(file), 1e-4);
    }
}

TEST_F(WavReaderTest, SamplesOfSpeechFromEspeakEqualPythonsDecoding)
{
    if (!HasTool("espeak-ng"))
        GTEST_SKIP() << "espeak-ng is missing";
    // The option -w comes last because Make appends the quoted file name to the command, and that
    // name is its argument.
    ExpectSameAsPython(Make("speech.wav", "espeak-ng 'Seven sounds at once' -w"));
}

TEST_F(WavReaderTest, OddSizesAndExtraChunksReadLikePython)
{
    // A data chunk that ends in half a frame, an odd-sized chunk before it (with its pad
    // byte) and chunks after it; and a broadcast-extension chunk at byte 12.
    std::vector<uint8_t> info = { 'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'a', 'b', 0 };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The LIST body has 15 bytes and the junk body 5, so a reader that ignores the pad byte would
    // look for the next chunk one byte too early. The data of 1003 bytes leaves 3 bytes over after
    // 250 stereo frames; the 2001 bytes leave 1 after 1000 mono samples.
    const Case cases[] = {
        { "partial-frame.wav", WaveBuilder().Riff().Fmt(2, 22050, 16).Chunk("LIST", info).Data(Pattern(1003)).Bytes() },
        { "odd-chunk.wav", WaveBuilder().Riff().Fmt(1, 8000, 8).Chunk("junk", Pattern(5)).Data(Pattern(777)).Chunk("LIST", info).Bytes() },
        { "bext.wav", WaveBuilder().Riff().Chunk("bext", Pattern(602)).Fmt(1, 44100, 16).Data(Pattern(2001)).Bytes() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder starts with RIFF; a bext chunk must sit at byte 12, right after it.
        WriteBytes(Root() / c.name, c.bytes);
        ExpectSameAsPython(U((Root() / c.name).string()));
    }
}

TEST_F(WavReaderTest, CountsAndSampleValuesOfTheFormats)
{
    // The left and right lists may be shorter than the sample count or empty; only the values they
    // hold are compared.
    struct Case {
        const char* what;
        uint16_t channels;
        uint16_t bits;
        std::vector<uint8_t> data;
        int32_t sampleCount;
        std::vector<float> left;
        std::vector<float> right;
    };
    std::vector<uint8_t> thousand(1000, 0);
    thousand[0] = 0x00;
    thousand[1] = 0x80;
    // 16-bit samples are signed, low byte first, over 32768: 0x00 0x80 is -32768 and gives -1.0.
    // 8-bit samples are (b - 128) / 128, so 255 gives 127/128. 4-bit samples are (n - 8) / 8: the
    // byte 0x8C holds 8 and 12, which give 0.0 and 0.5. In the 10-byte stereo row, two frames take
    // 8 bytes and the last two bytes are ignored.
    const Case cases[] = {
        { "16-bit mono, 1000 bytes", 1, 16, thousand, 500, {}, {} },
        { "16-bit values", 1, 16, { 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40 }, 3, { -1.0f, 32767.0f / 32768.0f, 0.5f }, {} },
        { "16-bit stereo, 10 bytes: two whole frames", 2, 16, { 0, 0x80, 0, 0x40, 0, 0xC0, 0, 0, 1, 2 }, 2, { -1.0f, -0.5f }, { 0.5f, 0.0f } },
        { "8-bit stereo, 5 bytes", 2, 8, { 0, 255, 128, 64, 7 }, 2, { -1.0f, 0.0f }, { 127.0f / 128.0f, -0.5f } },
        { "4-bit mono: high nibble first", 1, 4, { 0x0F, 0x8C }, 4, { -1.0f, 0.875f, 0.0f, 0.5f }, {} },
        { "4-bit stereo: high nibble left", 2, 4, { 0x0F, 0x8C }, 2, { -1.0f, 0.0f }, { 0.875f, 0.5f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WAV wav(WaveBuilder().Riff().Fmt(c.channels, 16000, c.bits).Data(c.data).Bytes());
        EXPECT_FALSE(wav.loadingError);
        EXPECT_EQ(wav.ChannelCount, c.channels);
        EXPECT_EQ(wav.SampleRate, 16000);
        EXPECT_EQ(wav.SampleCount, c.sampleCount);
        ASSERT_EQ(wav.LeftChannel.size(), static_cast<size_t>(c.sampleCount));
        // Mono leaves the right channel without a value, not as an empty list; the loop over
        // c.right may dereference it only because mono rows have no right values.
        EXPECT_EQ(wav.RightChannel.has_value(), c.channels == 2);
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(wav.LeftChannel[i], c.left[i]) << i;
        for (size_t i = 0; i < c.right.size(); ++i)
            EXPECT_EQ((*wav.RightChannel)[i], c.right[i]) << i;
    }
}

TEST_F(WavReaderTest, DataPastTheEndOfTheBytesIsNotRead)
{
    // The data chunk claims 4000 bytes; 7 follow: three 16-bit samples are read.
    platform::LogCapture capture;
    auto bytes = WaveBuilder().Riff().Fmt(1, 8000, 16).Data({ 0, 0x40, 0, 0xC0, 0, 0x80, 9 }, 4000).Bytes();
    bytes.pop_back(); // no pad byte: the file ends inside the fourth sample
    WAV wav(bytes);
    // A length that is too large is only a warning. The count comes from the bytes that follow, 7
    // / 2 = 3, and not from the 2000 samples that were claimed.
    EXPECT_FALSE(wav.loadingError);
    EXPECT_EQ(wav.SampleCount, 3);
    EXPECT_EQ(wav.LeftChannel, (std::vector<float> { 0.5f, -0.5f, -1.0f }));
    EXPECT_EQ(Logged(capture), (std::vector<std::string> { "Warning: this wav's data chunk claims 4000 bytes but only 7 follow" }));
}

TEST_F(WavReaderTest, FilesItCannotReadAreLoadingErrors)
{
    // In this layout the RIFF header takes bytes 0 to 11, the fmt chunk 12 to 35 and the data
    // header 36 to 43. Cutting after 30 bytes therefore ends inside fmt, and cutting after 40
    // inside the data header.
    auto good = WaveBuilder().Riff().Fmt(1, 8000, 16).Data(Pattern(64)).Bytes();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string line;
    };
    // The expected lines are compared letter by letter, spelling included. The 24-bit row logs a
    // count of 10, from 60 bytes in frames of 6.
    const Case cases[] = {
        { "six channels", WaveBuilder().Riff().Fmt(6, 8000, 16).Data(Pattern(60)).Bytes(),
          "Error: this wav is not surported because of ChannelCount must be 1 or 2 but we got : 6" },
        { "24 bits", WaveBuilder().Riff().Fmt(2, 8000, 24).Data(Pattern(60)).Bytes(),
          "Error: this wav is not implemented [WAV: LeftChannel=, RightChannel=, ChannelCount=2, SampleCount=10, Frequency=8000]" },
        { "no bits", WaveBuilder().Riff().Fmt(1, 8000, 0).Data(Pattern(8)).Bytes(),
          "Error: this wav is not implemented [WAV: LeftChannel=, RightChannel=, ChannelCount=1, SampleCount=0, Frequency=8000]" },
        { "no fmt chunk", WaveBuilder().Riff().Data(Pattern(60)).Bytes(), "Error: this wav has no complete fmt chunk" },
        { "cut inside the fmt chunk", std::vector<uint8_t>(good.begin(), good.begin() + 30), "Error: this wav has no complete fmt chunk" },
        { "no data chunk", WaveBuilder().Riff().Fmt(1, 8000, 16).Chunk("LIST", Pattern(20)).Bytes(), "Error: this wav has no data chunk" },
        { "cut inside the data header", std::vector<uint8_t>(good.begin(), good.begin() + 40), "Error: this wav has no data chunk" },
        { "empty", {}, "Error: this wav has no complete fmt chunk" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture capture;
        WAV wav(c.bytes);
        EXPECT_TRUE(wav.loadingError);
        // Holds for the 24-bit row too, although its log line shows 10: the line is made before
        // the count is cleared.
        EXPECT_EQ(wav.SampleCount, 0);
        EXPECT_TRUE(wav.LeftChannel.empty());
        EXPECT_FALSE(wav.RightChannel.has_value());
        // Comparing the whole list also shows that a failure logs exactly one line.
        EXPECT_EQ(Logged(capture), (std::vector<std::string> { c.line }));
    }
}

TEST_F(WavReaderTest, RecordTextAndConverters)
{
    // Ten bytes of 8-bit stereo make the five samples in the text below. Filled channels print as
    // a type name, whereas the failed files above print nothing after the equals sign.
    WAV wav(WaveBuilder().Riff().Fmt(2, 11025, 8).Data(Pattern(10)).Bytes());
    EXPECT_EQ(files_tests::N(wav.ToString()),
              "[WAV: LeftChannel=System.Single[], RightChannel=System.Single[], ChannelCount=2, SampleCount=5, Frequency=11025]");
    EXPECT_EQ(WAV::bytesToFloat(0x00, 0x80), -1.0f);
    // Both bytes set is -1 as a signed 16-bit value, the smallest step below zero.
    EXPECT_EQ(WAV::bytesToFloat(0xFF, 0xFF), -1.0f / 32768.0f);
    EXPECT_EQ(WAV::bytesToFloat(0), -1.0f);
    EXPECT_EQ(WAV::bytesToFloat(192), 0.5f);
    EXPECT_EQ(WAV::bytesToFloat4(0), -1.0f);
    EXPECT_EQ(WAV::bytesToFloat4(15), 0.875f);
    // Five bytes leave room for a four-byte integer at offsets 0 and 1 only; from offset 2 it
    // would need index 5, and the result is 0 instead of an exception.
    const std::vector<uint8_t> bytes = { 1, 2, 3, 4, 0xFF };
    EXPECT_EQ(WAV::bytesToInt(bytes, 0), 0x04030201);
    EXPECT_EQ(WAV::bytesToInt(bytes, 2), 0); // would read past the end
}

} // namespace
} // namespace sound::tests
