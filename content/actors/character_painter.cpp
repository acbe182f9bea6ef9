/*
 * Paints one cartoon character through cairo from a look (colours, clothes, hair, extras), a body
 * pose and a choice of layers. paintCharacter builds a short-lived Painter, whose paint() fixes
 * what covers what purely by the order of its calls; the functions beside it build the poses.
 * Shapes are written as pixel offsets from two fixed points, kFeet and kHead, with y growing
 * downward. Head, torso and back layer get the lean, bob and build drop from the cairo matrix
 * through UpperBody, while arms and legs add such shifts to their own coordinates. A change to one
 * of these two routes has to be matched in the other, or arms and shoulders come apart.
 */
#include "actors/character_painter.h"

#include <algorithm>
#include <optional>
#include <array>
#include <functional>
#include <cmath>
#include <vector>

namespace content::actors {

namespace {

constexpr double kLine = 7.0;    // outline of the big shapes
constexpr double kDetail = 4.5;  // outline of small details
// The head's centre lies 212 pixels above the feet and 6 to the left, before a build's drop or a
// lean moves it. Face, hair and hats are offsets from it and follow if it changes; hands placed
// from the feet, as in the card poses, would stay behind.
const Point kHead{kFeet.x - 6, kFeet.y - 212};
constexpr double R = kHeadRadius;

Style st(const Colour& c, double outline = kLine) { return Style{c, outline}; }
Style detail(const Colour& c) { return Style{c, kDetail, kOutline, 0.18}; }

// Positive dx goes right and positive dy goes down, so heights above the feet are negative:
// foot(-6, -164) is the base of the neck. The character looks to the left, which is why the eyes,
// nose and mouth sit at negative dx from the head's centre.
Point at(Point origin, double dx, double dy) { return {origin.x + dx, origin.y + dy}; }
Point foot(double dx, double dy) { return at(kFeet, dx, dy); }
Point head(double dx, double dy) { return at(kHead, dx, dy); }
// Keeps the order of the offsets, and callers depend on that: the points are joined one after
// another round the outline, so swapping two of them can make the shape cross itself.
std::vector<Point> around(Point origin, std::initializer_list<Point> offsets) {
    std::vector<Point> pts;
    for (const Point& o : offsets) pts.push_back(at(origin, o.x, o.y));
    return pts;
}
// Cairo and the maths functions want radians. With y pointing down, angles grow clockwise on
// screen: 0 is right, 90 is down, 180 is left, 270 is up. An arc from 200 to 340 degrees is
// therefore an upper bow, and one from 20 to 160 a hanging one.
double deg(double d) { return d * M_PI / 180.0; }

// True as soon as one bit of `extra` is set, so a mask combining several extras would ask for any
// of them, not for all.
bool has(const CharacterLook& l, unsigned extra) { return (l.extras & extra) != 0; }

// How a body shape departs from the regular one: the upper body (and with it the head) sits
// `drop` pixels lower, the legs shorten to match; widths scale the shoulders, the chest or belly,
// the hips, and the thickness of arms and legs.
struct Build {
    // Positive lowers and negative raises: the kid's 28 brings the centre of the head from 212 to
    // 184 pixels above the feet, and the tall body's -20 lifts it to 232.
    double drop;
    double shoulders, chest, hips;
    double limbs;
};

// The regular body breaks out to the neutral build below the switch, which also serves a value
// outside the enum. There the drop is 0 and the widths are 1, so the offsets in the drawing code
// are the regular body's real measures.
Build buildOf(Body body) {
    switch (body) {
        case Body::kid: return {28, 0.86, 0.9, 0.9, 0.88};
        case Body::slim: return {-4, 0.84, 0.8, 0.84, 0.8};
        case Body::tall: return {-20, 0.96, 0.9, 0.9, 0.92};
        case Body::broad: return {-6, 1.34, 1.24, 1.02, 1.24};
        case Body::round: return {8, 0.94, 1.42, 1.26, 1.12};
        case Body::regular: break;
    }
    return {0, 1, 1, 1, 1};
}

// The upper body turns about the hip with the swing; this scope applies that transform.
class UpperBody {
public:
    // Cairo applies the latest transform to a point first, so read these calls from the bottom up:
    // move the hip to the origin, rotate by the lean, move it back, then shift down by the drop
    // and up by the bob. Rotating without the two hip translations would swing the body about the
    // canvas origin.
    UpperBody(cairo_t* cr, const SwingPose& pose, double drop) : cr_(cr) {
        Point hip = hipPoint();
        cairo_save(cr);
        cairo_translate(cr, 0, drop - pose.bob);
        cairo_translate(cr, hip.x, hip.y);
        cairo_rotate(cr, deg(pose.lean));
        cairo_translate(cr, -hip.x, -hip.y);
    }
    // Pairs with the cairo_save in the constructor. The object has to die before any outer
    // cairo_restore runs, which is why paint() wraps each use in its own braces; if it lived
    // longer, the legs and arms drawn next would be leaned and shifted as well.
    ~UpperBody() { cairo_restore(cr_); }

private:
    cairo_t* cr_;
};

// Two-bone arm: the elbow bends downward (or, given a side, out that way: -1 left, +1 right),
// the arm stretches a little when the hand is far.
Point elbowFor(Point s, Point h, double upper, double lower, int side = 0) {
    // Places the elbow so that the upper bone runs from shoulder `s` to it and the lower bone from
    // it to hand `h`, both at full length while the hand is within reach. Two mirrored solutions
    // exist, and the last lines choose between them.
    double dx = h.x - s.x, dy = h.y - s.y;
    double d = std::hypot(dx, dy);
    // With the hand on the shoulder there is no direction to measure and the division by `d` below
    // would fail, so the elbow simply hangs straight down.
    if (d < 1e-6) return {s.x, s.y + upper};
    // Out of reach, or within half a pixel of it, the arm becomes a straight line divided in the
    // ratio of the bones. With two bones of 40 and a hand 100 away the elbow lands at 50, so each
    // half is stretched by 10.
    if (d >= upper + lower - 0.5) return {s.x + dx * upper / (upper + lower), s.y + dy * upper / (upper + lower)};
    // The law of cosines gives the angle at the shoulder. For bones of 40 and a hand 48 away the
    // cosine is 2304 / 3840 = 0.6, so the elbow lies 24 pixels along the line to the hand and 32
    // off it. The clamp keeps acos from returning NaN when the ratio leaves -1 to 1, through
    // rounding or a hand too close for unequal bones.
    double a = std::acos(std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0, 1.0));
    double base = std::atan2(dy, dx);
    // The two candidates mirror each other across the line from shoulder to hand.
    Point e1{s.x + std::cos(base + a) * upper, s.y + std::sin(base + a) * upper};
    Point e2{s.x + std::cos(base - a) * upper, s.y + std::sin(base - a) * upper};
    // A given side takes the candidate further out that way. Without one the larger y wins, which
    // is the lower elbow on screen. On an exact tie both tests fall through to `e2`.
    if (side != 0) return (e1.x - e2.x) * side > 0 ? e1 : e2;
    return e1.y > e2.y ? e1 : e2;
}

// Draws one character in one pose. It keeps references to the look and the pose, not copies, so
// both must outlive the object; the Build is worked out once in the constructor. The drawing
// methods pass nothing to each other except through these members and the cairo context, so each
// must leave the context's matrix and clip as it found them.
class Painter {
public:
    Painter(cairo_t* cr, const CharacterLook& look, const BodyPose& pose)
        : cr_(cr), L(look), P(pose), B(buildOf(look.body)) {}

    // Works from the back to the front. Layers::whole paints the entire figure; other values paint
    // just the near arm and the head, for laying over something already drawn. The outer save and
    // restore give the caller back its matrix.
    void paint(Layers layers) {
        cairo_save(cr_);
        // A positive lift raises everything that follows, feet included, because it is applied
        // outside the UpperBody scopes.
        cairo_translate(cr_, 0, -P.lift);
        if (layers == Layers::whole) {
            // Painted first, so the body covers a sparkle wherever the two meet.
            if (L.sparkle) sparkles();
            {
                UpperBody ub(cr_, P.body, B.drop);
                backLayer();
            }
            // Tail, far arm and legs are drawn outside the UpperBody scopes. The legs must not
            // lean with the torso, and arm() applies the lean itself, so inside a scope the arm
            // would be turned twice.
            tail();
            arm(false);
            legs();
            {
                // The scope is opened again so that garment and torso cover the tops of the legs
                // and the root of the far arm.
                UpperBody ub(cr_, P.body, B.drop);
                lowerGarment();
                torso();
                torsoDetails();
            }
        }
        // With the weapon raised behind the head the hands sit at its back: the arm goes behind it.
        // On a card the near arm comes out from under the big head, as the shoulders do.
        bool armBehindHead = P.frontArmBehindHead || P.cardStance ||
                             (P.onGrip && P.frontHand.x > kHead.x - 8 &&
                              P.frontHand.y < kHead.y + B.drop + 40);
        if (armBehindHead) arm(true);
        {
            UpperBody ub(cr_, P.body, B.drop);
            // When the whole figure is painted, backLayer() has already drawn this hair. The
            // overlay skips that layer, so its hair is drawn here, still before the head that has
            // to cover it.
            if (layers == Layers::frontOverlay) backHairOnly();
            headAndFace();
        }
        if (!armBehindHead) arm(true);
        cairo_restore(cr_);
    }

private:
    cairo_t* cr_;
    const CharacterLook& L;
    const BodyPose& P;
    const Build B;

    // Hands that hold the weapon stay on its grip whatever the body; free hands go with the body.
    Point handPoint(bool front) const {
        // The order of the steps matters: besideTorso compares against the torso of an undropped
        // body, so it has to run before the drop is added. The drop is left out just for fists on
        // the grip, since the weapon does not move with the build; a kid's free hand goes down 28
        // pixels.
        Point h = front ? P.frontHand : P.backHand;
        if (P.cardStance) h = besideTorso(h, front ? -1 : 1);
        return P.fists && P.onGrip ? h : Point{h.x, h.y + B.drop};
    }

    // The torso's edge on `side` (-1 left, +1 right) at height `dy` above the feet, pixels from the
    // feet: the straight line between the chest's and the hips' widest points.
    double torsoEdge(double dy, int side) const {
        // These widths repeat the chest and hip offsets of torsoPoints(), so a change there
        // belongs here too. They differ by side because the torso is not symmetrical.
        const double chest = side < 0 ? 42 * B.chest : 40 * B.chest, hips = side < 0 ? 38 * B.hips : 36 * B.hips;
        // Runs from 0 at the chest (122 above the feet) to 1 at the hips (78 above) and stays flat
        // beyond both. At -100 it is 0.5, so a regular body's left edge is 40 pixels out, halfway
        // between 42 and 38.
        const double t = std::clamp((dy + 122) / (122 - 78), 0.0, 1.0);
        // The result is an absolute x, comparable with a hand's x, although `dy` is relative to
        // the feet.
        return kFeet.x + side * (chest + (hips - chest) * t);
    }

    // Where a card stance bends the elbow: a hand at the torso's side has its elbow out past the
    // chest (further with the elbows out), so the arm goes round the chest or belly, never across
    // it; the near hand thrown up has its upper arm out to the side first, so the forearm rises
    // clear of the face. Other arms bend as the two-bone rule says.
    std::optional<Point> cardElbow(bool front, Point shoulder, Point hand) const {
        if (!P.cardStance) return std::nullopt;
        const int side = front ? -1 : 1;
        // handPoint() has already added the drop, so it is taken off again to compare with the
        // torso's own undropped heights.
        const double dy = hand.y - B.drop - kFeet.y;
        // Within 30 pixels of the edge counts as resting at the side; a hand that besideTorso has
        // just pushed out is 10 away and passes. In the pointing stance a regular body's near hand
        // is 114 out against an edge of 42, so it fails the test and the two-bone rule bends that
        // arm.
        if (dy > -140 && std::abs(hand.x - torsoEdge(dy, side)) < 30)
            return Point{torsoEdge(-124, side) + side * (P.elbowsOut ? 20 : 6), kFeet.y - 126 + B.drop};
        // Fixed offset from the shoulder, 52 out and 8 up. It applies to the near arm alone, the
        // one that would otherwise cross the face, which looks to that side.
        if (front && dy < -190) return Point{shoulder.x - 52, shoulder.y - 8};
        // An empty result tells arm() to fall back on elbowFor.
        return std::nullopt;
    }

