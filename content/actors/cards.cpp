/*
 * Crops a painted item to its outline and fits it into card and offer pictures, whose backdrops
 * are drawn here too. characterFigure and weaponFigure come first, since their cropped canvas is
 * what cardFace and offerPicture take as input; cardColour derives a tint from the item's own
 * paints for use as the backdrop colour. Card face and card background are separate canvases, so
 * their layouts must agree: a standing figure is fitted to end on the floor band that the
 * background draws.
 */
#include "actors/cards.h"

#include <algorithm>
#include <cmath>

#include "actors/character_painter.h"
#include "actors/weapon_painter.h"
#include "common/hash_random.h"

namespace content::actors {

namespace {
// A cap, not a fixed scale: the standing box in cardFace is 212 by 268, so a figure up to about
// 286 by 362 pixels gets exactly this scale and a larger one shrinks further.
constexpr double kCharacterCardScale = 0.74;

// An empty source gives a 1 by 1 canvas, so fitInto has no zero size to divide by. With margin 4,
// content 50 wide starting at x 100 gives a canvas 58 wide, painted at -96 so its first column
// lands on 4.
Canvas cropped(const Canvas& source, int margin) {
    Box b = source.contentBounds();
    if (b.empty()) return Canvas(1, 1);
    Canvas out(b.width + 2 * margin, b.height + 2 * margin);
    out.paint(source, margin - b.x, margin - b.y);
    return out;
}

// Fits a picture into a box, bottom-aligned for standing figures, centred otherwise; never
// larger than `largest`.
void fitInto(Canvas& target, const Canvas& picture, double x, double y, double w, double h, bool standing,
             double largest = 1e9) {
    // The smallest ratio wins, which keeps proportions: a 200 by 400 figure in a 212 by 268 box
    // capped at 0.74 gets min(1.06, 0.67, 0.74) = 0.67.
    double scale = std::min({w / picture.width(), h / picture.height(), largest});
    double dx = x + (w - picture.width() * scale) / 2;
    double dy = standing ? y + h - picture.height() * scale : y + (h - picture.height() * scale) / 2;
    target.paint(picture, dx, dy, scale);
}

// Soft-edged light rays from a point, one lighter tone over the base.
void burst(cairo_t* cr, double cx, double cy, double radius, int rays, double turn, const Colour& colour) {
    setColour(cr, colour);
    // A ray fills half of its step, so rays and gaps are equally wide: 14 rays give steps of about
    // 25.7 degrees and wedges of about 12.9.
    for (int k = 0; k < rays; ++k) {
        double a0 = turn + k * 2 * M_PI / rays;
        double a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * radius, cy + std::sin(a0) * radius);
        cairo_line_to(cr, cx + std::cos(a1) * radius, cy + std::sin(a1) * radius);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void padlock(cairo_t* cr, double x, double y) {
    // The wider dark arc goes first and shows as a rim around the grey one; the body then covers
    // the lower ends of both.
    arc(cr, x, y, 13, M_PI, 2 * M_PI, 14, kOutline);
    arc(cr, x, y, 13, M_PI, 2 * M_PI, 7, Colour::hex(0xc9d1d9));
    roundedRect(cr, x - 20, y - 2, 40, 32, 7, Style{Colour::hex(0xf5c518), 5});
    circle(cr, x, y + 11, 4, flat(kOutline, 0));
    line(cr, {x, y + 12}, {x, y + 22}, 4, kOutline);
}
}  // namespace

Canvas characterFigure(const CharacterLook& look) {
    Canvas frame(kFrameWidth, kFrameHeight);
    paintCharacter(frame.cr(), look, cardPose(look.cardPose));
    return cropped(frame, 4);
}

Canvas weaponFigure(const WeaponShape& weapon, double angleDegrees) {
    Canvas big(640, 640);
    double a = angleDegrees * M_PI / 180.0;
    // Centre the weapon's length on the canvas so any angle fits.
    double mid = weapon.reach / 2 - 30;
    // Steps back from the centre by `mid` along the weapon's direction: reach 200 gives mid 70, so
    // at -38 degrees the weapon is placed at about (265, 363).
    paintWeapon(big.cr(), weapon, {320 - std::cos(a) * mid, 320 - std::sin(a) * mid}, angleDegrees);
    return cropped(big, 4);
}

// For a standing figure the box ends at 22 + 268 = 290, the height of the floor band's centre in
// cardBackground (kCardHeight - 30); move them together.
Canvas cardFace(const Canvas& figure, bool locked, bool standing) {
    Canvas card(kCardWidth, kCardHeight);
    double margin = standing ? 22 : 30;
    // Characters share one scale where they fit, so a child stands shorter than a wizard.
    fitInto(card, figure, margin, margin, kCardWidth - 2 * margin, kCardHeight - 2 * margin - (standing ? 8 : 0), standing,
            standing ? kCharacterCardScale : 1e9);
    // Runs after the fitting, while the canvas holds nothing but the figure.
    if (locked) card.applyPalette(Palette::silhouette);
    return card;
}

Canvas cardBackground(const Colour& itemColour, bool locked, uint64_t seed) {
    Canvas card(kCardWidth, kCardHeight);
    cairo_t* cr = card.cr();
    HashRandom rng(seed);
    Colour base = locked ? Colour::hex(0x9a97ab) : itemColour;
    cairo_save(cr);
    pathRoundedRect(cr, 6, 6, kCardWidth - 12, kCardHeight - 12, 26);
    cairo_clip(cr);
    setColour(cr, base);
    cairo_paint(cr);
    if (locked) {
        setColour(cr, base.lighter(0.12));
        // Stripes lean right by the full card height, so they start at -kCardHeight to reach the
        // top left corner; 18 wide in steps of 36 leaves equal gaps.
        for (int k = -kCardHeight; k < kCardWidth; k += 36) {
            cairo_move_to(cr, k, kCardHeight);
            cairo_line_to(cr, k + 18, kCardHeight);
            cairo_line_to(cr, k + 18 + kCardHeight, 0);
            cairo_line_to(cr, k + kCardHeight, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    } else {
        // The seed only turns the rays, so it has no effect on a locked card.
        burst(cr, kCardWidth / 2.0, kCardHeight * 0.42, 400, 14, rng.uniform(0, M_PI), base.lighter(0.22));
        ellipse(cr, kCardWidth / 2.0, kCardHeight * 0.42, 90, 90, flat(base.lighter(0.35).withAlpha(0.6), 0));
    }
    // The floor band the figure stands on.
    ellipse(cr, kCardWidth / 2.0, kCardHeight - 30, 96, 18, flat(base.shade(0.28).withAlpha(0.8), 0));
    // Lifts the clip before the frame is drawn, or the outer half of its stroke would be cut away.
    cairo_restore(cr);
    roundedRect(cr, 6, 6, kCardWidth - 12, kCardHeight - 12, 26, Style{Colour{0, 0, 0, 0}, 8, kOutline, 0});
    roundedRect(cr, 16, 16, kCardWidth - 32, kCardHeight - 32, 18,
                Style{Colour{0, 0, 0, 0}, 3, locked ? base.lighter(0.3) : base.lighter(0.55), 0});
    if (locked) padlock(cr, kCardWidth - 44, 40);
    return card;
}

Canvas offerPicture(const Canvas& figure, const Colour& itemColour, bool standing) {
    Canvas pic(kOfferSize, kOfferSize);
    cairo_t* cr = pic.cr();
    Colour base = itemColour.mix(Colour::hex(0xfff6e0), 0.25);
    setColour(cr, base);
    cairo_paint(cr);
    burst(cr, kOfferSize / 2.0, kOfferSize * 0.45, 800, 18, 0.1, base.lighter(0.25));
    circle(cr, kOfferSize / 2.0, kOfferSize * 0.45, 150, flat(base.lighter(0.45).withAlpha(0.7), 0));
    // Centred at y 466, where the standing box below also ends: 36 + (512 - 72 - 10).
    ellipse(cr, kOfferSize / 2.0, kOfferSize - 46, 150, 26, flat(base.shade(0.3).withAlpha(0.7), 0));
    double margin = standing ? 36 : 56;
    fitInto(pic, figure, margin, margin, kOfferSize - 2 * margin, kOfferSize - 2 * margin - (standing ? 10 : 0), standing);
    return pic;
}

// Tries top, then hat, then accent. The accent is taken unchecked, so the second test catches it:
// a white top, black hat and white accent end in the fixed violet.
Colour cardColour(const CharacterLook& look) {
    Colour c = look.top;
    if (c.luminance() < 0.3 || c.luminance() > 0.85) c = look.hat.luminance() > 0.3 && look.hat.luminance() < 0.85 ? look.hat : look.accent;
    if (c.luminance() < 0.3 || c.luminance() > 0.9) c = Colour::hex(0x8e7cc3);
    return c.mix(Colour::hex(0xffffff), 0.3);
}

namespace {
// Spread of the channels relative to the largest, from 0 for greys to 1: (0.8, 0.2, 0.2) gives
// 0.75. Black returns 0 instead of dividing by zero.
double saturation(const Colour& c) {
    double maxc = std::max({c.r, c.g, c.b}), minc = std::min({c.r, c.g, c.b});
    return maxc > 0 ? (maxc - minc) / maxc : 0;
}
}  // namespace

Colour cardColour(const WeaponShape& weapon) {
    // The weapon's most colourful paint, turned to the opposite hue so the weapon stands out
    // from its card; steel and wood get a hue of their own, picked from the name.
    const Colour* best = nullptr;
    // The strict comparison keeps the earlier paint on a tie; `best` points into the weapon's
    // palette.
    for (const Colour& c : weapon.palette)
        if (saturation(c) > 0.35 && c.luminance() > 0.2 && (!best || saturation(c) > saturation(*best))) best = &c;
    if (!best) {
        static const Colour kCalm[] = {Colour::hex(0x6fa8dc), Colour::hex(0x8e7cc3), Colour::hex(0x76c7a0),
                                       Colour::hex(0xe69a6e), Colour::hex(0xd98cb3), Colour::hex(0xe0c060)};
        // The 6 must equal the number of entries in kCalm, or the index could run past the end or
        // leave colours unused. The same name gets the same colour each time.
        return kCalm[hashName(weapon.name) % 6].mix(Colour::hex(0xffffff), 0.2);
    }
    return best->rotateHue(180).mix(Colour::hex(0xffffff), 0.35);
}

}  // namespace content::actors
