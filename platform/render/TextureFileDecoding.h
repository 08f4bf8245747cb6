// Decoders of the texture files that material libraries name besides PNG and JPG: DDS (block
// compressed DXT1, DXT3 and DXT5 through libsquish; uncompressed RGB and RGBA layouts read by
// their bit masks; no cube maps, volumes or extended headers: only the top mip level is read),
// TGA and BMP (stb_image's readers of these two only: bytes of any other format are refused
// whatever the file's name). Each answers 8-bit RGBA pixels, top row first, or nothing with the
// reason; images over the limits of ImageDecoding.h are refused before any pixel memory is
// taken, and truncated data fails. Any thread.
#pragma once

#include "platform/render/ImageDecoding.h"

namespace platform {

std::optional<DecodedImage> DecodeDds(std::span<const uint8_t> bytes, std::string& error);
std::optional<DecodedImage> DecodeTga(std::span<const uint8_t> bytes, std::string& error);
std::optional<DecodedImage> DecodeBmp(std::span<const uint8_t> bytes, std::string& error);

} // namespace platform
