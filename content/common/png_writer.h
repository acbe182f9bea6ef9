#pragma once
// Writing and reading PNG pictures; writing creates the folders on the way.
#include <filesystem>

#include "common/drawing.h"

namespace content {

// Writes the canvas as PNG at `path` (mkdir -p of its folder). Throws std::runtime_error
// naming the path when the folder or the file cannot be written.
void writePng(const Canvas& canvas, const std::filesystem::path& path);

// Loads a PNG into a canvas. Throws std::runtime_error when the file is missing or not a PNG.
Canvas loadPng(const std::filesystem::path& path);

// mkdir -p that reports failure with the path instead of a bare error code.
void makeFolders(const std::filesystem::path& folder);

}  // namespace content