    // A hand at the torso's height pushed out past its edge (with room for the fist).
    Point besideTorso(Point h, int side) const {
        const double dy = h.y - kFeet.y;
        // Hands above the shoulders or below the hips have no torso beside them and keep their
        // place.
        if (dy < -176 || dy > -60) return h;
        // Ten pixels of room for the fist. A regular body's near hand at (-44, -98) meets an edge
        // of about 39.8 and moves to x = -49.8.
        const double edge = torsoEdge(dy, side) + side * 10;
        // min and max move a hand outward only: one already further out, such as a pointing hand,
        // stays where the pose put it.
        return side < 0 ? Point{std::min(h.x, edge), h.y} : Point{std::max(h.x, edge), h.y};
    }

    // The arm shows skin both without sleeves and with a mermaid tail, whose torso is bare too.
    // Both conditions belong to the test of the conditional, which binds more loosely than the
    // `||`.
    Colour sleeve() const { return has(L, kSleeveless) || L.lower == Lower::tail ? L.skin : L.top; }
    Colour handColour() const { return L.headwear == Headwear::spaceHelmet ? L.top : L.skin; }
    // Trousers win over striped legs as the base colour. On other legs the stripes sit on the
    // accent colour, and plain legs are skin.
    Colour legColour() const {
        if (L.lower == Lower::trousers || L.lower == Lower::wideTrousers) return L.bottom;
        return has(L, kStripedLegs) ? L.accent : L.skin;
    }

    // ---------------------------------------------------------------- behind the body
    void backLayer() {
        // The order runs from furthest back to nearest: wings and jetpack, cape, hood, hair, and
        // the backpack on top of the hair. It is all drawn inside an UpperBody scope, so it leans
        // with the shoulders it hangs from.
        if (L.bling == Bling::wings || L.bling == Bling::batWings) wings(L.bling == Bling::wings);
        if (L.bling == Bling::jetpack) jetpack();
        if (has(L, kCape)) cape();
        if (L.headwear == Headwear::hood || L.headwear == Headwear::bunnyHood) hoodBack();
        backHair();
        if (has(L, kBackpack)) {
            roundedRect(cr_, kFeet.x + 14, kFeet.y - 166, 44, 78, 12, st(L.hat));
            roundedRect(cr_, kFeet.x + 40, kFeet.y - 140, 22, 38, 8, detail(L.hat.shade(0.15)));
        }
    }

    void cape() {
        // The lining goes down first and reaches a little further than the outer cloth in most
        // places, so it stays visible as a rim round the cape.
        Colour lining = has(L, kErmine) ? L.accent : L.hat;
        smoothShape(cr_, around(kFeet, {{-40, -170}, {30, -172}, {62, -60}, {74, -10}, {20, -20}, {-30, -14}, {-70, -20},
                                        {-54, -80}}),
                    st(lining));
        smoothShape(cr_, around(kFeet, {{-30, -168}, {30, -170}, {58, -60}, {70, -12}, {40, -40}, {0, -30}, {-40, -40},
                                        {-62, -18}, {-46, -90}}),
                    st(L.top.shade(0.2)));
    }

    void hoodBack() {
        // The same choice as in headwear(), which draws the front rim. The two must agree, or the
        // hood changes colour halfway round the head.
        Colour c = L.headwear == Headwear::hood ? L.top : L.hat;
        smoothShape(cr_, around(kHead, {{-66, -30}, {-40, -78}, {20, -86}, {76, -40}, {84, 30}, {60, 86}, {-10, 92},
                                        {-70, 60}}),
                    st(c));
    }

    // Floppy ears: the far one peeks from behind the head, the near one hangs at its back.
    void dogEar(bool far) {
        // The local point hides the helper function of the same name for the rest of this method.
        // The far ear is drawn by backHair() before the head, the near one by headwear() after the
        // face and hair.
        Point at = far ? head(-30, -48) : head(30, -30);
        drawShape(cr_, st(far ? L.hat.shade(0.12) : L.hat), [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, at.x, at.y);
            cairo_rotate(cr, deg(far ? 40 : 14));
            // The ellipse is centred 26 pixels below the anchor, so the rotation swings the ear
            // from near its top, as if hinged there, instead of spinning it about its middle.
            pathEllipse(cr, 0, 26, 19, 40);
            cairo_restore(cr);
        });
    }

    void backHair() {
        // Goes first so that whichever back hair follows covers the ear's root.
        if (L.headwear == Headwear::dogEars) dogEar(true);
        Colour h = L.hairColour;
        // Only the hair that shows behind the skull is drawn here; frontHair() adds the part over
        // the forehead. Styles caught by the default label have nothing behind the head.
        switch (L.hair) {
            case Hair::long_:
                smoothShape(cr_, around(kHead, {{-62, -40}, {-74, 30}, {-66, 104}, {-20, 118}, {40, 122}, {80, 90},
                                                {80, 10}, {60, -56}, {0, -74}}),
                            st(h));
                break;
            case Hair::bob:
                smoothShape(cr_, around(kHead, {{-64, -30}, {-70, 40}, {-52, 62}, {30, 66}, {72, 50}, {76, -10},
                                                {40, -64}, {-20, -70}}),
                            st(h));
                break;
            case Hair::ponytail:
                smoothShape(cr_, around(kHead, {{40, -50}, {86, -34}, {108, 10}, {104, 70}, {90, 104}, {80, 60},
                                                {76, 10}, {50, -10}}),
                            st(h));
                circle(cr_, kHead.x + 70, kHead.y - 34, 10, detail(L.accent));
                break;
            case Hair::pigtails:
                for (double side : {-1.0, 1.0}) {
                    Point c = head(side * 64, 14);
                    drawShape(cr_, st(h), [&](cairo_t* c2) {
                        cairo_save(c2);
                        cairo_translate(c2, c.x, c.y);
                        cairo_rotate(c2, deg(side * -20));
                        // The `side` factor mirrors both the offset and the tilt, so one set of
                        // numbers serves the left and the right bunch.
                        pathEllipse(c2, side * 8, 10, 22, 34);
                        cairo_restore(c2);
                    });
                    circle(cr_, c.x - side * 6, c.y - 18, 9, detail(L.accent));
                }
                break;
            case Hair::braids:
                for (double side : {-1.0, 1.0}) {
                    double x = side < 0 ? -48 : 54;
                    // Five beads 20 pixels apart with a radius of 13 overlap by 6, which reads as
                    // a plait. They run from 30 to 110 below the head's centre, and the tie at 130
                    // closes the end.
                    for (int i = 0; i < 5; ++i) ellipse(cr_, kHead.x + x, kHead.y + 30 + i * 20, 13, 13, detail(h));
                    circle(cr_, kHead.x + x, kHead.y + 130, 8, detail(L.accent));
                }
                break;
            case Hair::bun:
                circle(cr_, kHead.x + 28, kHead.y - 58, 28, st(h));
                break;
            case Hair::wild:
                // This style lives entirely behind the head: frontHair() returns without drawing
                // for it, so these tufts are all the hair there is.
                for (auto [x, y, r] : std::initializer_list<std::array<double, 3>>{
                         {58, -40, 30}, {74, 4, 28}, {60, 44, 24}, {20, -66, 28}, {-24, -70, 24}, {-56, -44, 20}}) {
                    circle(cr_, kHead.x + x, kHead.y + y, r, st(h));
                }
                break;
            case Hair::topknot:
                capsule(cr_, head(14, -66), head(30, -92), 13, st(h));
                break;
            default:
                break;
        }
    }

    // For the front overlay the back hair still belongs with the head.
    void backHairOnly() {
        if (L.headwear == Headwear::hood || L.headwear == Headwear::bunnyHood) hoodBack();
        backHair();
    }

    void tail() {
        // All three tails hang from the fixed hip point. As the call comes outside the UpperBody
        // scopes, lean, bob and drop do not move them.
        Point hip = hipPoint();
        if (has(L, kCatTail)) {
            drawShape(cr_, st(L.skin), [&](cairo_t* c) {
                pathTaper(c, at(hip, 24, 0), at(hip, 62, -10), 9, 9);
                pathTaper(c, at(hip, 62, -10), at(hip, 76, -60), 9, 11);
            });
            circle(cr_, hip.x + 77, hip.y - 64, 11, st(L.skin));
        }
        if (has(L, kDevilTail)) {
            // The same line is drawn twice, 15 wide in the outline colour and then 7 wide in skin,
            // which leaves a 4 pixel outline on each side. The points of both calls must stay
            // identical.
            polyline(cr_, {at(hip, 20, 0), at(hip, 56, 8), at(hip, 74, -20), at(hip, 70, -52)}, 15, kOutline);
            polyline(cr_, {at(hip, 20, 0), at(hip, 56, 8), at(hip, 74, -20), at(hip, 70, -52)}, 7, L.skin);
            polygon(cr_, {at(hip, 70, -76), at(hip, 86, -46), at(hip, 54, -48)}, st(L.skin, kDetail));
        }
        if (has(L, kPuffTail)) circle(cr_, hip.x + 40, hip.y - 6, 17, st(L.top));
    }

    // ---------------------------------------------------------------- legs
    struct Leg {
        Point hip, foot;
    };
    // Index 0 is the far leg, on the right, and index 1 the near one; legs() relies on that for
    // drawing order and shading. The hips take the drop while the feet stay put, so a kid's leg
    // spans 40 pixels of height where a regular one spans 68.
    std::array<Leg, 2> legPositions() const {
        double hipY = -82 + B.drop, spread = 14 * B.hips;
        // Kicking lifts both feet by different amounts and spreads them, so the legs no longer
        // look planted.
        if (P.kicking)
            return {Leg{foot(spread, hipY), foot(34, -28)}, Leg{foot(-spread, hipY), foot(-48, -40)}};
        return {Leg{foot(spread, hipY), foot(20, -14)}, Leg{foot(-spread, hipY), foot(-22, -14)}};
    }

    void legs() {
        // A mermaid has no legs or shoes, so the tail replaces everything below.
        if (L.lower == Lower::tail) return mermaidTail();
        auto legsAt = legPositions();
        // Under a long dress or robe only the shoes are drawn, since lowerGarment() paints over
        // the place where the legs would be.
        bool covered = L.lower == Lower::longDress || L.lower == Lower::robe;
        for (int i = 0; i < 2; ++i) {
            const Leg& leg = legsAt[static_cast<size_t>(i)];
            Colour c = legColour();
            if (i == 0) c = c.mix(Colour::hex(0x1c1420), 0.12);  // the far leg a touch darker
            if (!covered) {
                double wide = L.lower == Lower::wideTrousers ? 6 : 0;
                // Wide trousers add 3 at the hip but 6 at the foot, turning the usual taper from
                // 14 to 11 into an even 17 all the way down, before the build's limb factor.
                taper(cr_, leg.hip, leg.foot, (14 + wide * 0.5) * B.limbs, (11 + wide) * B.limbs, st(c));
                if (has(L, kStripedLegs)) stripes(leg);
                // The shorts are a slightly thicker taper over the top 45 percent of the leg. They
                // have to come after the leg, and after any stripes, to cover them.
                if (L.lower == Lower::shorts)
                    taper(cr_, leg.hip, mid(leg.hip, leg.foot, 0.45), 16 * B.limbs, 15 * B.limbs, st(L.bottom));
                if (has(L, kKneePads)) ellipse(cr_, mid(leg.hip, leg.foot, 0.55).x - 2, mid(leg.hip, leg.foot, 0.55).y, 13, 11, detail(L.hat));
            }
            shoe(leg.foot, i == 0);
        }
        // An unoutlined patch over the seat hides the outlines where the two legs meet, so the
        // trousers read as one garment. It moves down with the drop, like the hips.
        if (L.lower == Lower::trousers || L.lower == Lower::wideTrousers || L.lower == Lower::shorts)
            ellipse(cr_, kFeet.x, kFeet.y - 84 + B.drop, 32 * B.hips, 16, flat(L.bottom, 0));
    }

