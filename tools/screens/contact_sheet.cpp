/*
 * Draws a set of PNG screenshots as one numbered grid under a title and writes it as a PNG. All
 * shots are loaded first, because the cell's shape comes from them; then the sheet is sized, drawn
 * cell by cell and written. A shot that cannot be read is reported and becomes a dark red box.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cairo.h>
#include <iostream>

namespace screens {
namespace {

constexpr int kMargin = 16;
constexpr int kLabelHeight = 34;
constexpr int kTitleHeight = 56;

void text(cairo_t* cr, double x, double y, double size, const std::string& s) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool writeContactSheet(const std::string& path, const std::string& title, const std::vector<SheetEntry>& entries,
                       int columns, int cellHeight) {
    if (entries.empty()) return false;
    std::vector<cairo_surface_t*> shots;
    double aspect = 9.0 / 16.0;
    for (const auto& e : entries) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(e.png.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "quillmoor-screens: cannot read " << e.png << '\n';
            cairo_surface_destroy(s);
            // A failed load still returns a surface to destroy; the null put in its place keeps
            // shots[i] matched to entries[i].
            s = nullptr;
        } else {
            aspect = static_cast<double>(cairo_image_surface_get_width(s)) / cairo_image_surface_get_height(s);
        }
        shots.push_back(s);
    }
    // The last readable shot sets the cell's shape. With none readable 9:16 holds, so a height of
    // 640 gives a width of 360.
    const int cellWidth = static_cast<int>(cellHeight * aspect);
    columns = std::min<int>(columns, static_cast<int>(entries.size()));
    // Rounded up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows. `columns` must be at least 1,
    // as it divides here.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int width = kMargin + columns * (cellWidth + kMargin);
    const int height = kTitleHeight + rows * (cellHeight + kLabelHeight + kMargin) + kMargin;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, kMargin, 40, 30, title);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const double x = kMargin + col * (cellWidth + kMargin);
        const double y = kTitleHeight + row * (cellHeight + kLabelHeight + kMargin);
        if (cairo_surface_t* s = shots[i]) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            const double k = static_cast<double>(cellHeight) / cairo_image_surface_get_height(s);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, s, 0, 0);
            // The filter belongs to the source pattern, so it can only be set once the shot is the
            // source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            cairo_set_source_rgb(cr, 0.5, 0.1, 0.1);
            cairo_rectangle(cr, x, y, cellWidth, cellHeight);
            cairo_fill(cr);
        }
        // Set for each cell, as the red box changes the colour. The clip below cuts off a label
        // wider than its cell.
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
        cairo_save(cr);
        cairo_rectangle(cr, x, y + cellHeight, cellWidth, kLabelHeight);
        cairo_clip(cr);
        text(cr, x + 2, y + cellHeight + 24, 17, std::to_string(i + 1) + ". " + entries[i].label);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Only the write decides the result; a sheet with unreadable shots still returns true.
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    for (auto* s : shots)
        if (s) cairo_surface_destroy(s);
    if (!ok) std::cerr << "quillmoor-screens: cannot write " << path << '\n';
    return ok;
}

}  // namespace screens
