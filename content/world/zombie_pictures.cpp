/*
 * Registers one task per picture folder of walkers, plus one for the heads. When a walker task
 * runs, it opens a PictureFolder, paints the walk loop and then the single moments, each on a
 * fresh canvas, and calls finish after the last save. Size, feet position and pivot come from the
 * walker's build alone, so the pictures of a folder line up. The disco and gray variants use the
 * same drawing code and recolour the finished canvas.
 */
#include "world/zombie_pictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "common/sprite_meta.h"
#include "world/picture_folder.h"
#include "world/walker_catalogue.h"
#include "world/walker_painter.h"

namespace world {

using content::Canvas;
using content::Palette;
using content::SpriteInfo;

namespace {

enum class Variant { standard, disco, gray };

// Returns string literals, so the pointer stays valid after the call.
const char* variantFolder(Variant v) {
    switch (v) {
        case Variant::disco: return "Disco";
        case Variant::gray: return "GrayScale";
        default: return "Standard";
    }
}

// Canvas of one walker kind: size and where the feet stand. Every frame of a folder shares it,
// so the sprite does not jitter from frame to frame.
struct Frame {
    int width, height;
    double feetX, feetY;
    SpriteInfo pivot() const {
        // Canvas y grows downwards, so subtracting moves the pivot up from the ground to the
        // walker's reference point.
        return content::SpriteMeta::pivotAtPixel(feetX, feetY - kFeetBelowReference, width, height);
    }
};

// Feet stand 22 to 24 pixels above the bottom edge, for example 500 - 476 = 24 for the fat build.
Frame frameFor(Build build) {
    switch (build) {
        case Build::fat: return {500, 500, 250, 476};
        case Build::fast: return {420, 340, 210, 318};
        // Innocents topple backwards when struck: room for the head on the left.
        case Build::human:
        case Build::child: return {460, 340, 250, 318};
        default: return {380, 340, 190, 318};
    }
}

Canvas walkerPicture(const WalkerLook& look, const WalkerPose& pose, Variant variant) {
    Frame f = frameFor(look.build);
    Canvas canvas(f.width, f.height);
    WalkerPainter painter(canvas.cr(), f.feetX, f.feetY, look);
    WalkerPose p = pose;
    // Overrides whatever the caller put in the pose, so the variant alone decides; the painter
    // needs to know before it draws, while the palette below works on the finished pixels.
    p.disco = variant == Variant::disco;
    painter.paint(p);
    if (variant == Variant::disco) canvas.applyPalette(Palette::disco);
    if (variant == Variant::gray) canvas.applyPalette(Palette::grayScale);
    return canvas;
}

// The name goes to the folder as it stands, without zero padding, so it must differ from the walk
// frame names.
struct Moment {
    std::string name;
    Action action;
};

// Walk frames are named from 0 to walkFrames - 1, so a numeric moment name must lie beyond them:
// the fat zombie walks in 0 to 11 and its moments start at 12.
void writeWalkerFolder(const std::filesystem::path& root, const std::string& folder, const WalkerLook& look,
                       Variant variant, int walkFrames, const std::vector<Moment>& moments, int digits) {
    // Must come from the same frameFor entry that walkerPicture uses, or the pivot would not match
    // the canvas.
    PictureFolder out(root, folder, frameFor(look.build).pivot());
    for (int i = 0; i < walkFrames; ++i) {
        std::string name = std::to_string(i);
        // With digits 2, frame 3 becomes "03"; a name already long enough is left alone, and the
        // test also keeps the unsigned subtraction from wrapping.
        if (static_cast<int>(name.size()) < digits) name.insert(0, digits - name.size(), '0');
        // The phase stops short of 1 because the loop closes on frame 0: six frames give 0, 1/6
        // and so on up to 5/6. The cast avoids an integer division, which would give 0 each time.
        WalkerPose pose{Action::walk, static_cast<double>(i) / walkFrames, false};
        out.save(name, walkerPicture(look, pose, variant));
    }
    for (const Moment& m : moments) out.save(m.name, walkerPicture(look, WalkerPose{m.action, 0, false}, variant));
    out.finish();
}

const std::vector<Moment> kNormalMoments{
    {"30", Action::struck}, {"40", Action::brain}, {"50", Action::eat}, {"51", Action::eatOverlay}};

// Heads: the canvas centre is the head centre, where the walker launches it.
Canvas headPicture(const WalkerLook& look, bool disco) {
    double r = proportionsFor(look.build).headR;
    // The side is 3.5 radii, which leaves 0.75 r free on each side of the head's circle: a radius
    // of 40 would give 140 pixels with 30 to spare.
    int size = static_cast<int>(std::ceil(r * 3.5));
    Canvas canvas(size, size);
    WalkerPainter::paintHead(canvas.cr(), {size / 2.0, size / 2.0}, r, look, HeadMode::dead, disco, true);
    if (disco) canvas.applyPalette(Palette::disco);
    return canvas;
}

Canvas brainPicture() {
    const int size = 150;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const content::Colour pink = content::Colour::hex(0xf49ab4);
    content::Style style{pink, 6.0, content::kOutline, 0.22, 0.0};
    content::smoothShape(cr, {{30, 80}, {36, 48}, {62, 32}, {92, 34}, {118, 50}, {124, 82}, {104, 108}, {66, 112}, {40, 104}},
                         style);
    // The folds are drawn after the body so that they land on top of it.
    const content::Colour fold = pink.shade(0.45);
    content::line(cr, {76, 36}, {74, 108}, 4, fold);
    content::polyline(cr, {{44, 64}, {56, 56}, {62, 70}, {54, 82}, {64, 94}}, 3.5, fold);
    content::polyline(cr, {{100, 50}, {92, 62}, {104, 72}, {94, 86}, {106, 96}}, 3.5, fold);
    content::polyline(cr, {{50, 44}, {60, 48}}, 3.5, fold);
    content::polyline(cr, {{88, 44}, {98, 42}}, 3.5, fold);
    // The brain stem and a drop of blood.
    content::capsule(cr, {70, 112}, {64, 128}, 8, content::flat(pink.shade(0.15), 5));
    content::circle(cr, 98, 120, 6, content::flat(content::Colour::hex(0xb3122a), 4));
    return canvas;
}

void writeHeads(const std::filesystem::path& root) {
    PictureFolder out(root, "Zombies/Heads");
    out.save("10000", brainPicture());
    auto both = [&](const WalkerLook& look, const std::string& normal, const std::string& disco) {
        out.save(normal, headPicture(look, false));
        // Equal names mean one picture serves both cases, as for the fat zombie's "2"; the disco
        // head is then not painted.
        if (disco != normal) out.save(disco, headPicture(look, true));
    };
    both(plainZombieLook(0), "0", "1");
    both(fatZombieLook(), "2", "2");
    both(fastZombieLook(), "3", "4");
    both(plainZombieLook(1), "5", "6");
    both(plainZombieLook(2), "7", "8");
    both(specialZombieLook(0), "10", "11");
    for (int stage = 1; stage <= 6; ++stage) {
        // Stage 1 gives "20" and "21", stage 6 gives "70" and "71"; stage 0 already has "10" and
        // "11" above.
        int base = (stage + 1) * 10;
        both(specialZombieLook(stage), std::to_string(base), std::to_string(base + 1));
    }
    out.finish();
}

}  // namespace

void addZombieTasks(TaskRunner& runner, const std::filesystem::path& root) {
    for (int type = 0; type < 3; ++type)
        for (Variant v : {Variant::standard, Variant::disco}) {
            std::string folder = "Zombies/Zombie0/" + std::to_string(type) + "/" + variantFolder(v);
            // Capturing by value gives the task its own root, folder, type and variant, so it does
            // not depend on the loop's locals or the caller's path still existing.
            runner.add(folder, [=] { writeWalkerFolder(root, folder, plainZombieLook(type), v, 6, kNormalMoments, 1); });
        }
    for (int stage = 0; stage < 7; ++stage)
        for (Variant v : {Variant::standard, Variant::disco, Variant::gray}) {
            std::string folder = "Zombies/Zombie0/Speciaux/" + std::to_string(stage) + "/" + variantFolder(v);
            // Twelve frames halve the phase step to 1/12; names 0 to 11 still stay clear of the
            // moments, which start at "30".
            int frames = stage == 1 ? 12 : 6;
            runner.add(folder,
                       [=] { writeWalkerFolder(root, folder, specialZombieLook(stage), v, frames, kNormalMoments, 1); });
        }
    for (Variant v : {Variant::standard, Variant::disco}) {
        // The explicit std::string is needed because two plain character pointers cannot be joined
        // with +.
        std::string fat = std::string("Zombies/Zombie1/") + variantFolder(v);
        runner.add(fat, [=] {
            writeWalkerFolder(root, fat, fatZombieLook(), v, 12,
                              {{"12", Action::struck}, {"13", Action::stunned}, {"20", Action::eat},
                               {"21", Action::eatOverlay}},
                              1);
        });
        std::string fast = std::string("Zombies/Zombie2/") + variantFolder(v);
        runner.add(fast, [=] {
            writeWalkerFolder(root, fast, fastZombieLook(), v, 6,
                              {{"6", Action::struck}, {"20", Action::eat}, {"21", Action::eatOverlay}}, 1);
        });
    }
    for (int type = 0; type < 6; ++type) {
        std::string folder = "Zombies/Innocents/" + std::to_string(type);
        runner.add(folder, [=] {
            // Two digits name the walk frames "00" to "07", and the fallen picture keeps its
            // three-digit name "050".
            writeWalkerFolder(root, folder, innocentLook(type), Variant::standard, 8, {{"050", Action::fallen}}, 2);
        });
    }
    runner.add("Zombies/Heads", [=] { writeHeads(root); });
}

}  // namespace world