    // Point at fraction `t` of the way from `a` to `b`: 0 gives `a`, 1 gives `b`. Knee pads use
    // 0.55, just below the middle of the leg.
    static Point mid(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

    void stripes(const Leg& leg) {
        cairo_save(cr_);
        // The current path is not part of what cairo_save stores, so leftovers from earlier
        // drawing would become part of the clip. The restore at the end is what lifts the clip
        // again.
        cairo_new_path(cr_);
        // The clip is narrower than a regular leg (12 to 9 against 14 to 11), so the bands stop
        // short of that leg's outline instead of painting over it.
        pathTaper(cr_, leg.hip, leg.foot, 12, 9);
        cairo_clip(cr_);
        // Five bands at sixths of the leg; 0 and 6 are left out because they would fall on the hip
        // and the foot.
        for (int k = 1; k < 6; ++k) {
            Point p = mid(leg.hip, leg.foot, k / 6.0);
            line(cr_, {p.x - 20, p.y - 4}, {p.x + 20, p.y + 4}, 6, L.top.shade(0.3));
        }
        cairo_restore(cr_);
    }

    void shoe(Point f, bool far) {
        Colour c = far ? L.shoes.shade(0.12) : L.shoes;
        if (has(L, kSkates)) {
            // A skate is a boot, a blade line and three wheels, drawn in that order so the wheels
            // sit over the line. The early return keeps the plain shoe from being added on top.
            roundedRect(cr_, f.x - 24, f.y - 12, 40, 22, 9, st(c));
            line(cr_, {f.x - 26, f.y + 14}, {f.x + 18, f.y + 14}, 6, Colour::hex(0x9aa4b1));
            for (double dx : {-20.0, -4.0, 12.0}) circle(cr_, f.x + dx, f.y + 20, 6, detail(L.accent));
            return;
        }
        // The ellipse is centred 8 pixels left of the ankle, so the toe points the way the
        // character looks.
        ellipse(cr_, f.x - 8, f.y + 2, 22, 12, st(c));
    }

    void mermaidTail() {
        Colour c = L.bottom;
        // Only the waist follows the drop. The lower points stay at the feet, so the tail
        // stretches or shortens with the build just as legs do.
        double top = -96 + B.drop;
        smoothShape(cr_, around(kFeet, {{-40, top}, {34, top}, {34, -46}, {16, -14}, {40, 4}, {-10, -4}, {-36, -44}}),
                    st(c));
        // The fin fans out behind.
        smoothShape(cr_, around(kFeet, {{18, -18}, {62, -40}, {76, -18}, {58, 0}, {76, 16}, {40, 14}}), st(c.lighter(0.15)));
        // Three rows of scales holding 3, 3 and 2 arcs: the last row loses one because the tail
        // narrows there. Each row starts 4 pixels further right to follow the curve.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3 - (r > 1 ? 1 : 0); ++k)
                arc(cr_, kFeet.x - 20 + k * 18 + r * 4, kFeet.y - 78 + r * 18, 8, deg(20), deg(160), 3.5, c.shade(0.3));
    }

    // ---------------------------------------------------------------- clothes
    void lowerGarment() {
        // Runs before torso(), which then covers the waistband. Trousers, shorts and the mermaid
        // tail were already drawn by legs(), so they fall to the default label.
        switch (L.lower) {
            case Lower::skirt: {
                double w = B.hips;
                // The skirt has no correction for the drop, so its hem goes up and down with the
                // body. The dress and the robe below behave differently.
                smoothShape(cr_, around(kFeet, {{-36 * w, -100}, {36 * w, -100}, {48 * w, -56}, {20 * w, -50},
                                                {-10 * w, -52}, {-50 * w, -54}}),
                            st(L.bottom));
                break;
            }
            case Lower::longDress: {
                // The surrounding scope shifts everything down by the drop, and adding `h` to the
                // hem takes that back so the dress still ends at the feet. For a kid the hem is
                // written at -12 - 28 = -40 and lands at -12 again, while the waist stays lowered.
                double h = -B.drop, w = B.hips;
                smoothShape(cr_, around(kFeet, {{-34 * w, -104}, {34 * w, -104}, {52 * w, -40 + h}, {60 * w, -12 + h},
                                                {0, -6 + h}, {-62 * w, -12 + h}, {-52 * w, -44 + h}}),
                            st(L.bottom));
                break;
            }
            case Lower::robe: {
                double h = -B.drop, w = B.hips;
                // The robe is cut from the top's colour, not the bottom's, so it runs on from the
                // torso without a seam in colour.
                smoothShape(cr_, around(kFeet, {{-36 * w, -110}, {36 * w, -110}, {48 * w, -40 + h}, {52 * w, -12 + h},
                                                {0, -8 + h}, {-54 * w, -12 + h}, {-48 * w, -44 + h}}),
                            st(L.top));
                if (has(L, kErmine))
                    roundedRect(cr_, kFeet.x - 56 * w, kFeet.y - 24 + h, 110 * w, 16, 8, st(L.accent, kDetail));
                break;
            }
            default:
                break;
        }
    }

    // One outline serves both the torso and the clip for prints and coats, so the two cannot drift
    // apart. The build's drop is missing on purpose: callers run inside UpperBody, which adds it.
    std::vector<Point> torsoPoints() const {
        double s = B.shoulders, c = B.chest, h = B.hips;
        return around(kFeet, {{-34 * s, -172}, {0, -176}, {32 * s, -170}, {40 * c, -120}, {36 * h, -78}, {0, -72},
                              {-38 * h, -78}, {-42 * c, -122}});
    }

    void torso() {
        // With a mermaid tail the chest is bare; kShells then adds its shells in the top's colour.
        Colour c = L.lower == Lower::tail ? L.skin : L.top;
        smoothShape(cr_, torsoPoints(), st(c));
        if (L.headwear == Headwear::spaceHelmet) roundedRect(cr_, kFeet.x - 40, kFeet.y - 178, 80, 20, 9, st(L.hat));
    }

    // Runs `draw` with the torso as a clip, so prints and panels may be drawn larger than the body
    // and are cut at its edge. The callback runs before this method returns, so lambdas that
    // capture by reference are fine. It has to leave cairo's save stack balanced, or the restore
    // here would undo the wrong level.
    void clippedToTorso(const std::function<void()>& draw) {
        cairo_save(cr_);
        cairo_new_path(cr_);
        pathSmooth(cr_, torsoPoints());
        cairo_clip(cr_);
        draw();
        cairo_restore(cr_);
    }

    void torsoDetails() {
        // Later blocks cover earlier ones, so this order is the order of clothing: print, coat or
        // vest, trimmings, belt, things worn at the neck, and the bling on top. Many of the neck
        // pieces are offsets from this one point.
        Point neck = foot(-6, -164);
        // A print goes on clothes, never on a bare chest.
        if (L.pattern != Pattern::none && L.lower != Lower::tail) clippedToTorso([&] { pattern(); });
        if (has(L, kShells))
            for (double dx : {-22.0, 8.0}) ellipse(cr_, kFeet.x + dx, kFeet.y - 138, 15, 12, detail(L.top));
        if (has(L, kLabCoat)) {
            clippedToTorso([&] {
                // Open wide down the front, so the shirt (and its print) shows between the lapels.
                polygon(cr_, around(kFeet, {{-50, -180}, {-26, -180}, {-30, -60}, {-50, -60}}), st(Colour::hex(0xf7f7f7)));
                polygon(cr_, around(kFeet, {{16, -180}, {50, -180}, {50, -60}, {22, -60}}), st(Colour::hex(0xf7f7f7)));
            });
            // The coat's tails reach down to 46 above the feet, below the torso's own lower edge
            // at about 72, so they are drawn outside the clip. The two front panels above
            // overshoot the sides and need it.
            polygon(cr_, around(kFeet, {{-40, -92}, {-28, -92}, {-26, -46}, {-46, -46}}), st(Colour::hex(0xf7f7f7)));
            polygon(cr_, around(kFeet, {{20, -92}, {38, -92}, {44, -46}, {22, -46}}), st(Colour::hex(0xf7f7f7)));
        }
        if (has(L, kVest))
            clippedToTorso([&] {
                // The panels reach 50 pixels out on purpose and the clip trims them to the body.
                // The gap between their inner edges leaves the shirt in view.
                polygon(cr_, around(kFeet, {{-50, -180}, {-24, -180}, {-20, -74}, {-50, -74}}), st(L.shoes));
                polygon(cr_, around(kFeet, {{12, -180}, {50, -180}, {50, -74}, {10, -74}}), st(L.shoes));
            });
        if (has(L, kKimono)) {
            // The two lapels cross at the chest; the second is drawn over the first, which decides
            // which side of the garment lies on top.
            polygon(cr_, around(kFeet, {{-30, -172}, {-18, -172}, {8, -112}, {0, -104}}), st(L.accent, kDetail));
            polygon(cr_, around(kFeet, {{20, -172}, {30, -168}, {2, -104}, {-6, -112}}), st(L.accent, kDetail));
        }
        if (has(L, kFurTrim))
            for (double dx : {-30.0, -10.0, 10.0, 28.0}) circle(cr_, kFeet.x + dx, kFeet.y - 164, 15, detail(L.shoes));
        if (has(L, kJerseyNumber)) {
            text(cr_, "23", kFeet.x - 4, kFeet.y - 100, 44, L.hat, Align::centre, true, 6);
            arc(cr_, neck.x, neck.y - 8, 22, deg(20), deg(160), 6, L.hat);
        }
        if (has(L, kHeart)) drawHeart(foot(-8, -124), 17, L.hat);
        if (has(L, kStars))
            for (auto [x, y] : std::initializer_list<std::array<double, 2>>{{-18, -130}, {16, -96}, {-28, -40}, {22, -30}})
                star(foot(x, y), 9, L.accent);
        // The ball belt implies the plain belt, so either bit draws strap and buckle. The strap
        // scales with the hips, the buckle does not.
        if (has(L, kBelt) || has(L, kBallBelt)) {
            roundedRect(cr_, kFeet.x - 42 * B.hips, kFeet.y - 96, 82 * B.hips, 14, 5, st(Colour::hex(0x4a2c14), kDetail));
            roundedRect(cr_, kFeet.x - 14, kFeet.y - 98, 18, 18, 4, detail(Colour::hex(0xf1c40f)));
        }
        if (has(L, kBallBelt)) {
            circle(cr_, kFeet.x + 24, kFeet.y - 88, 11, detail(Colour::hex(0xe63946)));
            cairo_save(cr_);
            cairo_new_path(cr_);
            // From 0 to pi the arc passes through the bottom, and filling closes it with a
            // straight line, giving the lower half of the ball. Its radius of 9 inside the ball's
            // 11 leaves the dark outline untouched.
            cairo_arc(cr_, kFeet.x + 24, kFeet.y - 88, 9, 0, M_PI);
            setColour(cr_, Colour::hex(0xf4f4f4));
            cairo_fill(cr_);
            cairo_restore(cr_);
            line(cr_, foot(13, -88), foot(35, -88), 3, kOutline);
        }
        if (has(L, kWhip))
            for (int k = 0; k < 3; ++k) arc(cr_, kFeet.x + 30, kFeet.y - 80, 12 + k * 3, 0, 2 * M_PI, 4, Colour::hex(0x5a3418));
        if (has(L, kBinoculars)) {
            // The strap bows upward behind the neck, from 200 to 340 degrees, and the two barrels
            // hang below it.
            arc(cr_, neck.x, neck.y + 10, 26, deg(200), deg(340), 4, kOutline);
            roundedRect(cr_, neck.x - 24, neck.y + 24, 20, 26, 6, detail(Colour::hex(0x2c3e50)));
            roundedRect(cr_, neck.x + 2, neck.y + 24, 20, 26, 6, detail(Colour::hex(0x2c3e50)));
        }
        if (has(L, kTie)) polygon(cr_, around(neck, {{-5, 0}, {5, 0}, {9, 50}, {0, 62}, {-9, 50}}), st(L.accent, kDetail));
        if (has(L, kBandana))
            polygon(cr_, around(neck, {{-34, -4}, {30, -4}, {-4, 34}}), st(L.accent, kDetail));
        if (has(L, kScarf)) {
            // The wrap goes first and the hanging end second, so the end appears to come out over
            // the wrap.
            roundedRect(cr_, neck.x - 38, neck.y - 8, 76, 20, 10, st(L.accent, kDetail));
            roundedRect(cr_, neck.x + 4, neck.y + 6, 18, 52, 6, st(L.accent, kDetail));
        }
        if (has(L, kCollar)) {
            roundedRect(cr_, neck.x - 34, neck.y - 6, 68, 14, 7, st(L.accent, kDetail));
            circle(cr_, neck.x - 8, neck.y + 16, 9, detail(Colour::hex(0xf1c40f)));
        }
        if (has(L, kChoker)) roundedRect(cr_, neck.x - 26, neck.y - 6, 50, 10, 5, st(L.accent, kDetail));
        if (has(L, kPearls))
            for (int k = 0; k < 7; ++k) {
                double a = deg(200 - k * 20);
                circle(cr_, neck.x + std::cos(a) * -26, neck.y + 2 + std::sin(a) * -14 + 8, 5, flat(Colour::hex(0xfdfcf5), 3));
            }
        if (has(L, kErmine)) {
            roundedRect(cr_, neck.x - 44, neck.y - 12, 90, 26, 13, st(L.accent));
            for (double dx : {-24.0, 0.0, 24.0}) ellipse(cr_, neck.x + dx, neck.y + 2, 3, 5, flat(kOutline, 0));
        }
        if (has(L, kBowTie) || (L.headwear == Headwear::spaceHelmet && false)) {
            Colour c = L.hat;
            polygon(cr_, around(neck, {{0, 0}, {-20, -10}, {-20, 10}}), st(c, kDetail));
            polygon(cr_, around(neck, {{0, 0}, {20, -10}, {20, 10}}), st(c, kDetail));
            circle(cr_, neck.x, neck.y, 5, detail(c));
        }
        if (has(L, kHeadphones)) {
            // From 10 to 170 degrees the band hangs below the neck, so the headphones are worn
            // round the neck and leave the ears free.
            arc(cr_, neck.x, neck.y - 4, 30, deg(10), deg(170), 7, kOutline);
            for (double dx : {-30.0, 28.0}) ellipse(cr_, neck.x + dx, neck.y - 2, 10, 14, detail(L.accent));
        }
        if (L.bling == Bling::goldChain) goldChain(neck);
        if (L.bling == Bling::medal) medal(neck);
    }

    // ---------------------------------------------------------------- an edition's finery
    Colour patternColour() const {
        // Keeps a print readable on the shirt. The accent is used when its luminance differs from
        // the top's by more than 0.22; otherwise the top itself is darkened if bright or lightened
        // if dark. A top at 0.6 with an accent at 0.5 differs by just 0.1, so the print becomes a
        // darker top.
        if (std::abs(L.accent.luminance() - L.top.luminance()) > 0.22) return L.accent;
        return L.top.luminance() > 0.5 ? L.top.shade(0.4) : L.top.lighter(0.5);
    }

    void pattern() {
        Colour c = patternColour();
        // The box is 140 by 118 pixels and does not scale with the build, so motifs keep their
        // size. The widest chest, 42 * 1.42 or about 60 pixels out, still fits inside it; the
        // caller's clip cuts off the rest.
        const double x0 = kFeet.x - 70, x1 = kFeet.x + 70, y0 = kFeet.y - 182, y1 = kFeet.y - 64;
        switch (L.pattern) {
            case Pattern::none:
                return;
            case Pattern::dots:
                // `row` shares the loop's double declaration, hence the cast before the remainder.
                // Odd rows start half a step (13 of 26) further right, which staggers the dots.
                // Stars and hearts use the same scheme with steps of 34 and 32.
                for (double y = y0 + 14, row = 0; y < y1; y += 26, ++row)
                    for (double x = x0 + (static_cast<int>(row) % 2 ? 13 : 0); x < x1; x += 26)
                        circle(cr_, x, y, 7, flat(c, 0));
                return;
            case Pattern::stripes:
                for (double y = y0 + 10; y < y1; y += 24) roundedRect(cr_, x0, y, x1 - x0, 11, 0, flat(c, 0));
                return;
            case Pattern::stars:
                for (double y = y0 + 18, row = 0; y < y1; y += 34, ++row)
                    for (double x = x0 + (static_cast<int>(row) % 2 ? 17 : 0); x < x1; x += 34) star({x, y}, 10, c);
                return;
            case Pattern::checks:
                // Cells of 18 pixels make 7 rows of 8. Only those whose row and column add up to
                // an odd number are painted, and the shirt supplies the other colour.
                for (int r = 0; r * 18 < y1 - y0; ++r)
                    for (int k = 0; k * 18 < x1 - x0; ++k)
                        if ((r + k) % 2) roundedRect(cr_, x0 + k * 18, y0 + r * 18, 18, 18, 0, flat(c, 0));
                return;
            case Pattern::hearts:
                for (double y = y0 + 22, row = 0; y < y1; y += 32, ++row)
                    for (double x = x0 + (static_cast<int>(row) % 2 ? 16 : 0); x < x1; x += 32) drawHeart({x, y}, 8, c);
                return;
            case Pattern::flames:
                // Flames licking up from the hem.
                for (int k = 0; k < 7; ++k) {
                    // Seven flames 20 pixels apart, with heights cycling through 44, 58 and 72 so
                    // that neighbours differ. They stand on the lower edge of the box, which the
                    // clip hides.
                    double x = x0 + 10 + k * 20, h = 44 + (k % 3) * 14;
                    smoothShape(cr_, {{x - 12, y1}, {x - 8, y1 - h * 0.5}, {x + 2, y1 - h}, {x + 4, y1 - h * 0.55},
                                      {x + 12, y1 - h * 0.4}, {x + 10, y1}},
                                flat(c, 0));
                }
                return;
            case Pattern::zigzag: {
                for (double y : {y0 + 40, y0 + 80}) {
                    std::vector<Point> z;
                    // Fifteen points 10 pixels apart span the box's full width, alternating 9
                    // below and 9 above the line.
                    for (int k = 0; k <= 14; ++k) z.push_back({x0 + k * 10, y + (k % 2 ? -9 : 9)});
                    polyline(cr_, z, 9, c);
                }
                return;
            }
        }
    }

    Colour gold() const { return Colour::hex(0xf5c518); }

    void goldChain(Point neck) {
        std::vector<Point> links;
        // Nine points sweep from 180 down to 0 degrees. The sine is positive in between, so the
        // chain hangs: the fifth point, at 90 degrees, is 40 pixels below the neck, where the
        // pendant at 46 covers it.
        for (int k = 0; k <= 8; ++k) {
            double a = deg(180 - k * 22.5);
            links.push_back({neck.x + std::cos(a) * 30, neck.y + 6 + std::sin(a) * 34});
        }
        // The wide dark line under the narrow gold one leaves 3 pixels of outline on each side.
        polyline(cr_, links, 12, kOutline);
        polyline(cr_, links, 6, gold());
        circle(cr_, neck.x, neck.y + 46, 15, st(gold(), kDetail));
        text(cr_, "$", neck.x, neck.y + 54, 22, kOutline);
    }

    void medal(Point neck) {
        // Both ribbons end at the same two lower points, centred 2 pixels left of the neck. The
        // disc shares that centre, and its top edge at 40 hides the ribbon ends at 44.
        polygon(cr_, around(neck, {{-22, -4}, {-10, -4}, {4, 44}, {-8, 44}}), st(Colour::hex(0x2f80ed), kDetail));
        polygon(cr_, around(neck, {{10, -4}, {22, -4}, {4, 44}, {-8, 44}}), st(Colour::hex(0xe74c3c), kDetail));
        circle(cr_, neck.x - 2, neck.y + 58, 18, st(gold(), kDetail));
        star({neck.x - 2, neck.y + 58}, 10, Colour::hex(0xfff3b0));
    }

    void earrings() {
        // Long hair and a bob hide the ear, so the ring moves out and down to stay in view;
        // otherwise it hangs just under the ear that ear() draws.
        Point at = L.hair == Hair::long_ || L.hair == Hair::bob ? head(30, 36) : head(22, 26);
        arc(cr_, at.x, at.y + 12, 11, 0, 2 * M_PI, 9, kOutline);
        arc(cr_, at.x, at.y + 12, 11, 0, 2 * M_PI, 4.5, gold());
    }

    void sunglasses() {
        Colour lens = Colour::hex(0x1c1f2e);
        line(cr_, head(-58, -6), head(24, -10), 6, kOutline);
        // Each pair is a lens centre and half its width. The lenses span -62 to -22 and -32 to 12,
        // so they overlap by 10 pixels and need no bridge.
        for (auto [x, w] : std::initializer_list<std::array<double, 2>>{{-42, 20}, {-10, 22}}) {
            roundedRect(cr_, kHead.x + x - w, kHead.y - 12, w * 2, 24, 9, st(lens, kDetail));
            line(cr_, head(x - w * 0.5, -6), head(x - w * 0.1, -6), 4, Colour::hex(0xffffff, 0.75));
        }
    }

    void monocle() {
        // The same spot that face() uses for the near eye; move one and the other has to follow.
        // The glass is mostly transparent, so the eye shows through.
        Point c = head(-10, 2);
        circle(cr_, c.x, c.y, 19, flat(Colour::hex(0xdff3ff, 0.35), 0));
        arc(cr_, c.x, c.y, 19, 0, 2 * M_PI, 9, kOutline);
        arc(cr_, c.x, c.y, 19, 0, 2 * M_PI, 4, gold());
        polyline(cr_, {{c.x + 14, c.y + 14}, {c.x + 22, c.y + 50}, {c.x + 10, c.y + 80}}, 3, gold().shade(0.2));
    }

    void mask(Point farEye, Point nearEye) {
        // A dark hat colour is used for the band, anything brighter is replaced by near-black so
        // that the white of the eyes stands out. face() draws the mask before the eyes for the
        // same reason.
        Colour band = L.hat.luminance() < 0.35 ? L.hat : Colour::hex(0x1f1f24);
        drawShape(cr_, st(band, kDetail), [&](cairo_t* cr) {
            // The band runs from 22 pixels left of the far eye to 24 right of the near one: with
            // the eyes 30 apart its width is 76.
            pathRoundedRect(cr, farEye.x - 22, farEye.y - 20, nearEye.x - farEye.x + 46, 40, 16);
        });
        polyline(cr_, {head(28, -6), head(56, 2), head(70, 20)}, 12, kOutline);
        polyline(cr_, {head(28, -6), head(56, 2), head(70, 20)}, 6, band);
    }

    void flower(Point c) {
        Colour petal = Colour::hex(0xff7eb6), heart = Colour::hex(0xffd23f);
        // Pink petals would fade into hair of nearly the same brightness, so within 0.1 of
        // luminance they turn white.
        if (std::abs(L.hairColour.luminance() - petal.luminance()) < 0.1) petal = Colour::hex(0xffffff);
        for (int k = 0; k < 5; ++k) {
            // Five petals 72 degrees apart, the first pointing straight up. The heart of the
            // flower is drawn last and covers their inner ends.
            double a = deg(-90 + k * 72);
            circle(cr_, c.x + std::cos(a) * 15, c.y + std::sin(a) * 15, 12, st(petal, kDetail));
        }
        circle(cr_, c.x, c.y, 10, st(heart, kDetail));
    }

    void bigCrown() {
        std::vector<Point> pts = around(kHead, {{-58, -40}, {-66, -120}, {-36, -86}, {-16, -136}, {2, -90},
                                                {22, -138}, {40, -88}, {66, -124}, {58, -40}});
        polygon(cr_, pts, st(gold()));
        roundedRect(cr_, kHead.x - 62, kHead.y - 58, 124, 22, 8, st(gold().shade(0.12), kDetail));
        for (auto [x, c] : std::initializer_list<std::pair<double, uint32_t>>{{-34, 0xe74c3c}, {0, 0x2ecc71}, {34, 0x3a7bd5}})
            circle(cr_, kHead.x + x, kHead.y - 47, 7, detail(Colour::hex(c)));
        // These four points repeat the tips of the outline above, so a change to a spike has to be
        // made in both lists.
        for (auto [x, y] : std::initializer_list<std::array<double, 2>>{{-66, -120}, {-16, -136}, {22, -138}, {66, -124}})
            circle(cr_, kHead.x + x, kHead.y + y, 7, detail(Colour::hex(0xfdfcf5)));
    }

    void halo() {
        Point c = head(4, -R - 44);
        drawShape(cr_, st(Colour::hex(0xfff3a0), kDetail), [&](cairo_t* cr) {
            pathEllipse(cr, c.x, c.y, 46, 14);
            // Starts the inner loop as a separate piece; without it cairo would join it to the
            // outer ellipse with a line.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            // Squashes a circle of radius 30 to the outer ellipse's proportions, about 30 by 9.
            // The restore comes before drawShape strokes the path, so the outline keeps an even
            // thickness.
            cairo_scale(cr, 1, 14.0 / 46.0);
            // The hole is traced with falling angles. Under cairo's default winding rule a loop
            // cancels the fill around it only when it runs against the outer one, so changing this
            // direction could close the ring.
            cairo_arc_negative(cr, 0, 0, 30, 2 * M_PI, 0);
            cairo_restore(cr);
        });
    }

    // Wings spread behind the shoulders: an angel's feathers or a bat's skin.
    void wings(bool feathered) {
        Colour c = feathered ? Colour::hex(0xfbfbff) : Colour::hex(0x3a2a4a);
        for (double side : {-1.0, 1.0}) {
            // Both roots lie near the spine, shifted 10 pixels right, since the body is seen
            // partly from the side. Each x offset is multiplied by `side`, so one outline makes
            // both wings.
            Point root = foot(side * 8 + 10, -150);
            if (feathered) {
                smoothShape(cr_, around(root, {{0, 0}, {side * 56, -84}, {side * 120, -112}, {side * 140, -60},
                                               {side * 118, 0}, {side * 80, 30}, {side * 30, 34}}),
                            st(c));
                for (int k = 0; k < 3; ++k)
                    arc(cr_, root.x + side * (56 + k * 22), root.y - 16 + k * 8, 18, deg(20), deg(160), 4, c.shade(0.3));
            } else {
                std::vector<Point> bat = around(root, {{0, 0}, {side * 50, -90}, {side * 140, -104}, {side * 124, -50},
                                                       {side * 104, -22}, {side * 80, -32}, {side * 60, 4},
                                                       {side * 30, -6}});
                polygon(cr_, bat, st(c));
                // The ribs run from the root toward the wing's tip at (140, -104), stopping at 45
                // and 80 percent of the way.
                for (double t : {0.45, 0.8})
                    line(cr_, root, {root.x + side * 140 * t, root.y - 104 * t}, 3.5, c.shade(0.35));
            }
        }
    }

    void jetpack() {
        for (double dx : {14.0, 46.0}) {
            roundedRect(cr_, kFeet.x + dx, kFeet.y - 178, 28, 86, 12, st(Colour::hex(0xcfd6de)));
            // Each flame is an orange triangle with a shorter yellow one inside, so the orange has
            // to come first. Both start at -92, the lower edge of the tank above.
            polygon(cr_, around(kFeet, {{dx + 4, -92}, {dx + 24, -92}, {dx + 14, -46}}), flat(Colour::hex(0xff9f1a), kDetail));
            polygon(cr_, around(kFeet, {{dx + 9, -92}, {dx + 19, -92}, {dx + 14, -66}}), flat(Colour::hex(0xffe14d), 0));
        }
        roundedRect(cr_, kFeet.x + 10, kFeet.y - 150, 66, 14, 6, st(L.hat, kDetail));
    }

    // Little four-pointed stars twinkling about an edition: each grows and shrinks in its own
    // rhythm through the swing frames.
    void sparkles() {
        Colour c = Colour::hex(0xfff1a6);
        int n = 0;
        for (auto [x, y, size] : std::initializer_list<std::array<double, 3>>{
                 {-118, -250, 16}, {104, -290, 13}, {118, -130, 15}, {-112, -70, 11}, {80, -26, 9}}) {
            // The size swings between half and full and repeats every 8 twinkle steps. `n` rises
            // by one per star and puts each 3 steps out of phase with the one before: at twinkle 0
            // the first star has its full 16, the second about 7.4 of its 13.
            double r = size * (0.75 + 0.25 * std::cos((P.twinkle + 3 * n++) * M_PI / 4));
            Point p = foot(x, y);
            std::vector<Point> pts;
            for (int k = 0; k < 8; ++k) {
                double a = deg(-90 + k * 45);
                // Even corners are the four tips, odd ones the waist between them. The extra 3
                // keeps the waist from vanishing on small stars, yet it stays inside the tips: the
                // smallest radius, 4.5, gives a waist of 4.44.
                double rr = k % 2 ? r * 0.32 + 3 : r;
                pts.push_back({p.x + std::cos(a) * rr, p.y + std::sin(a) * rr});
            }
            polygon(cr_, pts, st(c, kDetail));
        }
    }

    void drawHeart(Point c, double s, const Colour& colour) {
        drawShape(cr_, detail(colour), [&](cairo_t* cr) {
            cairo_new_sub_path(cr);
            // Starts at the lower tip, `s` below the centre, climbs the left lobe to the notch
            // 0.35 * s above the centre, and comes back down the mirrored right lobe.
            cairo_move_to(cr, c.x, c.y + s);
            cairo_curve_to(cr, c.x - s * 1.6, c.y, c.x - s * 0.9, c.y - s * 1.1, c.x, c.y - s * 0.35);
            cairo_curve_to(cr, c.x + s * 0.9, c.y - s * 1.1, c.x + s * 1.6, c.y, c.x, c.y + s);
            cairo_close_path(cr);
        });
    }

    void star(Point c, double r, const Colour& colour) {
        std::vector<Point> pts;
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart, beginning at the top, alternate between the full
            // radius and 0.45 of it, which gives five points.
            double a = deg(-90 + k * 36);
            double rr = k % 2 ? r * 0.45 : r;
            pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
        }
        polygon(cr_, pts, flat(colour, 3));
    }

