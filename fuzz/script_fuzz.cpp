// The headless driver's script reader: any text gives either commands or one "script:LINE:" error,
// and the commands it gives are in frame order with their arguments in range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = app::parseScript(text);
    if (!parsed.script) {
        if (parsed.error.rfind("script:", 0) != 0) std::abort();
        return 0;
    }
    const auto& commands = parsed.script->commands;
    const bool ordered = std::is_sorted(commands.begin(), commands.end(),
                                        [](const auto& a, const auto& b) { return a.frame < b.frame; });
    if (!ordered) std::abort();
    for (const auto& c : commands)
        if (c.frame < 0 || !std::isfinite(c.x) || !std::isfinite(c.y) || c.number < 0 || c.line < 1) std::abort();
    return 0;
}
