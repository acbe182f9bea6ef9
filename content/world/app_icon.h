#pragma once
// "App/icon<size>": the game's own icon for the window and the desktop's menus, at the sizes the
// hicolor icon theme keeps (16 to 512 pixels square), all scaled down from one drawing.
#include <filesystem>
#include <vector>

#include "world/task_runner.h"

namespace world {

const std::vector<int>& appIconSizes();

void addAppIconTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
