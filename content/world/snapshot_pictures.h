#pragma once
// "Polaroid/": the instant-photo card of the offer (paper, photo window, tape), its two turning
// glows, its dark backdrop, its watch and close buttons, and the paper border of the photo of the
// lost run on the game-over panel.
#include <filesystem>
#include <string>
#include <vector>

#include "world/task_runner.h"

namespace world {

std::vector<std::string> snapshotPictureNames();

void addSnapshotTasks(TaskRunner& runner, const std::filesystem::path& root);
// contact-sheet-polaroid.png: these pictures, and the card dressed with a few offer pictures.
void writeSnapshotSheet(const std::filesystem::path& root);

}  // namespace world
