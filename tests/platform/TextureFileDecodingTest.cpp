// The TGA, BMP and DDS decoders on small hand-made files: each reads its own format only, a
// header that claims more pixels than the file holds is refused, and DDS channels wider than
// 24 bits scale by their mask like narrower ones.
#include "platform/render/TextureFileDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Takes a view and not a C string, so that bytes of value zero inside the data survive when the
// caller gives the length.
Bytes Of(std::string_view text) { return { text.begin(), text.end() }; }

// The left operand is a copy that is extended and returned, so constants such as twoByTwo can be
// reused in several files.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the low byte first and drops the bits above 16. The buffer must already reach at + 1, as
// nothing is appended.
void Put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// Two halves, the low one first: 0x271A0D00 is stored as 00 0D 1A 27.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// An 18-byte TGA header: image type, size, bits per pixel, an optional colour map.
Bytes TgaHeader(uint8_t type, uint32_t width, uint32_t height, uint8_t bits, uint32_t mapLength = 0, uint8_t mapBits = 0, uint8_t idLength = 0)
{
    // Fields not set below stay zero. That includes the descriptor in the last byte, where zero
    // means that the bottom row is stored first.
    Bytes h(18, 0);
    h[0] = idLength;
    h[1] = mapLength != 0 ? 1 : 0;
    h[2] = type;
    Put16(h, 5, mapLength);
    h[7] = mapBits;
    Put16(h, 12, width);
    Put16(h, 14, height);
    h[16] = bits;
    return h;
}

// A 24-bit BMP of one pixel (blue, green, red in the file).
Bytes Bmp1x1(uint8_t r, uint8_t g, uint8_t b)
{
    // 54 bytes of headers, three bytes of pixel and one of padding, because BMP rows are filled up
    // to a multiple of four bytes.
    Bytes f(58, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, 58);
    // The pixel data starts after the 14-byte file header and the 40-byte info header.
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, 1);
    Put32(f, 22, 1);
    Put16(f, 26, 1);
    Put16(f, 28, 24);
    f[54] = b;
    f[55] = g;
    f[56] = r;
    return f;
}

std::optional<platform::DecodedImage> Decode(bool tga, const Bytes& bytes, std::string& error)
{
    return tga ? platform::DecodeTga(bytes, error) : platform::DecodeBmp(bytes, error);
}

