#pragma once
// The shop's own pictures under "Shop/": the plates that the menu tints per page (the info
// banner and the preview frame), white with the thick outline so that a tint gives the colour,
// and the selected card's yellow frame.
#include <filesystem>
#include <string>
#include <vector>

#include "world/task_runner.h"

namespace world {

std::vector<std::string> shopPictureNames();
void addShopTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
