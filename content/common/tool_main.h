#pragma once
// The shared main() body of the content tools: `<tool> <resources-root>`; prints a clear message
// and returns non-zero on any failure.
#include <filesystem>
#include <functional>

namespace content {

int runTool(const char* toolName, int argc, char** argv,
            const std::function<void(const std::filesystem::path& root)>& generate);

}  // namespace content
