#pragma once
// The world tool's review sheets at the resources root: contact-sheet-zombies.png,
// contact-sheet-stages.png and contact-sheet-ui.png.
#include <filesystem>

#include "world/task_runner.h"

namespace world {

// Runs last: the sheets are made from the written pictures.
void addContactSheetTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
