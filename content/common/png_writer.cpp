#include "common/png_writer.h"

#include <stdexcept>
#include <system_error>

namespace content {

void makeFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create folder " + folder.string() + ": " + ec.message());
}

void writePng(const Canvas& canvas, const std::filesystem::path& path) {
    makeFolders(path.parent_path());
    cairo_surface_flush(canvas.surface());
    cairo_status_t status = cairo_surface_write_to_png(canvas.surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string() + ": " + cairo_status_to_string(status));
}

Canvas loadPng(const std::filesystem::path& path) {
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(img);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        throw std::runtime_error("cannot read " + path.string() + ": " + cairo_status_to_string(status));
    }
    Canvas canvas(cairo_image_surface_get_width(img), cairo_image_surface_get_height(img));
    cairo_set_source_surface(canvas.cr(), img, 0, 0);
    cairo_paint(canvas.cr());
    cairo_surface_destroy(img);
    return canvas;
}

}  // namespace content