    // ---------------------------------------------------------------- arms
    void arm(bool front) {
        SwingPose b = P.body;
        // The shoulder goes through upperBody() because this method runs outside the UpperBody
        // scope, and the drop is added afterwards to match the scope's shift. A card stance uses
        // wider and higher shoulders so the arms clear the bigger silhouette.
        Point shoulder = P.cardStance ? upperBody(b, front ? foot(-32 * B.shoulders, -160) : foot(28 * B.shoulders, -160))
                                      : upperBody(b, front ? foot(-24 * B.shoulders, -152) : foot(22 * B.shoulders, -154));
        shoulder.y += B.drop;
        // The hand is already in final coordinates and must not be leaned again, or it would slide
        // off the grip.
        Point hand = handPoint(front);
        // A card elbow wins when there is one; otherwise two bones of 40 are bent, outward if the
        // pose asks for it and downward if not.
        Point elbow = cardElbow(front, shoulder, hand).value_or(elbowFor(shoulder, hand, 40, 40, P.elbowsOut ? (front ? -1 : 1) : 0));
        Colour c = sleeve();
        // The far arm and hand are tinted slightly dark, like the far leg, to set them back.
        if (!front) c = c.mix(Colour::hex(0x1c1420), 0.1);
        double t = B.limbs;
        // Upper arm and forearm go into one path, meeting at the same radius at the elbow, so the
        // sleeve is handled as a single shape.
        drawShape(cr_, st(c), [&](cairo_t* cr) {
            pathTaper(cr, shoulder, elbow, 12 * t, 11 * t);
            pathTaper(cr, elbow, hand, 11 * t, 10 * t);
        });
        if (has(L, kLabCoat) && front) taper(cr_, shoulder, elbow, 13 * t, 12 * t, st(Colour::hex(0xf7f7f7)));
        // The cuff sits 70 percent down the forearm. It comes before the hand, which then appears
        // to stick out of it.
        if (L.lower == Lower::robe && !has(L, kErmine)) {
            Point cuff = mid(elbow, hand, 0.7);
            ellipse(cr_, cuff.x, cuff.y, 14, 14, st(c));
        }
        Colour hc = handColour();
        if (!front) hc = hc.mix(Colour::hex(0x1c1420), 0.1);
        if (P.fists) {
            drawShape(cr_, st(hc, 6), [&](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, hand.x, hand.y);
                // The fist is built around the origin and turned about the hand's own position. At
                // an angle of 90 the 24 by 28 block lies on its side.
                cairo_rotate(cr, deg(P.handAngle));
                pathRoundedRect(cr, -12, -14, 24, 28, 10);
                cairo_restore(cr);
            });
        } else {
            circle(cr_, hand.x, hand.y, 13, st(hc, 6));
        }
        if (!front && P.peace)
            for (double dx : {-7.0, 6.0}) capsule(cr_, {hand.x + dx, hand.y - 8}, {hand.x + dx * 1.8, hand.y - 34}, 5.5, st(hc, 4));
    }

    // ---------------------------------------------------------------- head
    void headAndFace() {
        // The skull is the base for everything after it: face, hair over the forehead, ear, hat,
        // then eyewear and bling. Hats come after the hair so that they press it down, and the
        // bubble of the space helmet is last because its tint lies over the whole head.
        drawShape(cr_, st(L.skin), [&](cairo_t* cr) { pathHead(cr); });
        face();
        frontHair();
        ear();
        if (L.bling == Bling::earrings) earrings();
        headwear();
        // Sunglasses replace ordinary glasses, so the two are not stacked.
        if (has(L, kGlasses) && L.bling != Bling::sunglasses) glasses();
        if (has(L, kGoggles)) goggles();
        if (L.bling == Bling::sunglasses) sunglasses();
        if (L.bling == Bling::monocle) monocle();
        if (L.bling == Bling::flower) flower(head(40, -50));
        if (L.bling == Bling::bigCrown) bigCrown();
        if (L.bling == Bling::halo) halo();
        if (L.headwear == Headwear::spaceHelmet) spaceHelmet();
    }

    // The skull's outline: the face features sit at the same places on every shape.
    void pathHead(cairo_t* cr) const {
        // Since eyes, nose and mouth do not move with the outline, a new shape has to leave room
        // for them at their fixed offsets. Hair and hats are likewise built on the plain radius R,
        // whichever shape is chosen.
        switch (L.headShape) {
            case HeadShape::round:
                pathEllipse(cr, kHead.x, kHead.y, R, R);
                break;
            case HeadShape::oval:
                pathEllipse(cr, kHead.x, kHead.y + 2, R * 0.92, R * 1.1);
                break;
            case HeadShape::square:
                pathRoundedRect(cr, kHead.x - R * 1.02, kHead.y - R * 0.98, R * 2.04, R * 2.0, R * 0.42);
                break;
            case HeadShape::wide:
                pathEllipse(cr, kHead.x, kHead.y + 6, R * 1.14, R * 0.92);
                break;
            case HeadShape::pointed:  // round crown, the chin drawn to a point under the mouth
                pathSmooth(cr, around(kHead, {{0, -R}, {R * 0.74, -R * 0.72}, {R, 0}, {R * 0.72, R * 0.62}, {0, R * 0.98},
                                              {-R * 0.5, R * 1.2}, {-R * 0.92, R * 0.5}, {-R, -R * 0.08},
                                              {-R * 0.72, -R * 0.72}}));
                break;
        }
    }

    void ear() {
        // Skipped under headwear that covers the ear or brings its own, and under hair that falls
        // over it. earrings() does not ask this method, so it tests the hair again.
        switch (L.headwear) {
            case Headwear::hood: case Headwear::bunnyHood: case Headwear::catEars: case Headwear::dogEars:
            case Headwear::spaceHelmet: case Headwear::hornedHelmet: case Headwear::skateHelmet:
                return;
            default:
                break;
        }
        if (L.hair == Hair::long_ || L.hair == Hair::bob) return;
        ellipse(cr_, kHead.x + 22, kHead.y + 6, 11, 15, st(L.skin, 5));
        arc(cr_, kHead.x + 21, kHead.y + 7, 6, deg(120), deg(300), 3, L.skin.shade(0.35));
    }

    // The character's own eyes; a fright opens any eyes wide.
    bool ownEyes() const { return P.expression == Expression::fierce || P.expression == Expression::happy; }

    void styledEye(Point c, double rx, double ry, bool nearEye) {
        Colour white = Colour::hex(0xffffff);
        // Reached only from eye(), which keeps round eyes for itself; that case is here to
        // complete the switch.
        switch (L.eyes) {
            case Eyes::dots:
                ellipse(cr_, c.x - 2, c.y + 2, rx * 0.62, ry * 0.72, flat(kOutline, 0));
                circle(cr_, c.x - 4, c.y - 2, rx * 0.24, flat(white, 0));
                return;
            case Eyes::big: {
                // The iris sits between white and a dark pupil, so an accent that is nearly white
                // or nearly black would vanish. Outside the range 0.15 to 0.8 a blue is used
                // instead.
                Colour iris = L.accent.luminance() > 0.15 && L.accent.luminance() < 0.8 ? L.accent : Colour::hex(0x3a7bd5);
                ellipse(cr_, c.x, c.y - 2, rx * 1.3, ry * 1.3, flat(white, kDetail));
                ellipse(cr_, c.x - 3, c.y + 1, rx * 0.9, ry * 0.98, flat(iris, 0));
                circle(cr_, c.x - 3, c.y + 2, rx * 0.45, flat(kOutline, 0));
                circle(cr_, c.x - 6, c.y - 5, rx * 0.34, flat(white, 0));
                circle(cr_, c.x + 1, c.y + 7, rx * 0.16, flat(white, 0));
                arc(cr_, c.x, c.y - 2, rx * 1.3, deg(195), deg(345), 5, kOutline);
                return;
            }
            case Eyes::sleepy:
                ellipse(cr_, c.x, c.y, rx, ry, flat(white, kDetail));
                circle(cr_, c.x - 3, c.y + 4, 6, flat(kOutline, 0));
                // Heavy lids drawn over the top half.
                drawShape(cr_, flat(L.skin.shade(0.1), 0), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // From pi to 2 pi is the upper half of the circle. Taking the larger radius
                    // plus 3 makes the lid cover the eye's outline as well, and the line drawn
                    // next forms its edge.
                    cairo_arc(cr, c.x, c.y, std::max(rx, ry) + 3, M_PI, 2 * M_PI);
                    cairo_close_path(cr);
                });
                line(cr_, {c.x - rx - 3, c.y}, {c.x + rx + 3, c.y}, 4.5, kOutline);
                if (L.girl) line(cr_, {c.x + rx, c.y}, {c.x + rx + 8, c.y - 6}, 3.5, kOutline);
                return;
            case Eyes::narrow:
                ellipse(cr_, c.x, c.y + 3, rx * 1.1, ry * 0.45, flat(white, kDetail));
                circle(cr_, c.x - 3, c.y + 3, 4.5, flat(kOutline, 0));
                return;
            case Eyes::smiling:
                arc(cr_, c.x, c.y + 6, rx * (nearEye ? 1.1 : 1.0), deg(200), deg(340), 5, kOutline);
                return;
            case Eyes::round:
                break;
        }
    }

    void eye(Point c, double rx, double ry, bool nearEye = false) {
        // Returns at once for a styled eye, so the widening, pupils and lashes below apply to
        // round eyes alone.
        if (ownEyes() && L.eyes != Eyes::round) return styledEye(c, rx, ry, nearEye);
        Expression e = P.expression;
        if (e == Expression::scream || e == Expression::oops) {
            // Fright is shown twice over: the white grows by 12 percent while the pupil shrinks
            // from 6.5 to 5 or 4.5.
            rx *= 1.12;
            ry *= 1.12;
        }
        ellipse(cr_, c.x, c.y, rx, ry, flat(Colour::hex(0xffffff), kDetail));
        double pr = e == Expression::oops ? 4.5 : (e == Expression::scream ? 5 : 6.5);
        // The pupils sit left of centre because the character looks that way, and further left
        // when fierce.
        double px = e == Expression::fierce ? -4 : -2;
        circle(cr_, c.x + px, c.y + 2, pr, flat(kOutline, 0));
        circle(cr_, c.x + px - 2, c.y - 1, pr * 0.3, flat(Colour::hex(0xffffff), 0));
        if (L.girl) {
            line(cr_, {c.x + rx * 0.4, c.y - ry * 0.9}, {c.x + rx * 0.9, c.y - ry * 1.35}, 3.5, kOutline);
            line(cr_, {c.x + rx * 0.85, c.y - ry * 0.55}, {c.x + rx * 1.4, c.y - ry * 0.85}, 3.5, kOutline);
        }
    }

    void brows(Point farEye, Point nearEye) {
        // A long beard brings bushy brows in the hair's colour; other faces have thin ones in the
        // outline colour.
        Colour c = L.face == Face::longBeard ? L.hairColour : kOutline;
        double w = L.face == Face::longBeard ? 8 : 5;
        switch (P.expression) {
            case Expression::fierce:
                // Both lines slope down toward the gap between the eyes, which makes the frown.
                line(cr_, at(farEye, -10, -22), at(farEye, 8, -15), w, c);
                line(cr_, at(nearEye, -8, -15), at(nearEye, 12, -23), w, c);
                break;
            case Expression::happy:
                arc(cr_, farEye.x, farEye.y - 6, 14, deg(220), deg(320), w, c);
                arc(cr_, nearEye.x, nearEye.y - 6, 15, deg(220), deg(320), w, c);
                break;
            default:
                // The arcs are centred 6 pixels higher than the happy ones, so the brows look
                // raised in surprise.
                arc(cr_, farEye.x, farEye.y - 12, 14, deg(215), deg(325), w, c);
                arc(cr_, nearEye.x, nearEye.y - 12, 15, deg(215), deg(325), w, c);
                break;
        }
    }

    void mouth(Point m) {
        // The lip colour shows just in the happy smile and the clown's painted one. The clown's
        // red is set second and so overrides the girl's.
        Colour lips = L.girl ? Colour::hex(0xc2185b) : kOutline;
        if (L.face == Face::clown) lips = Colour::hex(0xd7263d);
        switch (P.expression) {
            case Expression::fierce:
                drawShape(cr_, flat(Colour::hex(0xffffff), kDetail), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, m.x - 16, m.y - 3);
                    cairo_line_to(cr, m.x + 14, m.y - 5);
                    cairo_curve_to(cr, m.x + 12, m.y + 10, m.x - 12, m.y + 12, m.x - 16, m.y - 3);
                    cairo_close_path(cr);
                });
                line(cr_, {m.x - 14, m.y + 2}, {m.x + 12, m.y + 1}, 2.5, kOutline.withAlpha(0.6));
                break;
            case Expression::happy:
                // From 30 to 150 degrees is the lower part of the circle. Its centre is 10 above
                // the mouth and its radius 15, so the smile dips 5 below the mouth's point.
                arc(cr_, m.x, m.y - 10, 15, deg(30), deg(150), 5, lips);
                break;
            case Expression::oops:
                ellipse(cr_, m.x, m.y + 4, 7, 9, flat(Colour::hex(0x5a1420), kDetail));
                break;
            case Expression::scream:
                ellipse(cr_, m.x, m.y + 6, 13, 16, flat(Colour::hex(0x5a1420), kDetail));
                ellipse(cr_, m.x + 1, m.y + 14, 7, 5, flat(Colour::hex(0xe0607a), 0));
                break;
        }
        // Fangs and the clown's wide smile are laid over whatever mouth the expression drew. A
        // scream leaves out the clown's smile, which would cut across the open mouth.
        if (L.face == Face::fangs)
            for (double dx : {-10.0, 6.0})
                polygon(cr_, {{m.x + dx - 4, m.y - 2}, {m.x + dx + 4, m.y - 2}, {m.x + dx, m.y + 9}},
                        flat(Colour::hex(0xffffff), 2.5));
        if (L.face == Face::clown && P.expression != Expression::scream)
            arc(cr_, m.x, m.y - 18, 26, deg(25), deg(155), 8, lips);
    }

    void face() {
        // The fixed layout of the face. The near eye is drawn larger than the far one, and
        // glasses() and monocle() repeat these positions in their own numbers.
        Point farEye = head(-40, 0), nearEye = head(-10, 2);
        Point m = head(-28, 38);
        // A skull has its own sockets, teeth and jaw, so nothing else in this method applies to
        // it, the mask included.
        if (L.face == Face::skull) return skullFace(farEye, nearEye);
        // The mouth moves down 6 pixels and slightly left to sit at the lower part of the muzzle.
        if (L.face == Face::snout || L.face == Face::whiskers) m = head(-32, 44);
        if (L.face == Face::stubble) {
            drawShape(cr_, flat(L.skin.shade(0.2).withAlpha(0.55), 0), [&](cairo_t* cr) {
                pathEllipse(cr, kHead.x - 20, kHead.y + 38, 40, 22);
            });
        }
        // Beard, blush, clown diamonds and mask come before the eyes, and muzzle, nose and
        // moustache after them. The mouth is last, so neither muzzle nor beard can cover it.
        if (L.face == Face::beard || L.face == Face::longBeard) beard();
        if (L.girl || L.face == Face::clown) {
            Colour blush = L.face == Face::clown ? Colour::hex(0x9b59b6, 0.5) : Colour::hex(0xff6b8a, 0.35);
            ellipse(cr_, kHead.x - 50, kHead.y + 24, 10, 6, flat(blush, 0));
            ellipse(cr_, kHead.x - 2, kHead.y + 26, 12, 7, flat(blush, 0));
        }
        if (L.face == Face::clown)
            for (Point e : {farEye, nearEye})
                polygon(cr_, {at(e, 0, -26), at(e, 8, 0), at(e, 0, 26), at(e, -8, 0)}, flat(Colour::hex(0x7d3c98), 3));
        if (L.bling == Bling::mask) mask(farEye, nearEye);
        eye(farEye, 9.5, 13.5);
        eye(nearEye, 11.5, 15, true);
        brows(farEye, nearEye);
        if (L.face == Face::snout) {
            ellipse(cr_, kHead.x - 36, kHead.y + 30, 30, 20, st(L.skin.lighter(0.45), kDetail));
            ellipse(cr_, kHead.x - 60, kHead.y + 20, 11, 8, flat(kOutline, 0));
        } else if (L.face == Face::whiskers) {
            ellipse(cr_, kHead.x - 36, kHead.y + 30, 26, 16, st(L.accent, kDetail));
            polygon(cr_, around(kHead, {{-62, 16}, {-48, 16}, {-55, 25}}), flat(Colour::hex(0xff8fab), 3));
            for (int k = -1; k <= 1; ++k) {
                line(cr_, head(-56, 30 + k * 6), head(-88, 26 + k * 12), 3, kOutline);
                line(cr_, head(-16, 30 + k * 6), head(12, 26 + k * 12), 3, kOutline);
            }
        } else if (L.face == Face::clown) {
            circle(cr_, kHead.x - 58, kHead.y + 16, 11, st(Colour::hex(0xd7263d), kDetail));
        } else {
            nose();
        }
        // Both beards include the moustache, one ellipse on either side under the nose.
        if (L.face == Face::moustache || L.face == Face::beard || L.face == Face::longBeard) {
            Colour h = L.hairColour;
            for (double dx : {-46.0, -24.0}) ellipse(cr_, kHead.x + dx, kHead.y + 30, 14, 7, detail(h));
        }
        mouth(m);
    }

    void nose() {
        // Slightly darker than the face so the nose stands out from it. Its switch handles the
        // plain noses only: snout, whiskers and clown faces draw their own and do not get here.
        Style skin = detail(L.skin.shade(0.08));
        switch (L.nose) {
            case Nose::button:
                ellipse(cr_, kHead.x - 56, kHead.y + 18, 9, 8, skin);
                return;
            case Nose::dot:
                ellipse(cr_, kHead.x - 54, kHead.y + 18, 6, 5, skin);
                return;
            case Nose::round:
                ellipse(cr_, kHead.x - 58, kHead.y + 20, 15, 12, skin);
                return;
            case Nose::long_:  // a witch's point
                smoothShape(cr_, around(kHead, {{-48, 2}, {-66, 14}, {-92, 30}, {-64, 30}, {-48, 28}}), skin);
                return;
            case Nose::hook:
                smoothShape(cr_, around(kHead, {{-48, 2}, {-68, 8}, {-74, 30}, {-60, 28}, {-48, 26}}), skin);
                return;
        }
    }

    void beard() {
        Colour h = L.hairColour;
        if (L.face == Face::longBeard)
            smoothShape(cr_, around(kHead, {{26, 0}, {30, 50}, {10, 110}, {-20, 150}, {-40, 104}, {-62, 50}, {-60, 30},
                                            {-36, 48}, {-12, 46}, {10, 22}}),
                        st(h));
        else
            smoothShape(cr_, around(kHead, {{26, 2}, {30, 40}, {10, 72}, {-24, 82}, {-54, 64}, {-62, 34}, {-42, 52},
                                            {-14, 50}, {8, 24}}),
                        st(h));
    }

    void skullFace(Point farEye, Point nearEye) {
        Colour socket = Colour::hex(0x1c1420);
        ellipse(cr_, farEye.x, farEye.y + 2, 11, 14, flat(socket, 0));
        ellipse(cr_, nearEye.x, nearEye.y + 2, 14, 16, flat(socket, 0));
        // The glow contrasts with the clothes: blue over a bright top, red over a dark one.
        Colour glow = L.top.luminance() > 0.5 ? Colour::hex(0x3a7bd5) : Colour::hex(0xff4d4d);
        circle(cr_, farEye.x - 2, farEye.y + 3, 3.5, flat(glow, 0));
        circle(cr_, nearEye.x - 2, nearEye.y + 3, 4.5, flat(glow, 0));
        polygon(cr_, around(kHead, {{-52, 18}, {-44, 18}, {-48, 30}}), flat(socket, 0));
        roundedRect(cr_, kHead.x - 46, kHead.y + 38, 34, 14, 4, flat(Colour::hex(0xffffff), 3.5));
        for (int k = 1; k < 4; ++k) line(cr_, head(-46 + k * 8.5, 39), head(-46 + k * 8.5, 51), 2.5, kOutline);
        if (P.expression == Expression::scream || P.expression == Expression::oops)
            ellipse(cr_, kHead.x - 29, kHead.y + 60, 8, 6, flat(socket, 0));
    }

    // Hair on top of the head: an arc over the crown and a fringe line back across the forehead.
    void capHair(double a0, double a1, double grow, std::initializer_list<Point> fringe, const Colour& colour) {
        // The arc runs clockwise from `a0` on the left over the crown to `a1` on the right, and
        // the fringe must lead back from right to left; given the other way round, the outline
        // would cross itself. `grow` is the hair's thickness above the skull. Angles above 360
        // carry on past the right side, so 378 ends 18 degrees below it.
        drawShape(cr_, st(colour), [&](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kHead.x, kHead.y, R + grow, deg(a0), deg(a1));
            for (const Point& f : fringe) cairo_line_to(cr, kHead.x + f.x, kHead.y + f.y);
            cairo_close_path(cr);
        });
    }

    void frontHair() {
        // A hood hides the hair on top, so drawing it would let it poke out over the rim.
        if (L.headwear == Headwear::hood || L.headwear == Headwear::bunnyHood) return;
        Colour h = L.hairColour;
        // The hairline shared by spiky, messy and the default styles. Its points run from the back
        // of the head to the forehead, as capHair needs.
        const std::initializer_list<Point> crop{{56, 22}, {30, 8}, {22, -14}, {4, -32}, {-16, -38}, {-34, -30},
                                                {-50, -32}, {-60, -16}};
        switch (L.hair) {
            case Hair::none:
                return;
            case Hair::spiky:
                for (int k = 0; k < 6; ++k) {
                    bool capped = L.headwear == Headwear::capFront || L.headwear == Headwear::capBack;
                    // Bare-headed, the spikes fan from 200 to 340 degrees across the crown. Under
                    // a cap they are squeezed into 300 to 370, at the back, where they can stick
                    // out from under it.
                    double a = capped ? deg(300 + k * 14) : deg(200 + k * 28);
                    // Each spike stands on the skull's circle, 0.2 radians to either side of its
                    // direction, with the tip 30 pixels further out. The cap of hair drawn
                    // afterwards covers the bases.
                    Point b1{kHead.x + std::cos(a - 0.2) * R, kHead.y + std::sin(a - 0.2) * R};
                    Point b2{kHead.x + std::cos(a + 0.2) * R, kHead.y + std::sin(a + 0.2) * R};
                    Point tip{kHead.x + std::cos(a) * (R + 30), kHead.y + std::sin(a) * (R + 30)};
                    polygon(cr_, {b1, tip, b2}, st(h));
                }
                capHair(190, 378, 5, crop, h);
                return;
            case Hair::messy:
                for (int k = 0; k < 7; ++k) {
                    // Seven round curls 26 degrees apart along the crown, again with their inner
                    // halves hidden by the hair drawn over them.
                    double a = deg(195 + k * 26);
                    circle(cr_, kHead.x + std::cos(a) * (R + 2), kHead.y + std::sin(a) * (R + 2), 17, st(h));
                }
                capHair(188, 380, 8, crop, h);
                return;
            case Hair::slick:
                capHair(190, 378, 4, {{56, 22}, {30, 8}, {20, -16}, {0, -34}, {-14, -36}, {-28, -16}, {-40, -36},
                                      {-60, -22}},
                        h);
                return;
            case Hair::bob:
                capHair(180, 372, 6, {{64, 44}, {40, 40}, {30, -6}, {10, -20}, {-20, -18}, {-50, -16}, {-64, -6}}, h);
                return;
            case Hair::long_:
                capHair(186, 372, 6, {{62, 30}, {38, 24}, {26, -10}, {0, -30}, {-30, -22}, {-52, -30}, {-64, -8}}, h);
                return;
            case Hair::wild:
                return;
            default:
                // Tied-up styles such as the ponytail, braids or bun wear the short crop in front;
                // what sets them apart was drawn by backHair().
                capHair(190, 378, 5, crop, h);
                return;
        }
    }

    void headwear() {
        Colour c = L.hat;
        switch (L.headwear) {
            // The space helmet is not drawn here but at the very end of headAndFace(), because it
            // has to enclose the glasses and bling too.
            case Headwear::none: case Headwear::spaceHelmet:
                return;
            case Headwear::capBack: case Headwear::capFront: {
                bool back = L.headwear == Headwear::capBack;
                // Hats reuse capHair for their domes: the fringe points become the lower edge, and
                // `grow` lifts the dome clear of the hair, which uses 4 to 8.
                capHair(188, 352, 8, {{60, -24}, {20, -36}, {-20, -36}, {-64, -24}}, c);
                if (back)
                    ellipse(cr_, kHead.x + 74, kHead.y - 26, 30, 9, st(c.shade(0.1)));
                else {
                    drawShape(cr_, st(c.shade(0.05)), [&](cairo_t* cr) {
                        // The peak points left, the way the face looks; worn backwards it sits on
                        // the other side. The accent panel is drawn after the peak and covers the
                        // front of the dome only.
                        pathEllipse(cr, kHead.x - 70, kHead.y - 26, 36, 10);
                    });
                    capHair(240, 300, 8, {{-16, -40}, {-44, -30}}, L.accent);
                }
                circle(cr_, kHead.x + 2, kHead.y - R - 8, 6, detail(c));
                return;
            }
            case Headwear::cowboyHat:
                // The brim goes first, so the crown covers its middle and seems to rise out of it,
                // and the band then covers the seam. The fedora is built the same way.
                drawShape(cr_, st(c), [&](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_translate(cr, kHead.x, kHead.y - 44);
                    cairo_rotate(cr, deg(-6));
                    pathEllipse(cr, 0, 0, 104, 20);
                    cairo_restore(cr);
                });
                smoothShape(cr_, around(kHead, {{-48, -44}, {-44, -96}, {-20, -110}, {0, -98}, {22, -112}, {46, -98},
                                                {50, -50}}),
                            st(c));
                polygon(cr_, around(kHead, {{-48, -58}, {50, -64}, {50, -52}, {-48, -46}}), flat(L.accent.shade(0.3), kDetail));
                return;
            case Headwear::hornedHelmet:
                // The horns precede the dome, which hides their roots.
                for (double side : {-1.0, 1.0}) {
                    smoothShape(cr_, around(kHead, {{side * 52, -30}, {side * 84, -50}, {side * 100, -96}, {side * 86, -76},
                                                    {side * 62, -62}, {side * 40, -44}}),
                                st(L.accent));
                }
                capHair(180, 360, 8, {{66, 0}, {-66, 0}}, c);
                roundedRect(cr_, kHead.x - 70, kHead.y - 14, 140, 20, 8, st(c.shade(0.15)));
                for (double dx : {-40.0, 0.0, 40.0}) circle(cr_, kHead.x + dx, kHead.y - 4, 4, flat(c.lighter(0.4), 0));
                polygon(cr_, around(kHead, {{-50, -6}, {-40, -6}, {-40, 26}, {-46, 32}, {-52, 26}}), st(c.shade(0.15), kDetail));
                return;
            case Headwear::wizardHat: case Headwear::witchHat: {
                bool witch = L.headwear == Headwear::witchHat;
                drawShape(cr_, st(c), [&](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_translate(cr, kHead.x, kHead.y - 40);
                    cairo_rotate(cr, deg(-8));
                    // Both pointed hats share the cone; the witch gets a wider brim, a band and a
                    // buckle, the wizard stars.
                    pathEllipse(cr, 0, 0, witch ? 100 : 82, witch ? 20 : 17);
                    cairo_restore(cr);
                });
                smoothShape(cr_, around(kHead, {{-56, -44}, {-30, -110}, {0, -160}, {40, -196}, {60, -190}, {30, -150},
                                                {40, -100}, {60, -50}}),
                            st(c));
                if (witch) {
                    polygon(cr_, around(kHead, {{-52, -62}, {56, -70}, {58, -52}, {-56, -46}}), flat(L.accent, kDetail));
                    roundedRect(cr_, kHead.x - 8, kHead.y - 72, 22, 22, 3, flat(Colour::hex(0xf1c40f), 4));
                } else {
                    for (auto [x, y] : std::initializer_list<std::array<double, 2>>{{-10, -80}, {20, -120}, {16, -64}})
                        star(head(x, y), 11, L.accent);
                }
                return;
            }
            case Headwear::crown: {
                std::vector<Point> pts = around(kHead, {{-54, -30}, {-60, -96}, {-36, -66}, {-18, -108}, {0, -70},
                                                        {18, -110}, {36, -68}, {58, -98}, {54, -30}});
                polygon(cr_, pts, st(c));
                roundedRect(cr_, kHead.x - 56, kHead.y - 46, 112, 20, 6, st(c.shade(0.1), kDetail));
                for (double dx : {-30.0, 0.0, 30.0}) circle(cr_, kHead.x + dx, kHead.y - 36, 6, detail(Colour::hex(0xe74c3c)));
                // Repeats the tips of the crown's outline, so the two lists have to change
                // together.
                for (auto [x, y] : std::initializer_list<std::array<double, 2>>{{-60, -96}, {-18, -108}, {18, -110}, {58, -98}})
                    circle(cr_, kHead.x + x, kHead.y + y, 6, detail(L.accent));
                return;
            }
            case Headwear::tiara:
                polygon(cr_, around(kHead, {{-40, -50}, {-30, -74}, {-14, -60}, {0, -92}, {14, -60}, {30, -74}, {40, -50},
                                            {0, -58}}),
                        st(c, kDetail));
                circle(cr_, kHead.x, kHead.y - 70, 7, detail(L.accent));
                return;
            case Headwear::pithHelmet:
                drawShape(cr_, st(c), [&](cairo_t* cr) { pathEllipse(cr, kHead.x - 4, kHead.y - 30, 86, 16); });
                capHair(180, 360, 10, {{72, -30}, {-72, -30}}, c);
                cairo_save(cr_);
                drawShape(cr_, st(c), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // A second half-disc raises the top to 98 above the head's centre, and the
                    // knob at 100 sits on it. The band then hides the straight lower edge.
                    cairo_arc(cr, kHead.x, kHead.y - 34, 64, M_PI, 2 * M_PI);
                    cairo_close_path(cr);
                });
                cairo_restore(cr_);
                roundedRect(cr_, kHead.x - 64, kHead.y - 48, 128, 14, 6, flat(L.accent, kDetail));
                circle(cr_, kHead.x, kHead.y - 100, 7, detail(c));
                return;
            case Headwear::fedora:
                drawShape(cr_, st(c), [&](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_translate(cr, kHead.x - 4, kHead.y - 40);
                    cairo_rotate(cr, deg(-5));
                    pathEllipse(cr, 0, 0, 92, 16);
                    cairo_restore(cr);
                });
                smoothShape(cr_, around(kHead, {{-50, -42}, {-44, -92}, {-10, -100}, {0, -90}, {14, -102}, {46, -94},
                                                {54, -48}}),
                            st(c));
                polygon(cr_, around(kHead, {{-50, -52}, {54, -58}, {54, -44}, {-50, -40}}), flat(Colour::hex(0x2a1a10), kDetail));
                return;
            case Headwear::beanie:
                capHair(180, 360, 10, {{72, -14}, {-72, -14}}, c);
                drawShape(cr_, st(c), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // The knitted part reaches 88 above the head's centre, so the bobble at 94
                    // covers its top. The fold drawn next hides the flat lower edge.
                    cairo_arc(cr, kHead.x, kHead.y - 18, 70, M_PI, 2 * M_PI);
                    cairo_close_path(cr);
                });
                roundedRect(cr_, kHead.x - 72, kHead.y - 30, 144, 26, 12, st(c.shade(0.12)));
                for (int k = -3; k <= 3; ++k) line(cr_, head(k * 18, -26), head(k * 18, -10), 3, c.shade(0.35));
                circle(cr_, kHead.x + 8, kHead.y - 94, 16, st(L.accent));
                return;
            case Headwear::hood:
            case Headwear::bunnyHood: {
                // Must match the colour that hoodBack() picked for the back half.
                Colour hc = L.headwear == Headwear::hood ? L.top : L.hat;
                // The hood's rim frames the face from above and behind.
                drawShape(cr_, st(hc), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // The outer arc sweeps clockwise to 420, which is 60 degrees, and the inner
                    // one starts at 60 and runs back, so the two close into a crescent. Their
                    // centres are 12 and 8 pixels apart, making the rim about 36 thick at the
                    // upper back but under 8 on the opposite side.
                    cairo_arc(cr, kHead.x + 6, kHead.y - 4, R + 20, deg(175), deg(420));
                    cairo_arc_negative(cr, kHead.x - 6, kHead.y + 4, R - 2, deg(60), deg(185));
                    cairo_close_path(cr);
                });
                if (L.headwear == Headwear::bunnyHood)
                    for (double side : {-1.0, 1.0}) {
                        drawShape(cr_, st(hc), [&](cairo_t* cr) {
                            cairo_save(cr);
                            cairo_translate(cr, kHead.x + side * 26 + 6, kHead.y - 118);
                            cairo_rotate(cr, deg(side * 12));
                            pathEllipse(cr, 0, 0, 18, 56);
                            cairo_restore(cr);
                        });
                        drawShape(cr_, flat(L.accent, 0), [&](cairo_t* cr) {
                            cairo_save(cr);
                            // The inner ear repeats the outer one's tilt and is centred 4 pixels
                            // lower, so it stays inside it.
                            cairo_translate(cr, kHead.x + side * 26 + 6, kHead.y - 114);
                            cairo_rotate(cr, deg(side * 12));
                            pathEllipse(cr, 0, 0, 8, 40);
                            cairo_restore(cr);
                        });
                    }
                return;
            }
            case Headwear::catEars:
                for (double side : {-1.0, 1.0}) {
                    double x = side < 0 ? -36 : 30;
                    // The ears take the skin's colour, not the hat's, because they belong to the
                    // character.
                    polygon(cr_, around(kHead, {{x - 22, -46}, {x + side * 4, -96}, {x + 24, -50}}), st(L.skin));
                    polygon(cr_, around(kHead, {{x - 11, -52}, {x + side * 3, -80}, {x + 12, -54}}), flat(Colour::hex(0xff9fb5), 0));
                }
                return;
            case Headwear::dogEars:
                dogEar(false);
                return;
            case Headwear::devilHorns:
                for (double side : {-1.0, 1.0}) {
                    double x = side < 0 ? -34 : 28;
                    Point inner = head(x + side * 2, -74), outer = head(x + side * 22, -72);
                    Point a = head(x - 13, -46), b = head(x + 13, -46), tip = head(x + side * 14, -102);
                    // The middle points are listed from left to right for either horn, so that the
                    // outline does not cross itself. On the left horn the outer edge comes first,
                    // on the right the inner one.
                    smoothShape(cr_, side > 0 ? std::vector<Point>{a, inner, tip, outer, b}
                                              : std::vector<Point>{a, outer, tip, inner, b},
                                st(c, 6));
                }
                return;
            case Headwear::headband: {
                Colour band = c;
                drawShape(cr_, st(band, kDetail), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // Two arcs about a centre 40 pixels below the head's make a band 16 thick. At
                    // the middle it lies between 6 and 22 pixels under the top of the skull, and
                    // it bends less than the skull does.
                    cairo_arc(cr, kHead.x, kHead.y + 40, R + 34, deg(234), deg(312));
                    cairo_arc_negative(cr, kHead.x, kHead.y + 40, R + 18, deg(314), deg(230));
                    cairo_close_path(cr);
                });
                if (L.hair == Hair::topknot)
                    circle(cr_, kHead.x - 10, kHead.y - 50, 8, flat(Colour::hex(0xd7263d), 3));
                else
                    line(cr_, head(-40, -52), head(36, -54), 4, L.accent);
                if (L.hair == Hair::topknot) {
                    // The knotted ends: a 17 pixel dark line under an 8 pixel coloured one leaves
                    // 4.5 of outline on each side.
                    polyline(cr_, {head(56, -40), head(84, -34), head(92, -12)}, 17, kOutline);
                    polyline(cr_, {head(56, -40), head(84, -34), head(92, -12)}, 8, band);
                }
                return;
            }
            case Headwear::skateHelmet:
                capHair(176, 364, 12, {{74, 10}, {-74, 10}}, c);
                for (double dx : {-24.0, 6.0, 36.0}) roundedRect(cr_, kHead.x + dx - 5, kHead.y - 66, 10, 30, 5, flat(c.shade(0.35), 0));
                line(cr_, head(44, 6), head(10, 56), 4, kOutline);
                return;
            case Headwear::visor:
                drawShape(cr_, st(c, kDetail), [&](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    // Built like the headband from two arcs about a lowered centre, here 14 pixels
                    // thick, with the peak added after it and pointing left.
                    cairo_arc(cr, kHead.x, kHead.y + 30, R + 34, deg(230), deg(320));
                    cairo_arc_negative(cr, kHead.x, kHead.y + 30, R + 20, deg(322), deg(228));
                    cairo_close_path(cr);
                });
                drawShape(cr_, st(L.top, kDetail), [&](cairo_t* cr) { pathEllipse(cr, kHead.x - 64, kHead.y - 34, 34, 9); });
                return;
        }
    }

    void glasses() {
        Colour frame = Colour::hex(0x1c1420);
        // Centred on the eyes, with the larger lens for the near one. The lenses are 30 apart with
        // radii of 15 and 17, so they overlap by 2 pixels and the bridge is just a dab of line.
        for (auto [x, r] : std::initializer_list<std::array<double, 2>>{{-40, 15}, {-10, 17}}) {
            circle(cr_, kHead.x + x, kHead.y + 2, r, flat(Colour::hex(0xdff3ff, 0.35), 0));
            arc(cr_, kHead.x + x, kHead.y + 2, r, 0, 2 * M_PI, 4.5, frame);
        }
        line(cr_, head(-26, 0), head(-27, 0), 4, frame);
        // The side piece starts at the near lens's edge, -10 + 17 = 7, and ends at the ear's
        // centre.
        line(cr_, head(7, 0), head(22, -2), 4, frame);
    }

    void goggles() {
        roundedRect(cr_, kHead.x - 64, kHead.y - 46, 126, 12, 6, flat(Colour::hex(0x34495e), 3));
        // Worn pushed up, 42 pixels above the head's centre, so the eyes stay free. The strap goes
        // first and the lenses cover it.
        for (double dx : {-38.0, -6.0}) circle(cr_, kHead.x + dx, kHead.y - 42, 15, st(L.hat, kDetail));
        for (double dx : {-38.0, -6.0}) circle(cr_, kHead.x + dx - 4, kHead.y - 46, 4, flat(Colour::hex(0xffffff, 0.8), 0));
    }

    void spaceHelmet() {
        // Just 28 percent opaque, so the head stays visible through the glass. The rim and the two
        // highlights follow, because they must not be tinted.
        circle(cr_, kHead.x - 4, kHead.y + 4, R + 22, flat(Colour::hex(0xbfe6ff, 0.28), 0));
        arc(cr_, kHead.x - 4, kHead.y + 4, R + 22, 0, 2 * M_PI, kLine, kOutline);
        arc(cr_, kHead.x - 4, kHead.y + 4, R + 10, deg(200), deg(250), 8, Colour::hex(0xffffff, 0.8));
        arc(cr_, kHead.x - 4, kHead.y + 4, R + 16, deg(262), deg(272), 8, Colour::hex(0xffffff, 0.8));
    }
};

}  // namespace

