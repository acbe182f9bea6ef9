/*
 * Runs one generator on the single folder argument, times it and turns the outcome into an exit
 * code: 0 for success, 1 for a std::exception, 2 for a wrong argument count.
 */
#include "common/tool_main.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace content {

int runTool(const char* toolName, int argc, char** argv,
            const std::function<void(const std::filesystem::path& root)>& generate) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources-root>\n", toolName);
        return 2;
    }
    try {
        // The steady clock keeps the figure right if the system time changes meanwhile.
        auto start = std::chrono::steady_clock::now();
        generate(std::filesystem::path(argv[1]));
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: done in %.1f s\n", toolName, seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", toolName, e.what());
        return 1;
    }
}

}  // namespace content
