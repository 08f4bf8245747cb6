/*
 * Copies the texture's store, turns it into top-down 8-bit rows and gives these to libpng's
 * simplified write interface. Write takes its pixels from TopDownRows with the same channel
 * choice, so the row layout and the declared PNG format must agree.
 */
#include "platform/raster/PngWriter.h"

#include "platform/raster/PixelCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace platform::raster {

std::vector<uint8_t> PngWriter::TopDownRows(const Texture& texture, PngChannels channels)
{
    const std::vector<uint8_t> store = texture.CopyPixels();
    const size_t width = static_cast<size_t>(texture.width());
    const size_t height = static_cast<size_t>(texture.height());
    const size_t bpp = static_cast<size_t>(BytesPerPixel(texture.format()));
    const size_t out = channels == PngChannels::Rgb ? 3 : 4;
    // The rows start as zeros, which is what a caller gets when the store is too short for the
    // texture's size.
    std::vector<uint8_t> rows(width * height * out);
    if (store.size() < width * height * bpp)
        return rows;
    for (size_t y = 0; y < height; ++y) {
        // Reads from the last stored row upwards: with height 3, output rows 0, 1, 2 come from
        // stored rows 2, 1, 0.
        const uint8_t* from = store.data() + (height - 1 - y) * width * bpp;
        uint8_t* to = rows.data() + y * width * out;
        for (size_t x = 0; x < width; ++x, from += bpp, to += out) {
            const Color c = DecodePixel(texture.format(), from);
            to[0] = ToByte(c.r);
            to[1] = ToByte(c.g);
            to[2] = ToByte(c.b);
            if (out == 4)
                to[3] = ToByte(c.a);
        }
    }
    return rows;
}

bool PngWriter::Write(const Texture& texture, const std::string& path, PngChannels channels, std::string* error)
{
    auto fail = [&](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    // Checked before TopDownRows, where a negative size cast to size_t would become huge.
    if (texture.width() <= 0 || texture.height() <= 0)
        return fail("PNG: the texture has no pixels");
    const std::vector<uint8_t> rows = TopDownRows(texture, channels);
    png_image image;
    // libpng expects a zeroed structure with its version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = channels == PngChannels::Rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // The zero row stride tells libpng that the rows are tightly packed.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr)) {
        std::string message = "PNG: cannot write \"" + path + "\": " + image.message;
        png_image_free(&image);
        std::remove(path.c_str());
        return fail(std::move(message));
    }
    return true;
}

} // namespace platform::raster
