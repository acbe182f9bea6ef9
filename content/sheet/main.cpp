// quillmoor-content-sheet <resources-root>: the overall contact sheet, contact-sheet.png, made
// from the family sheets the picture tools wrote (characters, weapons, zombies, stages,
// interface), stacked at one width for review by eye. Missing families are skipped.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "common/png_writer.h"
#include "common/tool_main.h"

namespace {

constexpr int kWidth = 2400;
constexpr int kTitle = 90;
constexpr int kGap = 30;

const char* const kFamilies[] = {"contact-sheet-characters.png", "contact-sheet-weapons.png",
                                 "contact-sheet-zombies.png", "contact-sheet-stages.png", "contact-sheet-ui.png"};

void assemble(const std::filesystem::path& root) {
    std::vector<content::Canvas> sheets;
    for (const char* name : kFamilies) {
        std::filesystem::path p = root / name;
        if (std::filesystem::exists(p)) {
            sheets.push_back(content::loadPng(p));
        } else {
            std::fprintf(stderr, "quillmoor-content-sheet: %s not found, left out\n", name);
        }
    }
    if (sheets.empty()) throw std::runtime_error("no family sheet found in " + root.string());
    double height = kTitle;
    for (const auto& s : sheets) height += s.height() * (static_cast<double>(kWidth) / s.width()) + kGap;
    // Cairo pictures are limited to 32767 pixels a side: shrink the whole sheet if needed.
    double shrink = std::min(1.0, 32000.0 / height);
    int width = static_cast<int>(kWidth * shrink);
    content::Canvas out(width, static_cast<int>(height * shrink));
    cairo_t* cr = out.cr();
    content::setColour(cr, content::Colour::hex(0xe9e4da));
    cairo_paint(cr);
    content::text(cr, "Quillmoor: all pictures", width / 2.0, kTitle * 0.7 * shrink, kTitle * 0.55 * shrink,
                  content::Colour::hex(0x2a2030));
    double y = kTitle * shrink;
    for (const auto& s : sheets) {
        double scale = static_cast<double>(width) / s.width();
        out.paint(s, 0, y, scale);
        y += s.height() * scale + kGap * shrink;
    }
    content::writePng(out, root / "contact-sheet.png");
}

}  // namespace

int main(int argc, char** argv) { return content::runTool("quillmoor-content-sheet", argc, argv, assemble); }