// Builds the pose for one swing frame from the weapon's geometry, so the hands follow the weapon
// and not the other way round. The same frame number drives the sparkles.
BodyPose swingBodyPose(int frame) {
    SwingPose s = swingFrame(frame);
    Point grip = gripPoint(s);
    Point d = direction(s.weaponAngle);
    BodyPose p;
    p.body = s;
    p.frontHand = grip;
    // The far hand sits 22 pixels along the weapon's line from the near one, on the side opposite
    // to the direction it points.
    p.backHand = offset(grip, d, -22);
    p.handAngle = s.weaponAngle + 90;
    p.fists = true;
    // Together with `fists` this keeps handPoint() from adding the build's drop, so every body
    // shape holds the weapon at the same place.
    p.onGrip = true;
    p.twinkle = frame;
    p.expression = Expression::fierce;
    return p;
}

BodyPose oopsPose() {
    // Both hands up at the sides of the head: the weapon has just left them.
    BodyPose p;
    p.body = SwingPose{0, 0, 4, 0};
    // Hands are given in final coordinates, so these head offsets go through upperBody() with the
    // pose's own lean; without that the head would tilt away from them. `body` therefore has to be
    // set first.
    p.frontHand = upperBody(p.body, head(-74, 18));
    p.backHand = upperBody(p.body, head(56, 28));
    p.expression = Expression::oops;
    return p;
}

