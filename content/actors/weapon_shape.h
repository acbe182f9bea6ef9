#pragma once
// Each weapon as data: a list of simple parts in the weapon's own frame (origin at the top
// hand on the grip, +x towards the tip, y across; the striking side is −y), coloured by palette
// slot so a recoloured edition only swaps its palette.
#include <array>
#include <string>
#include <vector>

#include "common/drawing.h"

namespace content::actors {

enum class PartKind { stick, oval, polygon, smooth, box, curve, stroke, spikes, glow, star, ring, strings, mesh, spiral };

// Palette slots 0–3 belong to the weapon; the rest are shared materials.
enum Slot : int { kMain = 0, kSecond = 1, kAccent = 2, kGrip = 3, kMetal = 4, kWood = 5, kDark = 6, kWhite = 7, kGlass = 8 };

struct Part {
    PartKind kind;
    int slot;
    std::vector<Point> points;
    double a = 0, b = 0, c = 0, d = 0;  // radii, widths, counts, depending on the kind
};

struct WeaponShape {
    std::string name;
    double reach = 200;                 // grip → tip, pixels: the swing trail's outer radius
    std::array<Colour, 4> palette;
    std::vector<Part> parts;
    Colour trail = Colour::hex(0xffffff);  // colour of the swing trail
};

// The 61 weapons in catalogue order, folder names exactly as the game loads them.
const std::vector<WeaponShape>& weaponShapes();

Colour slotColour(const WeaponShape& w, int slot);

}  // namespace content::actors
