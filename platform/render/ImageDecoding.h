// Decodes PNG (libpng) and JPG (libjpeg) file bytes into 8-bit RGBA pixels, top row first.
// The kind is told by the file's signature, not by a name. An image wider or taller than
// maxSide, or with more than maxPixels pixels, is refused before any pixel memory is taken.
// Truncated or damaged data fails the decode (a JPG that libjpeg could only partly read, with
// a warning, counts as damaged): no partial image is ever answered. Any thread; the limits
// are process-wide.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows from the top down
};

struct ImageLimits {
    int32_t maxSide = 16384;
    int64_t maxPixels = int64_t(64) << 20;
};

// The image, or nothing with the reason in `error`.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error);

ImageLimits GetImageLimits();
void SetImageLimits(ImageLimits limits);

} // namespace platform
