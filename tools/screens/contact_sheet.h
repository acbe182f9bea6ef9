// One picture of many: each capture shrunk into a grid cell with its label under it.
#pragma once

#include <string>
#include <vector>

namespace screens {

struct SheetEntry {
    std::string label;
    std::string png;  // the full-size capture
};

// Writes `title` over a grid of the captures, `columns` wide, each `cellHeight` pixels tall.
bool writeContactSheet(const std::string& path, const std::string& title, const std::vector<SheetEntry>& entries,
                       int columns = 8, int cellHeight = 520);

}  // namespace screens
