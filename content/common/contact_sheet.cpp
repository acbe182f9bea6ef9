#include "common/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "common/png_writer.h"

namespace content {

namespace {
void drawMissing(cairo_t* cr, double x, double y, double w, double h) {
    line(cr, {x + 10, y + 10}, {x + w - 10, y + h - 10}, 4, Colour::hex(0xff2020));
    line(cr, {x + w - 10, y + 10}, {x + 10, y + h - 10}, 4, Colour::hex(0xff2020));
}

void drawFitted(Canvas& sheet, const std::filesystem::path& picture, double x, double y, double w, double h) {
    if (!std::filesystem::exists(picture)) {
        std::fprintf(stderr, "contact sheet: missing %s\n", picture.c_str());
        drawMissing(sheet.cr(), x, y, w, h);
        return;
    }
    Canvas img = loadPng(picture);
    double scale = std::min(w / img.width(), h / img.height());
    double dx = x + (w - img.width() * scale) / 2;
    double dy = y + (h - img.height() * scale) / 2;
    sheet.paint(img, dx, dy, scale);
}
}  // namespace

void writeContactSheet(const std::filesystem::path& out, const std::string& title,
                       const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    int columns = std::max(1, layout.columns);
    int rows = std::max(1, static_cast<int>((entries.size() + columns - 1) / columns));
    int width = columns * layout.cellWidth;
    int height = layout.titleHeight + rows * layout.cellHeight;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setColour(cr, Colour::hex(0xe9e4da));
    cairo_paint(cr);
    text(cr, title, width / 2.0, layout.titleHeight * 0.7, layout.titleHeight * 0.55, Colour::hex(0x2a2030));

    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        double cx = static_cast<double>(i % columns) * layout.cellWidth;
        double cy = layout.titleHeight + static_cast<double>(i / columns) * layout.cellHeight;
        // Alternate cell tints make the grid readable without lines.
        bool odd = ((i % columns) + (i / columns)) % 2;
        setColour(cr, odd ? Colour::hex(0xd8d2c6) : Colour::hex(0xcfc8bb));
        cairo_rectangle(cr, cx, cy, layout.cellWidth, layout.cellHeight);
        cairo_fill(cr);
        double picH = layout.cellHeight - layout.labelHeight - 6;
        size_t n = std::max<size_t>(1, e.pictures.size());
        double slotW = (layout.cellWidth - 6.0) / static_cast<double>(n);
        for (size_t p = 0; p < e.pictures.size(); ++p)
            drawFitted(sheet, e.pictures[p], cx + 3 + p * slotW, cy + 3, slotW, picH);
        text(cr, e.label, cx + layout.cellWidth / 2.0, cy + layout.cellHeight - 7, layout.labelHeight * 0.72,
             Colour::hex(0x2a2030), Align::centre, false);
    }
    writePng(sheet, out);
}

}  // namespace content
