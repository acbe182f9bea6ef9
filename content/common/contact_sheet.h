#pragma once
// Review sheets: pictures scaled into a labelled grid, written as one PNG.
#include <filesystem>
#include <string>
#include <vector>

#include "common/drawing.h"

namespace content {

struct SheetEntry {
    std::string label;
    // One or more pictures shown side by side in the cell (e.g. a character and its weapon).
    std::vector<std::filesystem::path> pictures;
};

struct SheetLayout {
    int columns = 10;
    int cellWidth = 200;
    int cellHeight = 220;  // includes the label strip
    int labelHeight = 26;
    int titleHeight = 60;
};

// A cell made of pictures already in memory (composites made only for review).
struct SheetCell {
    std::string label;
    std::vector<const Canvas*> images;
};

// Loads each picture, fits it into its cell keeping its aspect ratio, labels it and writes the
// sheet to `out`. A missing picture is drawn as a red cross so it shows at review.
void writeContactSheet(const std::filesystem::path& out, const std::string& title,
                       const std::vector<SheetEntry>& entries, const SheetLayout& layout = {});

// The same grid for in-memory pictures.
void writeContactSheet(const std::filesystem::path& out, const std::string& title,
                       const std::vector<SheetCell>& cells, const SheetLayout& layout = {});

}  // namespace content
