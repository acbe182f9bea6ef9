/*
 * Holds the drawing recipes of the weapons and hands them out as one table. Small builders make
 * the parts, baseShapes groups them into shapes with a palette, a reach and a trail colour, and
 * weaponShapes copies those shapes, some under a new name with other colours, into a list built on
 * first use. Parts name a colour slot rather than a colour, and slotColour resolves it against the
 * weapon's palette, which lets one set of parts serve several editions. The top hand is at the
 * origin and positive x runs towards the tip.
 */
#include "actors/weapon_shape.h"

#include <map>
#include <stdexcept>

namespace content::actors {

namespace {
constexpr Colour C(uint32_t rgb) { return Colour::hex(rgb); }

// Part builders: each reads like a line of a drawing recipe.
Part stick(double x0, double x1, double r0, double r1, int slot) { return {PartKind::stick, slot, {{x0, 0}, {x1, 0}}, r0, r1}; }
// Takes both ends freely, where stick stays on the x axis: Rateau uses it for the crossbar at x =
// 197, from y = -48 to 48, and for the tines from there to x = 226. r0 belongs to p0 and r1 to p1,
// so unequal values make a taper.
Part stickAt(Point p0, Point p1, double r0, double r1, int slot) { return {PartKind::stick, slot, {p0, p1}, r0, r1}; }
// rx runs along the weapon and ry across it, both as radii: the Batte's first oval at x = -46 with
// rx = 10 covers -56 to -36.
Part oval(double cx, double cy, double rx, double ry, int slot) { return {PartKind::oval, slot, {{cx, cy}}, rx, ry}; }
// The points go round the outline in order. a, b and c are left out because paintPart doesn't read
// them for this kind, nor for smooth.
Part poly(std::vector<Point> pts, int slot) { return {PartKind::polygon, slot, std::move(pts)}; }
Part smooth(std::vector<Point> pts, int slot) { return {PartKind::smooth, slot, std::move(pts)}; }
// x and y are a corner, so a box centred on the shaft needs y = -h / 2, as in the Coupe's first
// box with y = -26 and h = 52.
Part box(double x, double y, double w, double h, double r, int slot) { return {PartKind::box, slot, {{x, y}}, w, h, r}; }
// A bent outlined stick through the points (crooks, branches, loops).
Part curve(std::vector<Point> pts, double width, int slot) { return {PartKind::curve, slot, std::move(pts), width}; }
// A detail line without outline.
Part stroke(std::vector<Point> pts, double width, int slot) { return {PartKind::stroke, slot, std::move(pts), width}; }
// Triangular spikes along both edges (y = ±halfWidth) between x0 and x1.
Part spikes(double x0, double x1, double halfWidth, double size, int count, int slot) {
    // The count travels in the floating-point field c and paintPart casts it back to int. Spikes
    // go before the body in a shape's list, so that the body can cover their bases;
    // MatraquePiques, Tronconneuse and Macahuitl all do this.
    return {PartKind::spikes, slot, {{x0, 0}, {x1, 0}}, halfWidth, size, static_cast<double>(count)};
}
Part glow(double x0, double x1, double r, int slot) { return {PartKind::glow, slot, {{x0, 0}, {x1, 0}}, r}; }
// r is the distance to the tips. At 14 or less paintPart thins the outline from 6 to 3.5, as for
// the small stars of BaguetteMagique with r from 6 to 8.
Part star(double cx, double cy, double r, int slot) { return {PartKind::star, slot, {{cx, cy}}, r}; }
// rx and ry are measured to the middle of the band, because the ring is drawn as a stroke. The
// Raquette's rx = 60 and width 10 colour 55 to 65 along x, and the outline adds 6 on each side.
Part ring(double cx, double cy, double rx, double ry, double width, int slot) {
    return {PartKind::ring, slot, {{cx, cy}}, rx, ry, width};
}
// The radii should end under the frame: the Raquette's 56 lies just past the ring's inner edge at
// 55, and the ring painted afterwards hides the cut ends. spacing has to be above zero, since
// paintPart steps by it until it passes the far edge.
Part strings(double cx, double cy, double rx, double ry, double spacing, int slot) {
    return {PartKind::strings, slot, {{cx, cy}}, rx, ry, spacing};
}
// x and y are a corner, as for a box, and spacing must be above zero here too. Tapette's x = 138,
// w = 60 and spacing 10 give lines at 138, 148 and so on up to 198.
Part mesh(double x, double y, double w, double h, double spacing, int slot) {
    return {PartKind::mesh, slot, {{x, y}}, w, h, spacing};
}
// slot colours the disc only; the band that winds over it takes kSecond in paintPart whatever is
// passed here. A spiral given kSecond would therefore vanish into its own disc.
Part spiral(double cx, double cy, double r, int slot) { return {PartKind::spiral, slot, {{cx, cy}}, r}; }

// name is the key weaponShapes looks shapes up by. reach is stated by hand, not measured from the
// parts, and paintTrail takes the trail's radius from it, so moving a tip means adjusting both:
// the Lance ends at x = 246 and has a reach of 245. The trail is white unless a shape gives its
// own, as SabreLaser and Tisonnier do.
WeaponShape shape(std::string name, double reach, std::array<Colour, 4> palette, std::vector<Part> parts,
                  Colour trail = C(0xffffff)) {
    return WeaponShape{std::move(name), reach, palette, std::move(parts), trail};
}

// The distinct shapes; editions reuse them with another palette.
std::vector<WeaponShape> baseShapes() {
    // Parts are painted in the order listed, so a later one covers an earlier one. Jambon draws a
    // kSecond shape and a smaller kMain one over it, which leaves a border showing. Eprouvette
    // lists its contents first and the translucent kGlass stick after them, so they show through.
    // SabreLaser paints the glow from x = 26 and then a stick up to 28, hiding where the glow
    // begins. Negative x lies behind the top hand: the Batte's shaft runs from -44 to 215.
    return {
        shape("Batte", 215, {C(0xd9a066), C(0x3b3b46), C(0xb9783f), C(0x3b3b46)},
              {oval(-46, 0, 10, 12, kMain), stick(-44, 215, 7, 17, kMain), stick(-42, 20, 8, 8.5, kSecond),
               stroke({{-30, -8}, {-22, 8}}, 3, kAccent), stroke({{-6, -8}, {2, 8}}, 3, kAccent),
               stroke({{120, -9}, {190, -12}}, 4, kAccent)}),
        shape("Baguette", 200, {C(0xe0a14e), C(0xf6d08a), C(0xb8742c), C(0xe0a14e)},
              {stick(-44, 200, 15, 15, kMain), stroke({{30, -6}, {54, 6}}, 5, kSecond), stroke({{72, -6}, {96, 6}}, 5, kSecond),
               stroke({{114, -6}, {138, 6}}, 5, kSecond), stroke({{156, -6}, {180, 6}}, 5, kSecond),
               stroke({{-20, 9}, {190, 9}}, 4, kAccent)}),
        shape("BaguetteMagique", 175, {C(0x2d2a32), C(0xffd23f), C(0xffffff), C(0x2d2a32)},
              {stick(-40, 140, 6, 6, kMain), stick(110, 140, 6.5, 6.5, kAccent), star(160, 0, 30, kSecond),
               star(128, -36, 8, kSecond), star(190, 30, 7, kSecond), star(196, -30, 6, kAccent)},
              C(0xfff3a0)),
        shape("Jambon", 190, {C(0xe8707a), C(0xb8414e), C(0xf7f4ee), C(0xf7f4ee)},
              {stick(-40, 40, 7, 7, kAccent), oval(-44, -7, 8, 8, kAccent), oval(-44, 7, 8, 8, kAccent),
               smooth({{24, 0}, {60, -34}, {130, -46}, {188, -20}, {190, 24}, {130, 46}, {60, 32}}, kSecond),
               smooth({{36, 0}, {66, -24}, {126, -34}, {174, -14}, {176, 16}, {126, 34}, {64, 22}}, kMain),
               oval(120, 0, 14, 10, kAccent)}),
        shape("Casserole", 190, {C(0x3d3d48), C(0x6c6c7a), C(0xd35400), C(0x2a2a30)},
              {stick(-44, 100, 7, 8, kGrip), oval(142, 0, 54, 52, kMain), oval(146, 0, 40, 38, kSecond),
               stroke({{122, -24}, {134, -30}}, 5, kWhite), oval(-34, 0, 3, 3, kAccent)}),
        shape("ClubDeGolf", 215, {C(0xc9d1d9), C(0x22222a), C(0xe8eef2), C(0x22222a)},
              {stick(-44, 200, 4.5, 4, kMain), stick(-44, 36, 7.5, 6.5, kSecond),
               poly({{188, 8}, {214, 8}, {218, -4}, {214, -34}, {198, -34}, {196, -6}}, kMain),
               stroke({{204, -6}, {210, -26}}, 3, kAccent)}),
        shape("Coupe", 175, {C(0xf5c518), C(0x3b3b46), C(0xfff4b0), C(0xf5c518)},
              {box(-46, -26, 24, 52, 5, kSecond), stick(-24, 70, 8, 8, kMain), oval(64, 0, 10, 18, kMain),
               curve({{96, -34}, {80, -56}, {110, -62}, {120, -42}}, 8, kMain),
               curve({{96, 34}, {80, 56}, {110, 62}, {120, 42}}, 8, kMain),
               smooth({{70, 0}, {98, -30}, {170, -44}, {172, 0}, {170, 44}, {98, 30}}, kMain),
               stroke({{110, -22}, {156, -30}}, 5, kAccent)}),
        shape("Crosse", 215, {C(0xb5793e), C(0x8a5a2b), C(0xe8c06a), C(0xb5793e)},
              {stick(-44, 170, 6.5, 6.5, kMain), curve({{168, 0}, {200, -4}, {214, -30}, {200, -54}, {176, -50}}, 13, kMain),
               stick(-20, 12, 8, 8, kSecond)}),
        shape("EpeeEnBois", 215, {C(0xd9a866), C(0x8a5a2b), C(0xf2d39a), C(0x6b4423)},
              {stick(-40, 12, 7, 7, kGrip), oval(-44, 0, 10, 10, kSecond), box(12, -32, 16, 64, 5, kSecond),
               poly({{28, -13}, {190, -13}, {218, 0}, {190, 13}, {28, 13}}, kMain), stroke({{36, 0}, {190, 0}}, 3, kAccent)}),
        shape("Guitare", 220, {C(0xd7263d), C(0x5a3418), C(0xf5e6c8), C(0x3b2412)},
              {box(-60, -12, 24, 24, 5, kGrip), stroke({{-56, -15}, {-44, -15}}, 5, kDark), stroke({{-56, 15}, {-44, 15}}, 5, kDark),
               box(-38, -8, 130, 16, 4, kSecond), oval(130, 0, 36, 34, kMain), oval(185, 0, 44, 46, kMain),
               oval(148, 0, 13, 13, kDark), box(190, -14, 10, 28, 3, kGrip),
               stroke({{-34, -3}, {196, -3}}, 1.6, kAccent), stroke({{-34, 3}, {196, 3}}, 1.6, kAccent)}),
        shape("Branche", 210, {C(0x7b5230), C(0x5fae3f), C(0x8fd16a), C(0x7b5230)},
              {curve({{-44, 0}, {40, 4}, {110, -6}, {170, 4}, {212, -4}}, 14, kMain),
               curve({{100, -4}, {130, -36}, {150, -44}}, 8, kMain), curve({{150, 2}, {176, 30}}, 7, kMain),
               oval(156, -50, 16, 9, kSecond), oval(184, 36, 14, 8, kSecond), oval(218, -6, 15, 9, kAccent),
               oval(128, -44, 12, 7, kAccent)}),
        shape("Hache", 190, {C(0xb5bfc9), C(0xb5793e), C(0xeef3f7), C(0xb5793e)},
              {stick(-44, 175, 7, 8, kSecond),
               smooth({{126, -2}, {168, -2}, {180, -30}, {196, -62}, {156, -52}, {116, -64}, {126, -30}}, kMain),
               stroke({{192, -58}, {160, -48}, {122, -58}}, 4, kAccent), box(150, -8, 28, 16, 4, kDark)}),
        shape("Lance", 245, {C(0xb5793e), C(0xc9d1d9), C(0xe8c06a), C(0xb5793e)},
              {stick(-44, 190, 5.5, 5.5, kMain), poly({{182, 0}, {204, -15}, {246, 0}, {204, 15}}, kSecond),
               stroke({{190, 0}, {236, 0}}, 2.5, kWhite), stick(174, 188, 8, 8, kAccent), stick(-10, 14, 7, 7, kAccent)}),
        shape("Marteau", 175, {C(0x6c7a89), C(0xb5793e), C(0xaab7c4), C(0xb5793e)},
              {stick(-44, 150, 7, 8, kSecond), box(130, -40, 44, 78, 8, kMain), box(130, -48, 44, 14, 4, kAccent),
               stick(-44, 10, 8, 8, kGrip)}),
        shape("Pioche", 180, {C(0x8d99a6), C(0xb5793e), C(0xc9d3dc), C(0xb5793e)},
              {stick(-44, 170, 7, 8, kSecond),
               smooth({{150, -14}, {164, -46}, {150, -86}, {170, -56}, {182, -14}, {182, 14}, {170, 56}, {150, 86}, {164, 46},
                       {150, 14}},
                      kMain),
               box(152, -12, 34, 24, 5, kDark)}),
        shape("MatraquePiques", 195, {C(0x9b6a3c), C(0xc9d1d9), C(0x6b4423), C(0x6b4423)},
              {spikes(60, 180, 20, 18, 5, kSecond), stick(-44, 190, 8, 25, kMain), oval(194, 0, 8, 8, kSecond),
               stroke({{60, -8}, {150, -14}}, 4, kAccent), stick(-44, 10, 8.5, 8.5, kGrip)}),
        shape("Poisson", 215, {C(0x5b9bd5), C(0xc8e0f4), C(0x2e6da4), C(0x5b9bd5)},
              {poly({{-46, -28}, {-4, 0}, {-46, 28}, {-34, 0}}, kAccent),
               smooth({{-6, 0}, {40, -28}, {130, -38}, {200, -16}, {214, 0}, {200, 16}, {130, 38}, {40, 26}}, kMain),
               smooth({{40, 8}, {120, 20}, {190, 12}, {170, 26}, {110, 34}, {50, 22}}, kSecond),
               poly({{80, -34}, {120, -56}, {130, -36}}, kAccent), oval(180, -8, 8, 8, kWhite), oval(182, -8, 4, 4, kDark),
               stroke({{150, -26}, {156, 20}}, 3, kAccent)}),
        shape("Raquette", 215, {C(0x27ae60), C(0xf2f2f2), C(0x2d3436), C(0x2d3436)},
              {stick(-44, 66, 7, 6, kGrip), poly({{56, 0}, {96, -24}, {100, -14}, {70, 0}, {100, 14}, {96, 24}}, kMain),
               strings(150, 0, 56, 40, 13, kSecond), ring(150, 0, 60, 44, 10, kMain)}),
        shape("Rateau", 230, {C(0xb5793e), C(0x8d99a6), C(0xe8c06a), C(0xb5793e)},
              {stick(-44, 195, 5.5, 5.5, kMain),
               stickAt({197, -48}, {197, 48}, 7, 7, kSecond), stickAt({197, -42}, {226, -42}, 3.5, 3.5, kSecond),
               stickAt({197, -21}, {226, -21}, 3.5, 3.5, kSecond), stickAt({197, 0}, {226, 0}, 3.5, 3.5, kSecond),
               stickAt({197, 21}, {226, 21}, 3.5, 3.5, kSecond), stickAt({197, 42}, {226, 42}, 3.5, 3.5, kSecond)}),
        shape("Machette", 200, {C(0xc9d1d9), C(0x2d2a32), C(0xeef3f7), C(0x2d2a32)},
              {box(-46, -9, 70, 18, 8, kSecond), oval(-26, 0, 3, 3, kMetal), oval(4, 0, 3, 3, kMetal),
               smooth({{22, -12}, {120, -16}, {190, -26}, {206, -10}, {190, 10}, {110, 16}, {22, 12}}, kMain),
               stroke({{30, 8}, {190, 4}}, 4, kAccent)}),
        shape("Faux", 215, {C(0x8a5a2b), C(0xb5bfc9), C(0xeef3f7), C(0x8a5a2b)},
              {stick(-44, 206, 5.5, 5.5, kMain), stickAt({40, 0}, {52, 30}, 5, 5, kMain),
               smooth({{196, 4}, {214, -14}, {190, -72}, {130, -110}, {70, -118}, {136, -92}, {178, -50}, {192, -8}}, kSecond),
               stroke({{80, -114}, {140, -96}, {184, -52}}, 3.5, kAccent)},
              C(0xe6ecff)),
        shape("Trident", 245, {C(0xd4af37), C(0xf5d76e), C(0xfff4b0), C(0xd4af37)},
              {stick(-44, 190, 5.5, 5.5, kMain), smooth({{176, -42}, {196, -42}, {196, 42}, {176, 42}, {184, 0}}, kMain),
               stickAt({186, -36}, {232, -36}, 5, 5, kMain), stickAt({186, 36}, {232, 36}, 5, 5, kMain),
               stickAt({186, 0}, {240, 0}, 5.5, 5.5, kMain), poly({{228, -46}, {250, -36}, {228, -26}}, kSecond),
               poly({{228, 26}, {250, 36}, {228, 46}}, kSecond), poly({{236, -10}, {258, 0}, {236, 10}}, kSecond)}),
        shape("Sabre", 215, {C(0xd8dee6), C(0xd4af37), C(0xffffff), C(0x3b2a1a)},
              {stick(-40, 8, 7, 7, kGrip), curve({{-40, 0}, {-44, 16}, {-20, 22}, {10, 16}}, 5, kSecond),
               oval(10, 0, 8, 20, kSecond),
               smooth({{18, -8}, {110, -4}, {190, 10}, {216, 30}, {184, 22}, {100, 10}, {18, 8}}, kMain),
               stroke({{24, -2}, {110, 2}, {186, 14}}, 3, kAccent)}),
        shape("Tronconneuse", 210, {C(0xff7f27), C(0xc9d1d9), C(0x2d2a32), C(0x2d2a32)},
              {spikes(60, 200, 17, 7, 12, kAccent), box(50, -16, 160, 32, 16, kSecond),
               stroke({{64, 0}, {196, 0}}, 3, kMetal), box(-50, -30, 104, 60, 14, kMain),
               curve({{-30, -30}, {-30, -52}, {20, -52}, {24, -30}}, 8, kGrip), box(-36, -6, 40, 18, 6, kAccent),
               stroke({{-10, 14}, {30, 14}}, 3, kDark)}),
        shape("SabreLaser", 235, {C(0x3fa9f5), C(0xb5bfc9), C(0x2d2a32), C(0x2d2a32)},
              {glow(26, 232, 12, kMain), stick(-44, 28, 9, 9, kSecond), stick(-30, -16, 9.5, 9.5, kAccent),
               stick(-4, 8, 9.5, 9.5, kAccent), box(20, -12, 10, 24, 3, kAccent)},
              C(0x9fdcff)),
        shape("Tapette", 205, {C(0x2ecc71), C(0x27ae60), C(0xfdfcf5), C(0x27ae60)},
              {stick(-44, 140, 4.5, 4.5, kMain), box(130, -34, 76, 68, 12, kMain), mesh(138, -26, 60, 52, 10, kSecond),
               oval(-44, 0, 8, 8, kMain)}),
        shape("Sucette", 200, {C(0xff4f9a), C(0xfff1f7), C(0xffd23f), C(0xf7f4ee)},
              {stick(-44, 124, 5, 5, kWhite), spiral(160, 0, 44, kMain), stroke({{150, -30}, {140, -22}}, 5, kWhite)}),
        shape("Balai", 225, {C(0xe8c36a), C(0xb5793e), C(0xd35400), C(0xb5793e)},
              {stick(-44, 170, 6, 6, kSecond), poly({{160, -18}, {226, -42}, {228, 42}, {160, 18}}, kMain),
               stroke({{176, -10}, {222, -28}}, 3, kSecond), stroke({{178, 0}, {224, 0}}, 3, kSecond),
               stroke({{176, 10}, {222, 28}}, 3, kSecond), box(150, -20, 18, 40, 5, kAccent)}),
        shape("Telecommande", 135, {C(0x2d2a32), C(0x4a4a55), C(0xe74c3c), C(0x2d2a32)},
              {box(-46, -22, 180, 44, 16, kMain), box(-30, -14, 56, 28, 8, kSecond), oval(112, 0, 11, 11, kAccent),
               oval(80, -9, 6, 6, kWhite), oval(80, 9, 6, 6, kWhite),
               oval(60, -9, 6, 6, kWhite), oval(60, 9, 6, 6, kWhite), oval(40, 0, 6, 6, kAccent)}),
        shape("Ak47", 210, {C(0x3b3b46), C(0xa0522d), C(0x6c6c7a), C(0xa0522d)},
              {poly({{-100, -6}, {-30, -14}, {-30, 8}, {-96, 26}}, kSecond), box(-36, -16, 118, 26, 5, kMain),
               box(80, -12, 56, 18, 6, kSecond), stick(130, 214, 4.5, 4.5, kMain), box(196, -18, 8, 12, 2, kMain),
               smooth({{30, 8}, {58, 8}, {78, 60}, {56, 64}}, kMain), poly({{-14, 8}, {4, 8}, {-4, 44}, {-22, 40}}, kSecond),
               stroke({{-20, -4}, {70, -4}}, 3, kAccent)}),
        shape("Faucille", 170, {C(0xc9d1d9), C(0x8a5a2b), C(0xeef3f7), C(0x8a5a2b)},
              {stick(-44, 40, 7.5, 7, kSecond), box(36, -8, 16, 16, 4, kDark),
               smooth({{48, -4}, {104, -8}, {150, -40}, {160, -90}, {140, -130}, {120, -120}, {136, -84}, {124, -48},
                       {96, -24}, {48, 6}},
                      kMain),
               stroke({{104, -18}, {140, -50}, {146, -100}}, 3.5, kAccent)}),
        shape("Macahuitl", 205, {C(0x9b6a3c), C(0x1e1b26), C(0x6b4423), C(0x6b4423)},
              {spikes(40, 196, 18, 14, 7, kSecond), poly({{-44, -8}, {30, -18}, {206, -22}, {206, 22}, {30, 18}, {-44, 8}}, kMain),
               stroke({{40, 0}, {196, 0}}, 4, kAccent), stick(-44, 10, 8, 8, kGrip), oval(-48, 0, 9, 9, kAccent)}),
        shape("Masse", 230, {C(0x4a4f58), C(0xb5793e), C(0x8a939e), C(0xb5793e)},
              {stick(-44, 190, 7, 8, kSecond), box(170, -52, 56, 104, 10, kMain), box(170, -58, 56, 18, 5, kAccent),
               box(170, 40, 56, 18, 5, kAccent), stick(-44, 0, 8.5, 8.5, kGrip)}),
        shape("Panneau", 250, {C(0xd7263d), C(0xf7f7f7), C(0x9aa4b1), C(0x9aa4b1)},
              {stick(-44, 170, 6, 6, kAccent), oval(200, 0, 52, 52, kMain), oval(200, 0, 42, 42, kMain),
               box(186, -30, 28, 60, 4, kSecond), box(150, -10, 14, 20, 3, kDark)}),
        shape("Tisonnier", 220, {C(0x3b3b46), C(0xd35400), C(0xff9f1a), C(0x3b3b46)},
              {ring(-62, 0, 17, 15, 6, kMain), stick(-46, 210, 4.5, 4.5, kMain),
               poly({{204, -4}, {226, 0}, {204, 4}}, kMain), curve({{180, 0}, {188, -18}, {200, -24}}, 6, kMain),
               oval(222, 0, 7, 7, kAccent)},
              C(0xffc27a)),
        shape("CleMolette", 195, {C(0xc9d1d9), C(0x8d99a6), C(0xeef3f7), C(0xc9d1d9)},
              {box(-46, -13, 170, 26, 13, kMain), box(-30, -4, 90, 8, 4, kSecond),
               poly({{118, -18}, {138, -40}, {180, -44}, {200, -26}, {200, -12}, {168, -12}, {168, 12}, {200, 12}, {200, 28},
                     {180, 44}, {138, 40}, {118, 18}},
                    kMain),
               oval(140, 26, 9, 6, kSecond)}),
        shape("Eprouvette", 150, {C(0x7bed9f), C(0x2ecc71), C(0xffffff), C(0xdff3ff)},
              {stick(50, 138, 16, 16, kMain), oval(96, -6, 5, 5, kAccent), oval(112, 6, 4, 4, kAccent),
               oval(124, -2, 3, 3, kAccent), stick(-30, 138, 20, 20, kGlass), box(-40, -26, 14, 52, 5, kGlass),
               stroke({{-10, -12}, {120, -12}}, 4, kWhite)},
              C(0xc8ffd9)),
    };
}

// Exchanges nothing: it overwrites the listed palette slots and returns the result. p comes by
// value, so the caller's palette stays as it was until the result is assigned. Slots that aren't
// listed keep their colour, and if one is listed twice the later entry wins.
std::array<Colour, 4> swap(std::array<Colour, 4> p, std::initializer_list<std::pair<int, Colour>> changes) {
    // There is no mask here as in slotColour, so the slot must be one of the four palette slots;
    // fixed materials such as kDark have no entry to change.
    for (auto [slot, c] : changes) p[static_cast<size_t>(slot)] = c;
    return p;
}
}  // namespace

// Fixed materials ignore the weapon, and other slots are read from its palette. An edition
// therefore cannot recolour a part in a fixed slot: the kWhite and kDark ovals of Poisson look the
// same on PoissonR, while its kMain, kSecond and kAccent parts change.
Colour slotColour(const WeaponShape& w, int slot) {
    switch (slot) {
        case kMetal: return C(0xc9d1d9);
        case kWood: return C(0xb5793e);
        case kDark: return C(0x2d2a32);
        case kWhite: return C(0xf7f4ee);
        case kGlass: return Colour::hex(0xdff3ff, 0.45);
        // The mask keeps the low two bits, so whatever slot falls through here gives an index from
        // 0 to 3, inside the four-colour palette.
        default: return w.palette[static_cast<size_t>(slot) & 3u];
    }
}

// The first call builds the table and later calls share it, so the reference stays valid until the
// program ends. The language guards the initialisation of a local static when threads meet here,
// and if building throws, the next call tries again.
const std::vector<WeaponShape>& weaponShapes() {
    static const std::vector<WeaponShape> all = [] {
        // This map lives only while the list is built. Nothing returned may refer into it, which
        // is why same and edition give back copies; in same, the auto return type drops the
        // reference that get returns.
        std::map<std::string, WeaponShape> base;
        // emplace leaves an existing key alone, so a second base shape with a name already used
        // would be dropped without an error.
        for (auto& s : baseShapes()) base.emplace(s.name, s);
        auto get = [&](const std::string& n) -> const WeaponShape& {
            auto it = base.find(n);
            // A misspelt name in the list below stops the building of the table with the name in
            // the message, instead of yielding an empty weapon.
            if (it == base.end()) throw std::logic_error("no weapon shape " + n);
            return it->second;
        };
        auto same = [&](const std::string& n) { return get(n); };
        // Makes a variant that keeps the parts and reach of its base, hence the same drawing and
        // trail path, and changes the name, some palette slots and perhaps the trail colour.
        // JambonR, for example, lists kMain and kSecond only, so it keeps the Jambon's own
        // kAccent.
        auto edition = [&](const std::string& from, const std::string& name,
                           std::initializer_list<std::pair<int, Colour>> changes, Colour trail = C(0xffffff)) {
            WeaponShape w = get(from);
            w.name = name;
            w.palette = swap(w.palette, changes);
            // White, the default, means that no trail was given, and the base shape's own then
            // stays. FauxR replaces 0xe6ecff with 0xe3c6ff; without the argument it would keep the
            // first. It follows that an edition cannot ask for a white trail when its base has
            // another colour.
            if (trail.r != 1 || trail.g != 1 || trail.b != 1) w.trail = trail;
            return w;
        };
        // The order is written out by hand and doesn't follow baseShapes: FauxR stands between
        // Machette and Trident, and Faux itself comes much later. A shape added to baseShapes
        // reaches callers only when it is named here too, through same or edition. An edition's
        // name is the base name plus R, and it is a separate entry with its own copy of the parts.
        return std::vector<WeaponShape>{
            same("Batte"), same("Baguette"), same("BaguetteMagique"), same("Jambon"), same("Casserole"),
            same("ClubDeGolf"), same("Coupe"), same("Crosse"), same("EpeeEnBois"), same("Guitare"), same("Branche"),
            same("Hache"), same("Lance"), same("Marteau"), same("Pioche"), same("MatraquePiques"), same("Poisson"),
            same("Raquette"), same("Rateau"), same("Machette"),
            edition("Faux", "FauxR", {{kMain, C(0x1e1b26)}, {kSecond, C(0x8e44ad)}, {kAccent, C(0xd7a6ff)}}, C(0xe3c6ff)),
            same("Trident"), same("Sabre"), same("Tronconneuse"),
            edition("Coupe", "CoupeR", {{kMain, C(0xd0d7de)}, {kAccent, C(0xffffff)}, {kSecond, C(0x1f3a5f)}}),
            edition("Crosse", "CrosseR", {{kMain, C(0xf2f2f2)}, {kSecond, C(0xd7263d)}, {kAccent, C(0xd7263d)}}),
            edition("Hache", "HacheR", {{kMain, C(0xd7263d)}, {kSecond, C(0x2d2a32)}, {kAccent, C(0xff9aa8)}}),
            edition("Jambon", "JambonR", {{kMain, C(0xf4a261)}, {kSecond, C(0x9c4a1a)}}),
            edition("Lance", "LanceR", {{kMain, C(0x2d2a32)}, {kSecond, C(0xf5c518)}, {kAccent, C(0xd7263d)}}),
            edition("Raquette", "RaquetteR", {{kMain, C(0xff4f9a)}, {kSecond, C(0xfff4b0)}, {kGrip, C(0xffffff)}}),
            edition("Pioche", "PiocheR", {{kMain, C(0x6fd3f5)}, {kSecond, C(0x5a3418)}, {kAccent, C(0xd9f6ff)}}),
            edition("Rateau", "RateauR", {{kMain, C(0x2f80ed)}, {kSecond, C(0xf5c518)}, {kAccent, C(0xf5c518)}}),
            edition("Sabre", "SabreR", {{kMain, C(0xf5c518)}, {kSecond, C(0xd7263d)}, {kAccent, C(0xfff4b0)}}),
            edition("SabreLaser", "SabreLaserR", {{kMain, C(0xff3b3b)}, {kSecond, C(0x2d2a32)}, {kAccent, C(0xb5bfc9)}},
                    C(0xffa0a0)),
            edition("Tapette", "TapetteR", {{kMain, C(0xff5fa2)}, {kSecond, C(0xd63384)}}),
            edition("Sucette", "SucetteR", {{kMain, C(0x3fa9f5)}, {kSecond, C(0xeaffd0)}}),
            same("Balai"),
            edition("Trident", "TridentR", {{kMain, C(0x1fb5a3)}, {kSecond, C(0xa8f0e6)}}),
            edition("Tronconneuse", "TronconneuseR", {{kMain, C(0x2ecc71)}, {kGrip, C(0x1e3d2a)}}),
            edition("Batte", "BatteR", {{kMain, C(0xb5bfc9)}, {kSecond, C(0xd7263d)}, {kAccent, C(0xeef3f7)}}),
            edition("Casserole", "CasseroleR", {{kMain, C(0xd35400)}, {kSecond, C(0xf0b27a)}, {kGrip, C(0x3d3d48)}}),
            same("Faux"), same("Tapette"),
            edition("ClubDeGolf", "ClubDeGolfR", {{kMain, C(0xf5c518)}, {kSecond, C(0x2f80ed)}}),
            edition("Guitare", "GuitareR", {{kMain, C(0x2f80ed)}, {kSecond, C(0x1e1b26)}, {kAccent, C(0xdfe6e9)}}),
            same("Sucette"), same("SabreLaser"), same("Telecommande"), same("Ak47"), same("Faucille"), same("Macahuitl"),
            same("Masse"), same("Panneau"), same("Tisonnier"),
            edition("Marteau", "MarteauR", {{kMain, C(0xd7263d)}, {kAccent, C(0xff9aa8)}, {kSecond, C(0xf5c518)}}),
            edition("EpeeEnBois", "EpeeEnBoisR", {{kMain, C(0xa8d8ff)}, {kSecond, C(0xd7263d)}, {kAccent, C(0xffffff)}}),
            same("CleMolette"), same("Eprouvette"),
            edition("BaguetteMagique", "BaguetteMagiqueR", {{kMain, C(0xf7f4ee)}, {kSecond, C(0xff6fd8)}, {kAccent, C(0x2d2a32)}},
                    C(0xffc4f0)),
            edition("Poisson", "PoissonR", {{kMain, C(0xff8c1a)}, {kSecond, C(0xffe0b3)}, {kAccent, C(0xd35400)}}),
            edition("MatraquePiques", "MatraquePiquesR",
                    {{kMain, C(0x3b3b46)}, {kSecond, C(0xf5c518)}, {kAccent, C(0x1e1b26)}, {kGrip, C(0xd7263d)}}),
        };
    }();
    return all;
}

}  // namespace content::actors
