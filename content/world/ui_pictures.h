#pragma once
// "UI/<name>": the interface pictures — logos, buttons, panels, banners, badges, gauges, hints,
// the disco ball, clouds and plane of the stage change, the polaroid card and the house ad.
// content/README.md lists every name with its use.
#include <filesystem>
#include <string>
#include <vector>

#include "world/task_runner.h"

namespace world {

// Every interface picture name, in the order of the README table.
std::vector<std::string> interfacePictureNames();

void addInterfaceTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
