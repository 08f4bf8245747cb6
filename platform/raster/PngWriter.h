// Writes a texture's pixels as a PNG file (libpng): any stand-in format, decoded to 8-bit RGB
// or RGBA. The stored rows run bottom-up, PNG rows top-down, so the file shows the texture
// the right way up: the texture's last row is the image's first. Fails with a message (and
// leaves no partial file behind) when the texture is empty or the file cannot be written.
// Threads: any; the texture's store is copied under its lock first.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::raster {

enum class PngChannels : int32_t { Rgb, Rgba };

class PngWriter {
public:
    // `path` is a UTF-8 file path. On failure `error` (when given) says why.
    static bool Write(const Texture& texture, const std::string& path, PngChannels channels, std::string* error = nullptr);
    // The texture's pixels as top-down 8-bit rows (what Write stores).
    static std::vector<uint8_t> TopDownRows(const Texture& texture, PngChannels channels);
};

} // namespace platform::raster