BodyPose caughtPose() {
    // Lifted off his feet, arms thrown up and away from the face.
    BodyPose p;
    p.body = SwingPose{0, 0, 14, 6};
    p.frontHand = upperBody(p.body, foot(-120, -214));
    p.backHand = upperBody(p.body, foot(80, -250));
    p.expression = Expression::scream;
    // Kicking spreads the feet in legPositions(), and the lift moves the entire drawing up, legs
    // and hands alike.
    p.kicking = true;
    p.lift = 24;
    return p;
}

BodyPose restPose() {
    // Waving at the player from his card with the far hand, clear of the big head.
    BodyPose p;
    p.body = SwingPose{0, 0, 0, 0};
    p.frontHand = foot(-46, -72);
    // The far hand is level with the head's centre and 86 pixels to its right. The near hand hangs
    // beside the hip.
    p.backHand = foot(80, -212);
    p.expression = Expression::happy;
    return p;
}

BodyPose cardPose(CardPose stance) {
    // Each stance starts from the resting pose and changes only what differs, so the wave needs
    // nothing more. Setting `cardStance` widens the shoulders, keeps hands at torso height outside
    // the body and puts the near arm behind the head.
    BodyPose p = restPose();
    p.cardStance = true;
    switch (stance) {
        case CardPose::wave:
            break;
        case CardPose::hips:  // fists on the hips, elbows out
            // The position is for a regular body; wider ones are handled at drawing time. Here the
            // fist moves to x = -49.8 and, with the elbows out, the elbow goes to 62 left and 126
            // up, so the arm makes a loop beside the waist.
            p.frontHand = foot(-44, -98);
            p.backHand = foot(46, -100);
            p.elbowsOut = true;
            p.fists = true;
            p.handAngle = 90;
            break;
        case CardPose::cheer:  // both arms thrown up, the near one out to the side and clear of the face
            // At 236 above the feet this hand passes the 190 limit in cardElbow(), so the upper
            // arm goes out sideways before the forearm rises.
            p.frontHand = foot(-112, -236);
            p.backHand = foot(84, -244);
            p.body.lean = 3;
            break;
        case CardPose::flex:  // one fist raised and flexed, the other on the hip
            p.frontHand = foot(-44, -98);
            p.backHand = foot(100, -240);
            p.elbowsOut = true;
            p.fists = true;
            p.handAngle = 90;
            p.expression = Expression::fierce;
            break;
        case CardPose::point:  // pointing ahead, the other hand on the hip
            p.frontHand = foot(-114, -138);
            p.backHand = foot(46, -100);
            p.elbowsOut = true;
            p.body.lean = -4;
            p.expression = Expression::fierce;
            break;
        case CardPose::peace:  // the far hand raised high, two fingers up; the near one on the hip
            p.frontHand = foot(-44, -98);
            p.backHand = foot(70, -250);
            p.elbowsOut = true;
            // Only the far hand shows the two fingers, and arm() draws them upward from it
            // whatever the hand's angle, so the pose raises that hand.
            p.peace = true;
            break;
    }
    return p;
}

void paintCharacter(cairo_t* cr, const CharacterLook& look, const BodyPose& pose, Layers layers) {
    // The Painter lives for this one statement, so the references it holds to the look and the
    // pose need to stay valid only during the call.
    Painter(cr, look, pose).paint(layers);
}

}  // namespace content::actors
