#pragma once
// What a walker looks like (zombie kinds, stage specials, innocents) and how it stands in one
// picture. The painter turns a look and a pose into a picture; the catalogue fills in the looks.
#include "common/colour.h"

namespace world {

using content::Colour;

enum class Build { zombie, fat, fast, human, child };

enum class Hair { none, tuft, messy, longHair, stitches, pigtails, ponytail, cap, wildWhite, rainbowWig, headband,
                  bandana, bun, combOver, qingHat };

enum class Costume { shirtTie, tshirt, dress, tankTop, tracksuit, sailor, mummy, robe, jersey, labCoat, clown,
                     scarecrow, casual, jogger, suit, overalls, cardigan };

enum class Face { zombie, human, mummy, pumpkin, clown };

struct WalkerLook {
    Build build = Build::zombie;
    Face face = Face::zombie;
    Hair hair = Hair::tuft;
    Costume costume = Costume::tshirt;
    Colour skin = Colour::hex(0x8fc46a);
    Colour hairColour = Colour::hex(0x4a3322);
    Colour shirt = Colour::hex(0xe8e4d8);
    Colour pants = Colour::hex(0x3f5c9a);
    Colour shoes = Colour::hex(0x3a2a26);
    Colour accent = Colour::hex(0xd23a3a);   // tie, stripes, trims
    Colour accent2 = Colour::hex(0xf2c84b);  // second trim colour
    bool eyePatch = false;
    bool glasses = false;
    int number = 0;  // jersey number
    const char* prop = "";  // "briefcase", "cane", "balloon", "backpack", "phone", "hook", "tube"
};

// The moment a picture shows.
enum class Action { walk, struck, brain, eat, eatOverlay, stunned, fallen };

struct WalkerPose {
    Action action = Action::walk;
    double phase = 0;  // walk cycle, 0..1
    bool disco = false;
};

// Where the walker's reference point (its world position) sits above its feet, in pixels at
// 1080 per unit: the walking line is y = -0.177 and the feet stand 0.16 below it.
inline constexpr double kFeetBelowReference = 0.16 * 1080.0;

}  // namespace world
