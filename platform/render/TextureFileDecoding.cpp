/*
 * Turns DDS, TGA and BMP bytes into RGBA pixels, reporting failures as an empty result with a text
 * in error. DDS headers are parsed here, with squish unpacking compressed blocks and Channel
 * unpacking masked pixels. TGA and BMP share DecodeWithStb, which differs between them by a format
 * test and an optional size check. Each path reads the header, applies WithinLimits, and then
 * takes memory for the pixels.
 */
#include "platform/render/TextureFileDecoding.h"

#include <squish.h>

// stb_image compiled into this file alone, with its TGA and BMP readers only: bytes that a
// material library names ".tga" or ".bmp" never reach a decoder of another format.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

#include <bit>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Like Le32, reads without a bounds check: the caller must have checked the length first.
uint32_t Le16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }

uint32_t Le32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The 64-bit parameters keep a DDS side above 2^31 positive, so it fails as too large. The sides
// are tested before the product, which is then formed from bounded values.
bool WithinLimits(int64_t width, int64_t height, std::string& error)
{
    const ImageLimits limits = GetImageLimits();
    if (width < 1 || height < 1) {
        error = "the image has no pixels";
        return false;
    }
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels) {
        error = "the image is larger than allowed";
        return false;
    }
    return true;
}

// One channel by its mask, scaled to 8 bits; a channel without mask gives `absent`.
uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t absent)
{
    if (mask == 0)
        return absent;
    // Worked case: mask 0xF800 gives shift 11 and max 31; a stored 16 becomes (16 * 255 + 15) / 31
    // = 132. Adding half of max rounds to nearest, and a full channel gives exactly 255.
    const int shift = std::countr_zero(mask);
    const uint64_t max = mask >> shift; // 64 bits: a 32-bit mask times 255 passes 32 bits
    const uint64_t value = (pixel & mask) >> shift;
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

// The fewest bytes a TGA file holds for what its 18-byte header declares: the image id, the
// colour map and the pixels, run-length data in full runs of 128 pixels.
uint64_t TgaLeastSize(std::span<const uint8_t> file)
{
    // A file shorter than the header gets an answer above its own size, so the caller's comparison
    // refuses it.
    if (file.size() < 18)
        return 18;
    const std::span<const uint8_t> header = file.first(18);
    // Image types from 8 up are the run-length ones; type 1 in the second byte means a colour map
    // is present.
    const bool mapped = header[1] == 1, runLength = header[2] >= 8;
    // Entry bits round up to whole bytes: 256 entries of 24 bits take 768 bytes.
    const uint64_t mapBytes = mapped ? uint64_t(Le16(header, 5)) * ((header[7] + 7u) / 8) : 0;
    const uint64_t pixels = uint64_t(Le16(header, 12)) * Le16(header, 14);
    const uint64_t pixelBytes = (header[16] + 7u) / 8;
    // For 100 pixels of 24 bits, plain data needs 300 bytes, but one run packet needs 4: a count
    // byte and one pixel. 64-bit arithmetic keeps the largest header sizes from wrapping.
    const uint64_t data = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    return 18 + header[0] + mapBytes + data;
}

// `isKind` is stb's own test of the one format the file must be in; `leastSize`, when given,
// the fewest bytes its header asks for (stb would read zeros past the end of the data, and so
// decode a whole image from a header alone).
std::optional<DecodedImage> DecodeWithStb(std::span<const uint8_t> bytes, std::string& error, const char* kind,
                                          int (*isKind)(stbi__context*), uint64_t (*leastSize)(std::span<const uint8_t>) = nullptr)
{
    // stb takes the length as an int, so the size must fit before the cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "the file is too large";
        return std::nullopt;
    }
    const auto* data = bytes.data();
    const int length = static_cast<int>(bytes.size());
    stbi__context context;
    stbi__start_mem(&context, data, length);
    int width = 0, height = 0, channels = 0;
    // The kind test is needed because stb's general calls accept either compiled format: without
    // it, a BMP passed as TGA would decode. It uses its own context; the info and load calls start
    // again from the raw bytes.
    if (bytes.empty() || !isKind(&context) || !stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a readable ") + kind + " image";
        return std::nullopt;
    }
    // The size is known from the header alone here, so an oversized image is refused before stb
    // allocates its pixels.
    if (!WithinLimits(width, height, error))
        return std::nullopt;
    if (leastSize != nullptr && bytes.size() < leastSize(bytes)) {
        error = std::string("the ") + kind + " data is truncated";
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds; channels still reports the
    // file's own count.
    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("not a readable ") + kind + " image: " + (stbi_failure_reason() ? stbi_failure_reason() : "");
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    // stb owns its buffer, so it is released with stb's function once the pixels are copied.
    stbi_image_free(pixels);
    return image;
}

} // namespace

