#pragma once
// What one stage is made of: its background (the three "Fonds" pictures), its scenery elements
// (the "Decors" pictures, with where the scene should place them) and its hoop style.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "common/colour.h"
#include "common/drawing.h"

namespace world {

using content::Colour;
using content::Point;

inline constexpr double kPpu = 1080.0;
// Walkers' feet stand on this line (their reference point walks 0.16 higher, at y = -0.177).
inline constexpr double kGroundY = -0.337;
// Backgrounds cover the tallest phone screens: 1 unit wide, 2.22 units high, centred on (0, 0).
inline constexpr int kBackgroundWidth = 1080;
inline constexpr int kBackgroundHeight = 2400;
// Where the hoop's rim centre is meant to sit; scenery keeps that corner clear.
inline constexpr double kHoopX = -0.26, kHoopY = 0.3;

// Which picture of a three-layer element (or background) is being painted.
enum class Mood { standard, disco, slowMotion };

struct PaintContext {
    cairo_t* cr;
    int width, height;
    int frame = 0, frames = 1;
    Mood mood = Mood::standard;
    // Animation phase 0..1 of this frame in its loop.
    double phase() const { return frames > 0 ? static_cast<double>(frame) / frames : 0.0; }
    // World point (x, y) → canvas pixel, for a canvas whose centre sits at world (cx, cy).
    Point world(double x, double y, double cx, double cy) const {
        return {width / 2.0 + (x - cx) * kPpu, height / 2.0 - (y - cy) * kPpu};
    }
};
using PaintFn = std::function<void(const PaintContext&)>;

enum class ElementKind {
    backdrop,    // three pictures: <name>S, <name>D, <name>R
    frames,      // folder <name>/ of frame pictures
    moodFrames,  // folders <name>/S/, <name>/D/, <name>/R/ of frame pictures
    single,      // one picture <name> (drifting strips, flickering lights)
    blink,       // folder <name>/ with "01" open and "02" closed
};

enum class FrameNaming { plain, twoDigits, threeDigits };

struct SceneryElement {
    std::string name;  // path after the stage folder, without the leading slash
    ElementKind kind = ElementKind::single;
    int width = 0, height = 0;
    double x = 0, y = 0;  // world position of the picture's centre
    std::string layer = "Default";
    int order = 0;
    int frames = 1;
    FrameNaming naming = FrameNaming::plain;
    std::string role;  // what the scene object does with it: "backdrop", "loop", "drift left", ...
    PaintFn paint;
};

struct HoopStyle {
    Colour rim, rimShade, board, boardFace, boardMark, bracket, net;
    enum class Net { rope, chain, silk, nylon, cable, ribbon, cobweb } netKind = Net::nylon;
    std::string boardEmblem;  // "anchor", "ankh", "sun", "square", "atom", "star", "skull"
};

struct StageArt {
    int index = 0;
    std::string theme;
    PaintFn background;  // the full-screen "Fonds" picture; the writer filters it per mood
    std::vector<SceneryElement> scenery;
    HoopStyle hoop;
};

StageArt stageArt(int index);
StageArt dockStage();
StageArt egyptStage();
StageArt asiaStage();
StageArt courtStage();
StageArt labStage();
StageArt circusStage();
StageArt halloweenStage();

// Name of frame i of an element's folder.
std::string frameName(int i, FrameNaming naming);

// Recolours a finished picture for the disco or slow-motion look.
void applyMood(content::Canvas& canvas, Mood mood);

// Drawing helpers shared by the stages.
namespace paint {
using content::Style;
Style outlined(const Colour& c, double outline = 6.0);
Style flatFill(const Colour& c);
// World point → pixel of a full-screen background picture.
inline double X(double x) { return kBackgroundWidth / 2.0 + x * kPpu; }
inline double Y(double y) { return kBackgroundHeight / 2.0 - y * kPpu; }
// Horizontal flat bands from the top of the canvas: the cartoon sky.
void bands(cairo_t* cr, double x, double y, double w, double h, const std::vector<Colour>& colours);
// A closed hill shape from xLeft to xRight with its top following the given heights (y down).
void ridge(cairo_t* cr, double x0, double x1, double bottom, const std::vector<double>& tops, const Style& style);
// Calls draw(dx) for dx = -period, 0, +period so shapes crossing an edge wrap round seamlessly.
void wrapped(double period, const std::function<void(double dx)>& draw);
// Several overlapping parts filled as one shape, outlined only round the outside.
void unionShape(cairo_t* cr, const Style& style, const std::function<void(cairo_t*)>& build);
void cloud(cairo_t* cr, double cx, double cy, double w, const Colour& c, double outline = 5.0);
void star(cairo_t* cr, double cx, double cy, double r, const Colour& c, double outline = 3.0, int points = 5);
void sun(cairo_t* cr, double cx, double cy, double r, const Colour& c, const Colour& rays);
// A soft glow: concentric transparent discs (no blur needed, stays deterministic).
void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c, double strength = 0.5);
}  // namespace paint

}  // namespace world
