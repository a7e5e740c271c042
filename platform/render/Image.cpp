/*
 * Stores RGBA pictures at four bytes per pixel and converts them to and from PNG and JPEG.
 * loadImageFile reads a whole file for decodeImage, which picks the decoder from the leading
 * bytes; encodeImage goes by the requested format, which formatForFileName can derive from a name.
 * The PNG side checks libpng's return values, while the JPEG side has libjpeg's fatal errors jump
 * back into the running helper. Decoders fill a temporary picture, so the caller's picture is
 * replaced only on success.
 */
#include "platform/render/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace render {

Image::Image(int w, int h, engine::Color4B fill) : width(std::max(0, w)), height(std::max(0, h)) {
    // The cast makes the product size_t arithmetic; width * height * 4 in int could overflow.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

engine::Color4B Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color4B(0, 0, 0, 0);
    const uint8_t* p = row(y) + x * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

void Image::set(int x, int y, engine::Color4B c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = row(y) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

bool isPng(const std::string& d) {
    // The length test comes first because png_sig_cmp reads eight bytes; it returns 0 on a match.
    return d.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(d.data()), 0, 8) == 0;
}

bool isJpeg(const std::string& d) {
    // FF D8 is the marker that starts a JPEG stream.
    return d.size() >= 3 && static_cast<unsigned char>(d[0]) == 0xFF &&
           static_cast<unsigned char>(d[1]) == 0xD8;
}

// Both decoders call this on the header's dimensions before allocating pixels, so a small file
// cannot demand a huge buffer. A zero side is refused too.
bool sizeAllowed(unsigned long w, unsigned long h) {
    return w > 0 && h > 0 && w <= static_cast<unsigned long>(kMaxImageSide) &&
           h <= static_cast<unsigned long>(kMaxImageSide);
}

bool decodePng(const std::string& data, Image* out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        *error = std::string("PNG: ") + image.message;
        return false;
    }
    if (!sizeAllowed(image.width, image.height)) {
        // Leaving before png_image_finish_read means the read state must be released by hand.
        png_image_free(&image);
        *error = "PNG: picture too large";
        return false;
    }
    // Asks libpng to convert whatever the file holds, such as grey or palette data, to four 8-bit
    // channels. The row stride of 0 below means tightly packed rows, matching the layout of
    // pixels.
    image.format = PNG_FORMAT_RGBA;
    Image result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        *error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    *out = std::move(result);
    return true;
}

// libjpeg reports fatal errors through error_exit; this one jumps back to the caller's setjmp.
struct JpegError {
    // Must stay the first member: jpegErrorExit receives a pointer to it and casts that back to
    // the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    // libjpeg does not expect error_exit to return, so control leaves by jump. The text is
    // formatted first, while the library's error state is still available.
    longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

// Fatal errors jump back, warnings are not printed.
jpeg_error_mgr* prepareErrors(JpegError* err) {
    jpeg_error_mgr* mgr = jpeg_std_error(&err->mgr);
    mgr->error_exit = jpegErrorExit;
    mgr->emit_message = jpegSilence;
    err->message[0] = '\0';
    return mgr;
}

// Only plain C objects live between setjmp and the calls that may jump back.
bool decodeJpegInto(const unsigned char* bytes, unsigned long size, Image* out, char* message) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = prepareErrors(&err);
    // Set before the first libjpeg call, since that one can fail as well. A fatal error further
    // down arrives here with a nonzero value, and destroying the decompressor also releases its
    // pools.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "picture too large");
        return false;
    }
    // Must follow jpeg_read_header, which sets the default output colour space, and precede
    // jpeg_start_decompress, which fixes the output size and conversion.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    // Filling with 255 makes the picture opaque; the loop below writes only the three colour
    // bytes.
    out->pixels.assign(static_cast<size_t>(out->width) * out->height * 4, 255);
    // One row of three bytes per pixel from libjpeg's image pool, so it is not freed separately.
    unsigned char* line = static_cast<unsigned char*>((*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1)[0]);
    while (info.output_scanline < info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {line};
        jpeg_read_scanlines(&info, rows, 1);
        uint8_t* dst = out->row(y);
        for (int x = 0; x < out->width; ++x) {
            dst[x * 4] = line[x * 3];
            dst[x * 4 + 1] = line[x * 3 + 1];
            dst[x * 4 + 2] = line[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpegInto(const Image& image, int quality, unsigned char** buffer, unsigned long* size,
                    char* message) {
    jpeg_compress_struct info;
    JpegError err;
    info.err = prepareErrors(&err);
    // Allocated before setjmp and never reassigned, so the pointer still holds its value after a
    // jump and can be freed there.
    unsigned char* line = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(image.width) * 3));
    if (!line) return false;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(line);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&info);
    // With a null buffer and size 0, libjpeg allocates the output itself; the caller has to free
    // it.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = image.row(static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width; ++x) {
            // JPEG has no alpha, so the fourth byte is dropped without blending: a transparent
            // pixel is stored with its full colour.
            line[x * 3] = src[x * 4];
            line[x * 3 + 1] = src[x * 4 + 1];
            line[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {line};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(line);
    return true;
}

}  // namespace

bool decodeImage(const std::string& data, Image* out, std::string* error) {
    std::string ignored;
    // Gives the code below a valid string to write to when the caller passed null.
    if (!error) error = &ignored;
    if (isPng(data)) return decodePng(data, out, error);
    if (isJpeg(data)) {
        char message[JMSG_LENGTH_MAX] = "";
        // decodeJpegInto sets the size and pixels before the rows are read, so a failure midway
        // would leave a partial picture; this temporary absorbs it.
        Image result;
        if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(data.data()), data.size(), &result,
                            message)) {
            *error = std::string("JPEG: ") + message;
            return false;
        }
        *out = std::move(result);
        return true;
    }
    *error = "neither PNG nor JPEG data";
    return false;
}

bool encodeImage(const Image& image, ImageFormat format, std::string* out, int jpegQuality) {
    // The size fields and the pixel vector can be changed separately. The encoders read by width
    // and height alone, so a mismatch is refused here.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    if (format == ImageFormat::Jpeg) {
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        char message[JMSG_LENGTH_MAX] = "";
        bool ok = encodeJpegInto(image, std::clamp(jpegQuality, 0, 100), &buffer, &size, message);
        if (ok) out->assign(reinterpret_cast<const char*>(buffer), size);
        // Memory from jpeg_mem_dest is released with free, which does nothing for a pointer that
        // is still null.
        std::free(buffer);
        return ok;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only works out the size; the second one writes the data.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return false;
    std::string buffer(size, '\0');
    if (!png_image_write_to_memory(&png, &buffer[0], &size, 0, image.pixels.data(), 0, nullptr)) return false;
    buffer.resize(size);
    *out = std::move(buffer);
    return true;
}

ImageFormat formatForFileName(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return ImageFormat::Png;
    // "photo.JPG" gives "jpg" and so Jpeg. A dot in a folder name does no harm: "a.jpg/c" gives
    // "jpg/c", which falls back to Png.
    std::string ext = fileName.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpg" || ext == "jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

bool loadImageFile(const std::string& path, Image* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::ostringstream data;
    // An empty file leaves the string empty, and decodeImage then rejects it as neither format.
    data << in.rdbuf();
    return decodeImage(data.str(), out, error);
}

}  // namespace render