std::optional<DecodedImage> DecodeDds(std::span<const uint8_t> bytes, std::string& error)
{
    constexpr size_t kHeader = 128; // "DDS " and the 124-byte header
    // The length test comes first and covers every header read below, the last of which ends at
    // byte 108.
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), "DDS ", 4) != 0 || Le32(bytes, 4) != 124) {
        error = "not a DDS file";
        return std::nullopt;
    }
    // Offsets count from the start of the file, magic included, and height is stored before width.
    const uint32_t height = Le32(bytes, 12);
    const uint32_t width = Le32(bytes, 16);
    const uint32_t formatFlags = Le32(bytes, 80);
    const uint32_t fourCC = Le32(bytes, 84);
    // Must precede the narrowing casts and the block count: width + 3 could wrap in 32 bits for an
    // unchecked width.
    if (!WithinLimits(width, height, error))
        return std::nullopt;
    std::span<const uint8_t> data = bytes.subspan(kHeader);
    DecodedImage image;
    image.width = static_cast<int32_t>(width);
    image.height = static_cast<int32_t>(height);
    const size_t pixelCount = size_t(width) * height;

    constexpr uint32_t kFourCC = 0x4, kRgb = 0x40, kAlphaPixels = 0x1, kLuminance = 0x20000;
    if (formatFlags & kFourCC) {
        int flags = 0;
        // The four characters are read as a little-endian word, so "D" (0x44) sits in the lowest
        // byte.
        if (fourCC == 0x31545844) // "DXT1"
            flags = squish::kDxt1;
        else if (fourCC == 0x33545844) // "DXT3"
            flags = squish::kDxt3;
        else if (fourCC == 0x35545844) // "DXT5"
            flags = squish::kDxt5;
        else {
            error = "a DDS compression other than DXT1, DXT3 or DXT5";
            return std::nullopt;
        }
        // Blocks cover 4 x 4 pixels and partial ones count whole: 5 x 5 pixels need 4 blocks, 32
        // bytes for DXT1 and 64 for the others.
        const size_t blocks = size_t((width + 3) / 4) * ((height + 3) / 4);
        // squish receives a pointer without a length, so this test is what keeps it inside the
        // data.
        if (data.size() < blocks * (flags == squish::kDxt1 ? 8 : 16)) {
            error = "the DDS data is truncated";
            return std::nullopt;
        }
        image.rgba.resize(pixelCount * 4);
        squish::DecompressImage(image.rgba.data(), static_cast<int>(width), static_cast<int>(height), data.data(), flags);
        return image;
    }
    if (!(formatFlags & (kRgb | kLuminance))) {
        error = "a DDS pixel format that is not supported";
        return std::nullopt;
    }
    const uint32_t bits = Le32(bytes, 88);
    // Whole bytes up to four, so a pixel fits the 32-bit word assembled below.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error = "a DDS pixel size that is not supported";
        return std::nullopt;
    }
    const size_t bytesPerPixel = bits / 8;
    // Rows are read back to back without padding; data after the first image, such as smaller mip
    // levels, is ignored.
    if (data.size() < pixelCount * bytesPerPixel) {
        error = "the DDS data is truncated";
        return std::nullopt;
    }
    const uint32_t rMask = Le32(bytes, 92), gMask = Le32(bytes, 96), bMask = Le32(bytes, 100);
    // The alpha mask counts only when the flag declares it; otherwise a zero mask makes Channel
    // answer 255, opaque.
    const uint32_t aMask = (formatFlags & kAlphaPixels) ? Le32(bytes, 104) : 0;
    const bool luminance = (formatFlags & kLuminance) != 0;
    image.rgba.resize(pixelCount * 4);
    for (size_t i = 0; i < pixelCount; ++i) {
        uint32_t pixel = 0;
        // Lowest byte first, to match the masks: bytes 11 22 33 (hex) give 0x332211.
        for (size_t k = 0; k < bytesPerPixel; ++k)
            pixel |= uint32_t(data[i * bytesPerPixel + k]) << (8 * k);
        uint8_t* out = &image.rgba[i * 4];
        out[0] = Channel(pixel, rMask, 0);
        // Luminance files describe their one channel in the red mask, so it is repeated into green
        // and blue to give grey.
        out[1] = luminance ? out[0] : Channel(pixel, gMask, 0);
        out[2] = luminance ? out[0] : Channel(pixel, bMask, 0);
        out[3] = Channel(pixel, aMask, 255);
    }
    return image;
}

std::optional<DecodedImage> DecodeTga(std::span<const uint8_t> bytes, std::string& error)
{
    return DecodeWithStb(bytes, error, "TGA", stbi__tga_test, TgaLeastSize);
}

std::optional<DecodedImage> DecodeBmp(std::span<const uint8_t> bytes, std::string& error)
{
    return DecodeWithStb(bytes, error, "BMP", stbi__bmp_test);
}

} // namespace platform
