/*
 * Turns compressed image bytes into RGBA pixels, choosing the decoder from the leading signature
 * bytes. Both decoders read the header first, put the declared size through one shared limit check
 * and only then size the pixel vector, so a small file that declares a huge image takes no pixel
 * memory. Failures come back as an empty optional plus a reason; a fatal libjpeg error first
 * leaves the library by a long jump.
 */
#include "platform/render/ImageDecoding.h"

#include <png.h>
// jpeglib.h needs the standard I/O declarations first.
#include <cstdio>
#include <jpeglib.h>

#include <atomic>
#include <csetjmp>
#include <cstring>

namespace platform {

namespace {

// Both limits apply together: 8192 x 8192 is exactly 67,108,864 pixels and passes, while 16384 x
// 16384 passes the side test but has four times too many pixels.
std::atomic<int32_t> s_maxSide { 16384 };
std::atomic<int64_t> s_maxPixels { int64_t(64) << 20 };

bool WithinLimits(int64_t width, int64_t height, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the image has no pixels";
        return false;
    }
    // The side tests come first, so the product is formed only from sides that fit 32 bits and
    // cannot overflow 64.
    if (width > s_maxSide.load() || height > s_maxSide.load() || width * height > s_maxPixels.load()) {
        error = "the image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than the limit";
        return false;
    }
    return true;
}

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG image: ") + image.message;
        return std::nullopt;
    }
    // A refusal here skips the finishing call, so the read state libpng holds has to be freed by
    // hand.
    if (!WithinLimits(image.width, image.height, error)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes from it: a 3 x 2 image takes 3
    // * 2 * 4 = 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage result;
    result.width = static_cast<int32_t>(image.width);
    result.height = static_cast<int32_t>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = std::string("damaged PNG image: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return result;
}

// base has to stay the first member: libjpeg knows only the jpeg_error_mgr, and JpegFail casts
// that pointer back to reach jump and message.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, and its default ends the process; this keeps
// the text and jumps back into DecodeJpegInto.
[[noreturn]] void JpegFail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void JpegMessage(j_common_ptr info, int level)
{
    // Warnings (level -1) are counted and make the decode fail at the end; trace lines are dropped.
    if (level < 0)
        ++info->err->num_warnings;
}

// Every C++ object lives outside the function that calls setjmp, so a long jump skips no destructor.
bool DecodeJpegInto(std::span<const uint8_t> bytes, DecodedImage& result, std::string& error)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    errors.message[0] = 0;
    // The direct call yields 0 and decoding goes on; a fatal error in a later libjpeg call arrives
    // here again with 1.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("damaged JPG image: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!WithinLimits(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must follow jpeg_read_header, which sets the default colour space, and precede the start of
    // decompression. It gives four bytes per pixel, as stride expects.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    result.width = static_cast<int32_t>(info.output_width);
    result.height = static_cast<int32_t>(info.output_height);
    const size_t stride = static_cast<size_t>(result.width) * 4;
    result.rgba.resize(stride * static_cast<size_t>(result.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Read after finishing, because that call can still meet damaged data and raise the count.
    const long warnings = errors.base.num_warnings;
    jpeg_destroy_decompress(&info);
    if (warnings > 0) {
        error = "damaged or truncated JPG image";
        return false;
    }
    return true;
}

} // namespace

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error)
{
    static constexpr uint8_t pngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0)
        return DecodePng(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        DecodedImage result;
        if (!DecodeJpegInto(bytes, result, error))
            return std::nullopt;
        return result;
    }
    error = "neither a PNG nor a JPG image";
    return std::nullopt;
}

ImageLimits GetImageLimits() { return ImageLimits { s_maxSide.load(), s_maxPixels.load() }; }

void SetImageLimits(ImageLimits limits)
{
    s_maxSide.store(limits.maxSide);
    s_maxPixels.store(limits.maxPixels);
}

} // namespace platform
