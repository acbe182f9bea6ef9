#pragma once
// "Stages/<n>": the stage pictures of the menu, a small view of each stage as it plays.
#include <filesystem>

#include "world/task_runner.h"

namespace world {

// Runs after the stage, hoop and zombie pictures exist: it is made from them.
void addStagePreviewTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
