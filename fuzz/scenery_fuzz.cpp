// A stage's scenery layout (`_layout.json`): any text gives placements that each have a name and
// a finite position, and a name never leads the picture loader outside the resources folder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"
#include "platform/resources.h"
#include "scenes/scenery_layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    platform::Resources::setRoot("/nonexistent-fuzz-resources");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& p : scenes::readSceneryLayout(text, "fuzz")) {
        if (p.name.empty() || !std::isfinite(p.position.x) || !std::isfinite(p.position.y)) std::abort();
        // Whatever the name, loading it stays inside the root (a refused path gives no picture).
        (void)platform::Resources::load("Decors/Deco0/" + p.name);
    }
    platform::Resources::clearCache();
    return 0;
}
