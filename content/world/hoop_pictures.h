#pragma once
// "Paniers/Panier<n>/": the hoop of each stage in five pieces — the back of the rim with its
// backboard, the front of the rim, and the three rings of the net.
#include <filesystem>

#include "world/task_runner.h"

namespace world {

void addHoopTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
