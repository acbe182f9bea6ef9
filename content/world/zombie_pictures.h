#pragma once
// The "Zombies/" tree: every walker folder with its walk loop and moment frames, and the heads.
#include <filesystem>

#include "world/task_runner.h"

namespace world {

void addZombieTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
