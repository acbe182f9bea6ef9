#pragma once
// "UI/<name>": the interface pictures — logos, buttons, panels, banners, badges, gauges, hints,
// the disco ball, clouds and plane of the stage change, the polaroid card and the house ad.
// content/README.md lists every name with its use.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/colour.h"
#include "world/task_runner.h"

namespace world {

// The button look that other interface pictures share: a white glyph with a dark outline around
// the path `build` makes, and a round coloured face on a darker lip with a shine.
void glyph(cairo_t* cr, const std::function<void(cairo_t*)>& build, double outline = 9);
void roundBody(cairo_t* cr, double cx, double cy, double r, const content::Colour& c);

// Every interface picture name, in the order of the README table.
std::vector<std::string> interfacePictureNames();

void addInterfaceTasks(TaskRunner& runner, const std::filesystem::path& root);

}  // namespace world
