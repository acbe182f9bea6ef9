/*
 * Lays out labelled pictures in a grid on one canvas and saves it as a PNG. Both public functions
 * hand writeGrid a label lookup and a cell painter; writeGrid sizes the sheet, then tints, fills
 * and labels the cells in order. The painters split a cell into equal slots and let drawFitted
 * place the pictures.
 */
#include "common/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/png_writer.h"

namespace content {

namespace {
void drawMissing(cairo_t* cr, double x, double y, double w, double h) {
    line(cr, {x + 10, y + 10}, {x + w - 10, y + h - 10}, 4, Colour::hex(0xff2020));
    line(cr, {x + w - 10, y + 10}, {x + 10, y + h - 10}, 4, Colour::hex(0xff2020));
}

// The smaller ratio lets the whole picture fit, and the leftover space is split evenly. A 400x200
// picture in a 194x188 area is scaled by 0.485 to 194x97 and starts 45.5 below the top. Small
// pictures are enlarged by the same rule.
void drawFitted(Canvas& sheet, const Canvas& img, double x, double y, double w, double h) {
    double scale = std::min(w / img.width(), h / img.height());
    double dx = x + (w - img.width() * scale) / 2;
    double dy = y + (h - img.height() * scale) / 2;
    sheet.paint(img, dx, dy, scale);
}

void drawFitted(Canvas& sheet, const std::filesystem::path& picture, double x, double y, double w, double h) {
    if (!std::filesystem::exists(picture)) {
        // Reported but not fatal: the sheet carries on with the next picture.
        std::fprintf(stderr, "contact sheet: missing %s\n", picture.c_str());
        drawMissing(sheet.cr(), x, y, w, h);
        return;
    }
    drawFitted(sheet, loadPng(picture), x, y, w, h);
}

// Draws the grid; drawCell(i, x, y, w, h) fills the picture area of cell i.
template <typename DrawCell>
void writeGrid(const std::filesystem::path& out, const std::string& title, size_t count,
               const std::function<std::string(size_t)>& label, const SheetLayout& layout, DrawCell&& drawCell) {
    int columns = std::max(1, layout.columns);
    // Rounds up so a part-filled last row is kept: 23 cells in 10 columns give (23 + 9) / 10 = 3
    // rows. An empty list still gets one row.
    int rows = std::max(1, static_cast<int>((count + columns - 1) / columns));
    int width = columns * layout.cellWidth;
    int height = layout.titleHeight + rows * layout.cellHeight;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setColour(cr, Colour::hex(0xe9e4da));
    cairo_paint(cr);
    text(cr, title, width / 2.0, layout.titleHeight * 0.7, layout.titleHeight * 0.55, Colour::hex(0x2a2030));
    for (size_t i = 0; i < count; ++i) {
        double cx = static_cast<double>(i % columns) * layout.cellWidth;
        double cy = layout.titleHeight + static_cast<double>(i / columns) * layout.cellHeight;
        // Alternate cell tints make the grid readable without lines.
        bool odd = ((i % columns) + (i / columns)) % 2;
        setColour(cr, odd ? Colour::hex(0xd8d2c6) : Colour::hex(0xcfc8bb));
        cairo_rectangle(cr, cx, cy, layout.cellWidth, layout.cellHeight);
        cairo_fill(cr);
        // The picture area is inset by 3 on each side and stays clear of the label strip; the
        // default layout leaves 194 by 188.
        drawCell(sheet, i, cx + 3, cy + 3, layout.cellWidth - 6.0, layout.cellHeight - layout.labelHeight - 6.0);
        text(cr, label(i), cx + layout.cellWidth / 2.0, cy + layout.cellHeight - 7, layout.labelHeight * 0.72,
             Colour::hex(0x2a2030), Align::centre, false);
    }
    writePng(sheet, out);
}
}  // namespace

void writeContactSheet(const std::filesystem::path& out, const std::string& title,
                       const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    writeGrid(out, title, entries.size(), [&](size_t i) { return entries[i].label; }, layout,
              [&](Canvas& sheet, size_t i, double x, double y, double w, double h) {
                  const auto& pictures = entries[i].pictures;
                  // An entry without pictures counts as one slot, which avoids dividing by zero;
                  // two pictures in a 194 wide area get 97 each.
                  double slotW = w / static_cast<double>(std::max<size_t>(1, pictures.size()));
                  for (size_t p = 0; p < pictures.size(); ++p) drawFitted(sheet, pictures[p], x + p * slotW, y, slotW, h);
              });
}

void writeContactSheet(const std::filesystem::path& out, const std::string& title,
                       const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    writeGrid(out, title, cells.size(), [&](size_t i) { return cells[i].label; }, layout,
              [&](Canvas& sheet, size_t i, double x, double y, double w, double h) {
                  const auto& images = cells[i].images;
                  double slotW = w / static_cast<double>(std::max<size_t>(1, images.size()));
                  // A null image is skipped but still takes up its slot, so the others keep their
                  // positions.
                  for (size_t p = 0; p < images.size(); ++p)
                      if (images[p]) drawFitted(sheet, *images[p], x + p * slotW, y, slotW, h);
              });
}

}  // namespace content
