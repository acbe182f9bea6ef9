/*
 * Moves pictures between cairo canvases and PNG files. Saving creates the folder, flushes cairo
 * and encodes row by row through one scratch buffer; encode reports failure by its return value,
 * and writePng throws only once the file is closed and removed. Loading uses cairo's own reader
 * and repaints the result onto a new Canvas.
 */
#include "common/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace content {

namespace {
// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
void toStraightRgba(const unsigned char* src, int width, unsigned char* out) {
    const auto* px = reinterpret_cast<const uint32_t*>(src);
    for (int x = 0; x < width; ++x) {
        uint32_t p = px[x];
        uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Zero alpha has to be caught before the division below, and full alpha needs no change.
        if (a == 0) {
            r = g = b = 0;  // one value for every transparent pixel keeps the files small
        } else if (a < 255) {
            // Dividing by alpha undoes the premultiplication, and adding a / 2 rounds to nearest:
            // a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        out[x * 4] = static_cast<unsigned char>(r);
        out[x * 4 + 1] = static_cast<unsigned char>(g);
        out[x * 4 + 2] = static_cast<unsigned char>(b);
        out[x * 4 + 3] = static_cast<unsigned char>(a);
    }
}

// libpng reports errors by longjmp: this function keeps only plain locals so the jump skips
// no destructor. Returns nullptr on success, else libpng's message.
const char* encode(FILE* file, const Canvas& canvas, unsigned char* row) {
    static thread_local char message[200];
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                              [](png_structp p, png_const_charp msg) {
                                                  std::snprintf(message, sizeof message, "%s", msg);
                                                  png_longjmp(p, 1);
                                              },
                                              nullptr);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    // A libpng error in a later call jumps back to this point with a non-zero value, so the
    // cleanup sits in one place. A null info stops the test before setjmp is reached.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return info ? message : "out of memory";
    }
    png_init_io(png, file);
    int width = canvas.width(), height = canvas.height();
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat cartoon colours with wide transparent margins: unfiltered rows at a light deflate
    // level are about as small as the adaptive filters and several times faster to write.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < height; ++y) {
        // Rows are found by cairo's stride, which may be larger than width * 4. The wider type
        // keeps the product from overflowing int on big pictures.
        toStraightRgba(data + static_cast<ptrdiff_t>(y) * stride, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return nullptr;
}
}  // namespace

void makeFolders(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder and needs no
    // creating.
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create folder " + folder.string() + ": " + ec.message());
}

void writePng(const Canvas& canvas, const std::filesystem::path& path) {
    makeFolders(path.parent_path());
    // Pending drawing must reach the pixel memory before encode reads it directly.
    cairo_surface_flush(canvas.surface());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + std::generic_category().message(errno));
    // Allocated here rather than in encode, so the error jump cannot skip the vector's destructor.
    // Four bytes per pixel.
    std::vector<unsigned char> row(static_cast<size_t>(canvas.width()) * 4);
    const char* failure = encode(file, canvas, row.data());
    // Closing writes out what stdio still buffers, so a full disk may show up only here.
    bool closed = std::fclose(file) == 0;
    if (failure || !closed) {
        // The error code overload keeps a failed removal from throwing in place of the real error.
        std::error_code ec;
        std::filesystem::remove(path, ec);  // never leave a truncated picture behind
        throw std::runtime_error("cannot write " + path.string() + ": " + (failure ? failure : "close failed"));
    }
}

Canvas loadPng(const std::filesystem::path& path) {
    // Cairo returns a surface object even on failure, so the status tells success, and the object
    // is released on both paths.
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(img);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        throw std::runtime_error("cannot read " + path.string() + ": " + cairo_status_to_string(status));
    }
    Canvas canvas(cairo_image_surface_get_width(img), cairo_image_surface_get_height(img));
    cairo_set_source_surface(canvas.cr(), img, 0, 0);
    cairo_paint(canvas.cr());
    // The canvas's context holds its own reference to its source, so this gives up only ours.
    cairo_surface_destroy(img);
    return canvas;
}

}  // namespace content
