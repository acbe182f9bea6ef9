#pragma once
// The stage pictures: "Fonds/Fond<n>/" backgrounds and "Decors/Deco<n>/" scenery, plus a
// `_layout.json` per stage that tells the scene where each scenery picture belongs.
#include <filesystem>

#include "world/task_runner.h"

namespace world {

void addStageTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