TEST(TextureFileDecoding, EachDecoderReadsItsOwnFormatOnly)
{
    // The length is given because the data contains zeros, at which a plain C string would end.
    const Bytes png = Of(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde"
                                          "\0\0\0\x0cIDATx\x9c\x63\xe0\x12\x91\x03\0\0\x68\0=T\x08\xa3\xf7\0\0\0\0IEND\xae\x42\x60\x82",
                                          69));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case others[] = {
        // A DHT segment whose code counts add up past 256.
        { "JPEG", Bytes { 0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0xFF, 0xFF, 0xFF } },
        { "PNG", png },
        { "PNM", Of("P6\n1 1\n255\n\x01\x02\x03") },
        { "GIF", Of(std::string_view("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35)) },
        { "HDR", Of("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x81") },
        { "empty", Bytes {} },
    };
    for (const Case& c : others)
        for (bool tga : { true, false }) {
            // A new string for every attempt, so a message left by the previous decoder cannot
            // satisfy the comparison.
            std::string error;
            EXPECT_FALSE(Decode(tga, c.bytes, error).has_value()) << c.what << (tga ? " as TGA" : " as BMP");
            EXPECT_EQ(error, tga ? "not a readable TGA image" : "not a readable BMP image") << c.what;
        }

    // Both files hold the same pixel, stored as blue 30, green 20, red 10, so one expected RGBA
    // value serves both decoders.
    const Bytes tga = TgaHeader(2, 1, 1, 24) + Bytes { 30, 20, 10 };
    const Bytes bmp = Bmp1x1(10, 20, 30);
    std::string error;
    for (const Bytes* file : { &tga, &bmp }) {
        const bool isTga = file == &tga;
        auto own = Decode(isTga, *file, error);
        ASSERT_TRUE(own) << error;
        EXPECT_EQ(own->rgba, (Bytes { 10, 20, 30, 255 }));
        EXPECT_FALSE(Decode(!isTga, *file, error).has_value()) << (isTga ? "a TGA given as BMP" : "a BMP given as TGA");
    }
}

TEST(TextureFileDecoding, ATgaShorterThanItsHeaderClaimsIsRefused)
{
    const Bytes twoByTwo { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }; // BGR, bottom row first
    struct Case {
        const char* what;
        Bytes bytes;
        Bytes rgba; // empty: refused as truncated
    };
    // The first header asks for 4112 * 4112 * 4 = 67634176 bytes and brings none. In the whole 2 x
    // 2 file the top row is the last six bytes, so 7, 8, 9 becomes 9, 8, 7, 255 and comes first. A
    // run packet holds its count less one in the low seven bits: 0x81 repeats the colour twice,
    // and 0xFF gives 128 pixels, one short of 129. The colour-mapped pixels 1, 0 pick the second
    // entry and then the first.
    const Case cases[] = {
        { "a header alone claiming 4112 x 4112", TgaHeader(2, 4112, 4112, 32), {} },
        { "uncompressed, whole", TgaHeader(2, 2, 2, 24) + twoByTwo, { 9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255 } },
        { "uncompressed, one byte short", TgaHeader(2, 2, 2, 24) + Bytes(twoByTwo.begin(), twoByTwo.end() - 1), {} },
        { "uncompressed after a 3-byte id, one byte short", TgaHeader(2, 2, 2, 24, 0, 0, 3) + Bytes { 0, 0, 0 } + Bytes(twoByTwo.begin(), twoByTwo.end() - 1), {} },
        { "run-length, one run", TgaHeader(10, 2, 1, 24) + Bytes { 0x81, 3, 2, 1 }, { 1, 2, 3, 255, 1, 2, 3, 255 } },
        { "run-length, no run", TgaHeader(10, 2, 1, 24), {} },
        { "run-length claiming 129 pixels in one run", TgaHeader(10, 129, 1, 24) + Bytes { 0xFF, 3, 2, 1 }, {} },
        { "colour-mapped, whole", TgaHeader(1, 2, 1, 8, 2, 24) + Bytes { 3, 2, 1, 6, 5, 4 } + Bytes { 1, 0 }, { 4, 5, 6, 255, 1, 2, 3, 255 } },
        { "colour-mapped, map only", TgaHeader(1, 2, 1, 8, 2, 24) + Bytes { 3, 2, 1, 6, 5, 4 }, {} },
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = platform::DecodeTga(c.bytes, error);
        if (c.rgba.empty()) {
            EXPECT_FALSE(image.has_value()) << c.what;
            EXPECT_EQ(error, "the TGA data is truncated") << c.what;
        } else {
            // Stops the test here when decoding failed, since the next line reads through the
            // optional.
            ASSERT_TRUE(image) << c.what << ": " << error;
            EXPECT_EQ(image->rgba, c.rgba) << c.what;
        }
    }
}

TEST(TextureFileDecoding, DdsChannelsOfAnyMaskWidthScaleByTheirMask)
{
    struct Case {
        uint32_t redMask, pixel;
        uint8_t red;
    };
    // red = (value * 255 + max / 2) / max, value and max the masked pixel and the mask, shifted down.
    const Case cases[] = {
        { 0xFFFFFFFF, 0x271A0D00, 39 },
        { 0xFFFFFFFF, 0xFFFFFFFF, 255 },
        { 0x01FFFFFF, 0x01FFFFFF, 255 },
        { 0x01FFFFFF, 0x00FFFFFF, 127 },
        { 0x00FF0000, 0x00270000, 39 },
        { 0x0000001F, 0x00000010, 132 },
    };
    for (const Case& c : cases) {
        // Four bytes of magic, a header of 124 and one pixel of four. The green and blue masks
        // stay zero, which is why those channels are expected as 0, and alpha as 255.
        Bytes dds(132, 0);
        std::copy_n("DDS ", 4, dds.begin());
        Put32(dds, 4, 124);
        Put32(dds, 12, 1);
        Put32(dds, 16, 1);
        Put32(dds, 76, 32);
        Put32(dds, 80, 0x40); // RGB, no alpha
        Put32(dds, 88, 32);
        Put32(dds, 92, c.redMask);
        Put32(dds, 128, c.pixel);
        std::string error;
        auto image = platform::DecodeDds(dds, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->rgba, (Bytes { c.red, 0, 0, 255 })) << std::hex << c.redMask << " " << c.pixel;
    }
}

} // namespace
