#pragma once
// Small play pictures: the spinning coin ("Coins/"), blood drops and splat ("Sang/") and the
// upgrade level pips ("Bumps/"), the confetti pieces ("Cotillon/").
#include <cairo.h>

#include <filesystem>

#include "world/task_runner.h"

namespace world {

void addEffectTasks(TaskRunner& runner, const std::filesystem::path& root);

// The coin face, shared with the interface's coin icon. turn 0..1 is a full spin.
void paintCoin(cairo_t* cr, double cx, double cy, double r, double turn);

}  // namespace world
