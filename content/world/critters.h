#pragma once
// The animals and moving things of the scenery, each drawn at one moment of its loop
// (phase 0..1), so consecutive frames really move.
#include <cairo.h>

#include "common/colour.h"
#include "common/drawing.h"

namespace world::critters {

using content::Colour;
using content::Point;

// A round cartoon eye; look is the pupil direction in radians, open 0..1 closes the lid.
void eye(cairo_t* cr, Point c, double r, double look, double open = 1.0, const Colour& lid = Colour::hex(0x7a5a3a));

void monkey(cairo_t* cr, Point anchor, double swing, double phase, bool hanging);
void chameleon(cairo_t* cr, Point base, double phase, const Colour& skin, bool facingLeft);
void toucan(cairo_t* cr, Point perch, double phase, int canvasHeight);
void tentacles(cairo_t* cr, int width, int height, double phase);
void camelWindow(cairo_t* cr, int width, int height, double phase);
void fan(cairo_t* cr, int width, int height, double phase);
void frog(cairo_t* cr, Point pad, double phase);
enum class GullPose { sitting, brooding, pecking };
void gull(cairo_t* cr, Point feet, double phase, GullPose pose);
void ripple(cairo_t* cr, Point c, double phase, double size);
void owl(cairo_t* cr, Point branch, double phase);
void rabbit(cairo_t* cr, Point feet, double phase, double size, bool baby);
void panda(cairo_t* cr, Point feet, double phase, bool grandpa);
void seal(cairo_t* cr, Point base, bool eyesOpen);
void beachBall(cairo_t* cr, Point c, double r, double phase);
void flamingHoop(cairo_t* cr, Point c, double r, double phase);
void crab(cairo_t* cr, Point feet, double phase);
void hatRabbit(cairo_t* cr, Point hatBase, double phase);
void jumpingFish(cairo_t* cr, int width, int height, double phase);
void waves(cairo_t* cr, int width, int height, double phase);
void crow(cairo_t* cr, Point branch, double phase, bool facingLeft);

}  // namespace world::critters
