#pragma once
// The upgrades and options screens' own pictures: "Stats/" the ability cards (card, highlight and
// the three ability emblems) and "Options/" the fullscreen and privacy-policy buttons.
#include <filesystem>
#include <string>
#include <vector>

#include "world/task_runner.h"

namespace world {

// Every picture as "<folder>/<name>", in drawing order.
std::vector<std::string> statsAndOptionsPictureNames();

void addStatsAndOptionsTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
