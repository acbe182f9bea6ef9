// The seven stages' scenery in the game scene: one inactive tree per stage under the stage
// pictures' root, each element placed where the stage's `_layout.json` says, and the selector that
// switches on the current stage's tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

class DecorsScript;

namespace scenes {

// Where one scenery picture hangs: its centre in the stage pictures' frame, its layer and order.
struct SceneryPlacement {
    std::string name;  // "avantPlan", "CameleonD", "Brume/0", "lueur1" …
    platform::Vec2 position{};
    std::string layer = "Default";
    int order = 0;
};

// Reads the placements of one `_layout.json`. Anything it cannot use (not JSON, no element list, an
// entry without a name or with a wrong field) is logged once with `source` and left out.
std::vector<SceneryPlacement> readSceneryLayout(std::string_view text, std::string_view source);

// Builds the selector and the seven stage trees under `stageRoot`.
DecorsScript& addScenery(platform::Engine& engine, platform::GameObject& stageRoot);

}  // namespace scenes
