#pragma once
// "GameService/<name>": the local game service's pictures — the nine achievement badges
// ("achievement0"-"achievement8") and the locked badge, the panel of its two screens, its close
// button and the unlock banner. content/README.md lists them.
#include <filesystem>
#include <string>
#include <vector>

#include "world/task_runner.h"

namespace world {

std::vector<std::string> servicePictureNames();

void addServicePictureTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
