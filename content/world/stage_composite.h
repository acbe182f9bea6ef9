#pragma once
// A stage put together from its written pictures, the way the scene places them: background,
// scenery (frame 0), hoop and a walker. Used for the stage previews and the review sheets.
#include <filesystem>

#include "common/drawing.h"
#include "world/stage_art.h"

namespace world {

// The portrait field of a 1080 × 1920 screen (1 × 1.78 units), centred on (0, 0).
content::Canvas composeStage(const std::filesystem::path& root, const StageArt& stage, bool withWalkers);

}  // namespace world
