/*
 * Draws one walker in one pose onto a cairo context, as layered outlined shapes from back to
 * front. The public entry picks a phase, a tilt and a head state for the requested action, then a
 * shared routine works out the joints and calls the leg, torso, arm, head and prop painters in
 * overlap order. Joints are computed in a frame with y pointing up from the feet and mapped to the
 * canvas, where y points down, just before drawing. Body sizes come from the build, while costume,
 * face and hair choose the details. The order of the calls is what hides one part behind another,
 * so moving a call changes the picture.
 */
#include "world/walker_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace world {

using content::kOutline;
using content::Style;

namespace {

// The usual outline width. Code that draws an outline by hand, as a wider dark stroke under a
// coloured one, adds it twice, once for each side.
constexpr double kOut = 6.0;
constexpr double kTau = 2.0 * M_PI;

Style shaded(const Colour& c, double outline = kOut) { return Style{c, outline, kOutline, 0.22, 0.0}; }
// The flat counterpart of the style above, for small details. Marks such as pupils, stains and
// highlights pass an outline of 0.
Style plain(const Colour& c, double outline = kOut) { return content::flat(c, outline); }

const Colour kBlood = Colour::hex(0xb3122a);
const Colour kBloodDark = Colour::hex(0x6e0717);
const Colour kWhite = Colour::hex(0xfbf8ee);
const Colour kEyeZombie = Colour::hex(0xf4f1c9);
const Colour kTeeth = Colour::hex(0xf6f0d2);
const Colour kMouth = Colour::hex(0x3a0d16);

// The point at fraction t of the way from a to b: 0 gives a, 1 gives b, and t is not clamped.
Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Point add(Point a, double dx, double dy) { return {a.x + dx, a.y + dy}; }

// Leg joint positions in the walker's own frame (y up), before the body bob is applied.
struct LegJoints {
    Point knee, ankle;
};

// Bends a leg for one moment of the walk. Angles are measured from straight down, positive
// forwards. The thigh swings as a sine, and the shin folds back while the cosine is positive,
// which is the half cycle in which the thigh moves forward. With amp 0.4 and phase 0 the thigh is
// vertical and the shin sits at -0.41; at phase 0.5 the thigh is vertical again but the shin is at
// -0.05, nearly straight, because that leg carries the weight.
LegJoints legJoints(Point hip, double phase, double thigh, double shin, double amp) {
    double a = amp * std::sin(kTau * phase);
    double bend = 0.9 * amp * std::max(0.0, std::cos(kTau * phase));
    Point knee{hip.x + thigh * std::sin(a), hip.y - thigh * std::cos(a)};
    // The small constant keeps the knee slightly bent even when the fold is zero.
    double s = a - bend - 0.05;
    Point ankle{knee.x + shin * std::sin(s), knee.y - shin * std::cos(s)};
    return {knee, ankle};
}

// Compares the text, not the pointer, so prop must point to a string and may not be null. The
// default empty string matches none of the names asked for here.
bool hasProp(const WalkerLook& look, const char* name) { return std::strcmp(look.prop, name) == 0; }

}  // namespace

// The values are given by position, so they must stay in the order in which Proportions declares
// its fields. A build without a case of its own gets the plain zombie's body.
Proportions proportionsFor(Build build) {
    switch (build) {
        case Build::fat:
            // Hips set high and long, stout legs: the belly hangs over the thighs without hiding them.
            return {{-43, 335}, 64, -52, 6, 142, 270, 92, 82, 66, 64, 25, 62, 58, 24, 0.36};
        case Build::fast:
            return {{-43, 216}, 52, -86, 40, 96, 168, 38, 30, 44, 42, 13, 46, 44, 11, 0.78};
        case Build::human:
            return {{-52, 200}, 50, -52, 0, 82, 150, 36, 30, 38, 36, 12, 40, 38, 11, 0.5};
        case Build::child:
            return {{-52, 158}, 48, -52, 0, 58, 110, 30, 26, 28, 27, 11, 32, 30, 10, 0.55};
        case Build::zombie:
        default:
            return {{-65, 195}, 54, -60, 4, 76, 146, 36, 30, 36, 34, 13, 46, 44, 12, 0.42};
    }
}

// Feet x and y are the canvas point that the walker's own frame counts from. The context pointer
// is kept for later drawing, so the context must outlive the painter.
WalkerPainter::WalkerPainter(cairo_t* cr, double feetX, double feetY, const WalkerLook& look)
    : cr_(cr), feetX_(feetX), feetY_(feetY), look_(look), p_(proportionsFor(look.build)) {}

// Turns an action into settings for the shared figure. The copy keeps the caller's action and
// disco flag but lets the frozen poses use a phase of their own, so the caller's phase matters for
// walking alone. A positive tilt leans forward, the way the walker faces, and a negative one leans
// back. The last two arguments are headless and armsUp.
void WalkerPainter::paint(const WalkerPose& pose) {
    WalkerPose walk = pose;
    switch (pose.action) {
        case Action::walk:
            paintWalking(pose, 0.0, HeadMode::normal, false, false);
            break;
        case Action::struck:
            walk.phase = 0.2;
            // Headless is true here: the body gets a neck stump, and the head is left out of this
            // picture.
            paintWalking(walk, -0.28, HeadMode::normal, true, true);
            break;
        case Action::brain:
            walk.phase = 0.2;
            paintWalking(walk, -0.22, HeadMode::brainOpen, false, true);
            break;
        case Action::eat:
            walk.phase = 0.05;
            // The overlay arm is tilted by the same 0.16, so the two values have to change
            // together or the arm will leave its shoulder.
            paintWalking(walk, 0.16, HeadMode::biting, false, true);
            break;
        case Action::eatOverlay:
            // Draws the grasping arm by itself, so that it can be laid over the caught character
            // after the eating body has been drawn.
            paintEatOverlay();
            break;
        case Action::stunned:
            walk.phase = 0.7;
            paintWalking(walk, -0.18, HeadMode::dizzy, false, false);
            break;
        case Action::fallen:
            walk.phase = 0.3;
            // -0.55 radians is about 31 degrees backwards, the strongest tilt of all the poses.
            paintWalking(walk, -0.55, HeadMode::surprised, false, true);
            break;
    }
}

// Places hip, shoulder and head, then paints in this order: trailing bandage, balloon, back arm,
// back leg, torso, front leg, long skirt, head, front arm, prop, stars. Everything is drawn under
// one tilted transform that is undone at the end.
void WalkerPainter::paintWalking(const WalkerPose& pose, double bodyTilt, HeadMode mode, bool headless,
                                 bool armsUp) {
    const Proportions& p = p_;
    const bool human = look_.build == Build::human || look_.build == Build::child;
    double phase = pose.phase;
    double amp = p.stride;
    // Poses other than walking take shorter steps, 0.7 of the stride, so a stride of 0.5 becomes
    // 0.35.
    if (pose.action != Action::walk) amp *= 0.7;

    // Body bob: lift or lower the whole figure so the lower foot touches the ground.
    Point hip0{p.bodyX, p.hipY};
    // A trial run of both legs from the unlifted hip, needed just to find the lower ankle. Half a
    // cycle between them flips the sign of the sine, so one thigh is forward while the other is
    // back.
    LegJoints front0 = legJoints(hip0, phase, p.thigh, p.shin, amp);
    LegJoints back0 = legJoints(hip0, phase + 0.5, p.thigh, p.shin, amp);
    double lowest = std::min(front0.ankle.y, back0.ankle.y);
    // Puts the lower ankle 12 above the ground line, leaving room for the shoe under it. If the
    // trial ankle came out at 8, the whole body rises by 4. Without this the feet would float or
    // sink as the knees bend.
    double bob = 12.0 - lowest;
    // Two bounces for each full cycle, one per step, up to 6 above or below the grounded height.
    if (look_.build == Build::fast) bob += 6.0 * std::sin(kTau * phase * 2.0);

    cairo_save(cr_);
    // Tilting turns the figure about its feet, as a body knocked back or lunging would.
    Point pivot = at(p.bodyX, 10);
    // Moves the pivot to the origin, rotates, then moves it back. Without the two shifts the
    // figure would swing about the canvas origin instead of its feet. The save above pairs with
    // the restore at the end of this method.
    cairo_translate(cr_, pivot.x, pivot.y);
    cairo_rotate(cr_, bodyTilt);
    cairo_translate(cr_, -pivot.x, -pivot.y);

    // The same lift goes to hip, shoulder and head, so the body moves as one piece. The legs are
    // worked out again from the lifted hip when they are painted.
    Point hip{p.bodyX, p.hipY + bob};
    Point shoulder{p.bodyX + p.lean, p.shoulderY + bob};
    Point headC{p.head.x, p.head.y + bob};

    // Arms: zombies reach forward, people swing them against the legs.
    auto armJoints = [&](bool front) {
        // Returns shoulder, elbow and hand, in that order, still in the frame with y up. The
        // callers index the result by these positions and map each point to the canvas.
        double side = front ? 1.0 : -1.0;
        Point s{shoulder.x + (front ? 6.0 : -8.0), shoulder.y - 8.0 + (front ? 0.0 : 4.0)};
        Point e, h;
        // Tested before the build, so people throw up their arms too. The lift is an angle above
        // the horizontal, and the forearm is raised 0.45 further. At 0.9 the upper arm points
        // forward and up, and the forearm at 1.35 is almost upright.
        if (armsUp) {
            double lift = front ? 0.9 : 1.2;
            if (pose.action == Action::eat) lift = front ? 0.35 : 0.55;
            // Beyond a quarter turn (about 1.57) the cosine is negative, which sends the arm
            // behind the body.
            if (pose.action == Action::fallen) lift = front ? 2.45 : 2.75;  // flung back, clear of the face
            e = {s.x + p.upperArm * std::cos(lift), s.y + p.upperArm * std::sin(lift)};
            h = {e.x + p.foreArm * std::cos(lift + 0.45), e.y + p.foreArm * std::sin(lift + 0.45)};
        } else if (human) {
            // Here angles run from straight down. The front arm is half a cycle off the front leg,
            // so it swings back as that leg goes forward.
            double swing = 0.55 * std::sin(kTau * phase + (front ? M_PI : 0.0));
            e = {s.x + p.upperArm * std::sin(swing), s.y - p.upperArm * std::cos(swing)};
            // The forearm stays 0.55 ahead of the upper arm all through the swing, so the elbow
            // bends forward and not the other way.
            double f = swing + 0.55;
            h = {e.x + p.foreArm * std::sin(f), e.y - p.foreArm * std::cos(f)};
        } else if (look_.build == Build::fast) {
            // A wider swing than a person's, carried forward by 0.3. The forearm is 1.3 radians
            // ahead of the upper arm, about 74 degrees, which gives the bent elbows of a runner.
            double swing = 0.9 * std::sin(kTau * phase + (front ? M_PI : 0.0));
            e = {s.x + p.upperArm * std::sin(swing + 0.3), s.y - p.upperArm * std::cos(swing + 0.3)};
            double f = swing + 1.6;
            h = {e.x + p.foreArm * std::sin(f), e.y - p.foreArm * std::cos(f)};
        } else {
            // The side shifts the sway by one radian each way, so the two outstretched arms do not
            // move in step.
            double sway = 0.08 * std::sin(kTau * phase + side);
            // Measured from the horizontal. The front arm stays between 0.04 and 0.20 above it,
            // and the back arm is held 0.1 higher so that both can be seen.
            double a = 0.12 + sway + (front ? 0.0 : 0.1);
            e = {s.x + p.upperArm * std::cos(a), s.y + p.upperArm * std::sin(a) - 4.0};
            double f = a - 0.1 + 0.06 * std::sin(kTau * phase);
            h = {e.x + p.foreArm * std::cos(f), e.y + p.foreArm * std::sin(f)};
        }
        return std::vector<Point>{s, e, h};
    };

    // A loose bandage streams behind the mummy, fluttering through its long walk loop.
    if (look_.costume == Costume::mummy) {
        std::vector<Point> strip;
        for (int i = 0; i <= 8; ++i) {
            double t = i / 8.0;
            // The wave grows with t, so the strip stays fixed at the shoulder and its tip moves up
            // to 14 either way. Subtracting t * 5 makes the tip lag behind the root, so the ripple
            // seems to travel. The phase enters as a whole turn, which lets the loop close without
            // a jump.
            double wave = std::sin(kTau * phase - t * 5.0) * 14.0 * t;
            strip.push_back(at(shoulder.x - 20 - t * 100, shoulder.y - 6 - t * 30 + wave));
        }
        // The dark stroke is 26 wide under one of 14, which leaves a rim of 6 along each edge. The
        // same method of two strokes is used for the cane and the hook.
        content::polyline(cr_, strip, 14 + 2 * kOut, kOutline);
        content::polyline(cr_, strip, 14, look_.skin.shade(0.1));
    }
    // Long hair and capes hang behind everything else.
    auto back = armJoints(false);
    // A fallen walker has lost the balloon, so it is left out. It is drawn before the back arm, so
    // the hand covers the end of the string.
    if (hasProp(look_, "balloon") && pose.action != Action::fallen) {
        // Held in the back hand and floating behind the head, so it never hides the face.
        Point hand = at(back[2].x, back[2].y);
        // Canvas coordinates from here on: subtracting from y moves up, so the balloon floats 168
        // above the hand and 62 behind it.
        Point balloon{hand.x - 62, hand.y - 168};
        content::polyline(cr_, {hand, {hand.x - 20, hand.y - 70}, {balloon.x + 4, balloon.y + 36}}, 2.5, kOutline);
        content::ellipse(cr_, balloon.x, balloon.y, 30, 36, shaded(look_.accent));
        content::ellipse(cr_, balloon.x - 10, balloon.y - 12, 7, 10, plain(kWhite.withAlpha(0.7), 0));
        content::polygon(cr_, {{balloon.x - 5, balloon.y + 40}, {balloon.x + 5, balloon.y + 40}, {balloon.x, balloon.y + 33}},
                         plain(look_.accent, 3));
    }
    // The back arm goes first among the limbs because the legs, torso and head must all be able to
    // cover it.
    paintArm(at(back[0].x, back[0].y), at(back[1].x, back[1].y), at(back[2].x, back[2].y), false);
    // A fat walker's legs stand apart, each clear of the other under the belly.
    const double legApart = look_.build == Build::fat ? 24.0 : 4.0;
    // Uses the same half-cycle shift and the same shortened stride as the trial run. If they
    // differed, the lift computed from it would no longer put the lower foot on the ground. The
    // sideways offset does not affect the height.
    paintLeg(at(hip.x - legApart, hip.y), phase + 0.5, false, amp);

    // Robe, dress and coat tails are drawn over the back leg, under the front one.
    paintTorso(at(hip.x, hip.y), at(shoulder.x, shoulder.y));
    paintLeg(at(hip.x + legApart, hip.y), phase, true, amp);
    // Long garments cover both legs down to the shins.
    if (look_.costume == Costume::robe || look_.costume == Costume::labCoat || look_.costume == Costume::dress) {
        Point h = at(hip.x, hip.y);
        // A dress ends at 95 percent of the thigh, while a robe or coat goes past the knee to 55
        // percent of the shin.
        double len = look_.costume == Costume::dress ? p.thigh * 0.95 : p.thigh + p.shin * 0.55;
        double w = p.hipW + (look_.costume == Costume::dress ? 16 : 10);
        Colour c = look_.costume == Costume::labCoat ? Colour::hex(0xf2f4f7) : look_.shirt;
        if (look_.costume == Costume::dress) c = look_.shirt;
        double sw = std::sin(kTau * phase) * 6.0;
        // Starts 10 above the hip so that it overlaps the torso and leaves no gap. The hem shifts
        // by up to 6 with the step while the waist stays still, and its middle point hangs 5 lower
        // and moves half as far, which rounds the edge.
        std::vector<Point> skirt{{h.x - p.hipW + 2, h.y - 10}, {h.x + p.hipW - 2, h.y - 10},
                                 {h.x + w + sw, h.y + len}, {h.x + sw * 0.5, h.y + len + 5}, {h.x - w + sw, h.y + len}};
        content::polygon(cr_, skirt, shaded(c));
        if (look_.costume == Costume::robe)
            content::line(cr_, {h.x - w + sw + 4, h.y + len - 6}, {h.x + w + sw - 4, h.y + len - 6}, 7, look_.accent2);
        if (look_.costume == Costume::dress)
            for (int i = 0; i < 3; ++i)
                content::circle(cr_, h.x - 12 + i * 12 + sw * 0.5, h.y + len * 0.55, 4, plain(kWhite, 0));
    }

    // Head, unless it has just flown off.
    Point neck = at((shoulder.x + headC.x) * 0.5, shoulder.y + 4);
    // The stump replaces both neck and head. Otherwise the neck is drawn before the head so that
    // the head covers its upper end.
    if (headless) {
        paintNeckStump(neck, p.headR * 0.42);
    } else {
        if (look_.costume != Costume::mummy && look_.face != Face::pumpkin)
            content::capsule(cr_, neck, at(headC.x, headC.y - p.headR * 0.6), p.headR * 0.26, plain(look_.skin));
        if (look_.face == Face::pumpkin)
            content::capsule(cr_, neck, at(headC.x, headC.y - p.headR * 0.6), p.headR * 0.2,
                             plain(Colour::hex(0x5d7a2c)));
        // The last argument is false because the neck has just been drawn here. Passing true would
        // add the torn neck of a head drawn without a body.
        paintHead(cr_, at(headC.x, headC.y), p.headR, look_, mode, pose.disco, false);
    }

    auto front = armJoints(true);
    // Drawn after the head, so a raised or reaching front arm passes before the face. The prop
    // follows and lies over the hand that holds it.
    paintArm(at(front[0].x, front[0].y), at(front[1].x, front[1].y), at(front[2].x, front[2].y), true);
    // A toppled innocent lets go of the cane.
    if (!(pose.action == Action::fallen && hasProp(look_, "cane")))
        paintProp(at(front[2].x, front[2].y), at(front[0].x, front[0].y));

    if (mode == HeadMode::dizzy) {
        // Little stars turning over a stunned head.
        Point c = at(headC.x, headC.y + p.headR * 1.25);
        for (int i = 0; i < 3; ++i) {
            // Spreads the three stars a third of a turn apart on a flattened ring, 0.9 of a head
            // radius wide and 0.3 high to each side, so they seem to circle the head.
            double a = kTau * i / 3.0 + 0.4;
            Point s{c.x + std::cos(a) * p.headR * 0.9, c.y + std::sin(a) * p.headR * 0.3};
            std::vector<Point> star;
            for (int k = 0; k < 10; ++k) {
                // Ten corners alternate between a long and a short radius to give five points. The
                // quarter turn subtracted in the angle puts the first tip straight up, as y points
                // down.
                double r = (k % 2 == 0) ? 13.0 : 5.5;
                double t = kTau * k / 10.0 - M_PI / 2;
                star.push_back({s.x + r * std::cos(t), s.y + r * std::sin(t)});
            }
            content::polygon(cr_, star, plain(Colour::hex(0xffe14d), 3.5));
        }
    }
    cairo_restore(cr_);
}

// Takes the hip as a canvas point, unlike the shoulder and hand lists, which start in the walker's
// frame. The first step turns it back to y up so that the joint calculation matches the one used
// for the lift.
void WalkerPainter::paintLeg(Point hip, double phase, bool front, double amp) {
    // Joints are computed in the y-up frame, then mapped to the canvas.
    Point hipLocal{hip.x - feetX_, feetY_ - hip.y};
    LegJoints j = legJoints(hipLocal, phase, p_.thigh, p_.shin, amp);
    Point knee = at(j.knee.x, j.knee.y);
    Point ankle = at(j.ankle.x, j.ankle.y);
    Colour trousers = look_.pants;
    Colour lower = look_.pants;
    // Costumes whose lower leg differs from the thigh. The robe is in the list but gets its
    // trouser colour back straight after, and the mummy then overrides both parts with its skin
    // colour.
    bool bareShins = look_.costume == Costume::dress || look_.costume == Costume::jersey ||
                     look_.costume == Costume::jogger || look_.costume == Costume::robe;
    if (bareShins) lower = look_.skin;
    if (look_.costume == Costume::robe) lower = look_.pants;
    if (look_.costume == Costume::mummy) trousers = lower = look_.skin;
    // The back leg gets another shade of the same colour so that the two legs can be told apart
    // when they cross.
    Colour shade = front ? trousers : trousers.shade(0.12);
    Colour shadeLow = front ? lower : lower.shade(0.12);
    double r = p_.legR;
    // The shin goes first and the thigh overlaps it at the knee. Both use 0.95 of the radius
    // there, so the joint shows no step; keep the two factors equal.
    content::taper(cr_, knee, ankle, r * 0.95, r * 0.85, shaded(shadeLow));
    content::taper(cr_, hip, knee, r * 1.15, r * 0.95, shaded(shade));
    if (look_.costume == Costume::mummy) {
        // Bandage wraps across the limb.
        for (double t : {0.3, 0.65}) {
            Point a = lerp(hip, knee, t), b = lerp(knee, ankle, t);
            content::line(cr_, add(a, -r, -3), add(a, r, 3), 2.5, Colour::hex(0xa89a7a));
            content::line(cr_, add(b, -r, -3), add(b, r, 3), 2.5, Colour::hex(0xa89a7a));
        }
    }
    if (look_.costume == Costume::tracksuit || look_.costume == Costume::jogger) {
        content::line(cr_, add(hip, 0, 4), add(knee, 0, 0), 4, look_.accent2);
    }
    if (look_.costume == Costume::clown) content::circle(cr_, lerp(hip, knee, 0.5).x, lerp(hip, knee, 0.5).y, 5,
                                                         plain(look_.accent2, 0));
    if (look_.costume == Costume::scarecrow) {
        // Straw sticking out of the trouser ends.
        for (int k = -1; k <= 1; ++k)
            content::line(cr_, add(ankle, k * 5, -4), add(ankle, k * 9 - 2, 8), 3, Colour::hex(0xe8c45a));
    }
    // Shoe pointing the way he walks.
    double shoeLen = r * 2.3;
    // Clown shoes are longer at the toe only. The heel starts 0.9 r behind the ankle in either
    // case, so a normal shoe reaches 1.4 r ahead of it and the clown's 2.7 r.
    if (look_.costume == Costume::clown) shoeLen = r * 3.6;
    Colour shoe = look_.shoes;
    if (look_.costume == Costume::mummy) shoe = look_.skin;
    // The sole lies 0.7 r below the ankle. For r = 10 the shoe runs from 9 behind to 14 ahead and
    // ends 7 lower, which is what the 12 left under the ankle by the lift is for.
    content::drawShape(cr_, shaded(front ? shoe : shoe.shade(0.12)), [&](cairo_t* c) {
        content::pathRoundedRect(c, ankle.x - r * 0.9, ankle.y - r * 0.55, shoeLen, r * 1.25, r * 0.6);
    });
    if (look_.costume == Costume::jersey)
        content::line(cr_, {ankle.x - r * 0.6, ankle.y - r * 0.2}, {ankle.x + shoeLen - r * 1.4, ankle.y - r * 0.2}, 3,
                      look_.accent);
}

// Works in canvas points for both arms. The costume first settles a sleeve colour, then decides
// how far the sleeve reaches: not at all, to the elbow, or to the wrist.
void WalkerPainter::paintArm(Point shoulder, Point elbow, Point hand, bool front) {
    Colour sleeve = look_.shirt;
    bool bare = look_.costume == Costume::tankTop || look_.costume == Costume::jersey ||
                look_.costume == Costume::dress;
    if (look_.costume == Costume::labCoat) sleeve = Colour::hex(0xf2f4f7);
    // These costumes are worn over a shirt, so their sleeves take the accent colour instead of the
    // shirt's.
    if (look_.costume == Costume::suit || look_.costume == Costume::cardigan) sleeve = look_.accent;
    if (look_.costume == Costume::mummy) sleeve = look_.skin;
    Colour upper = bare ? look_.skin : sleeve;
    bool longSleeve = look_.costume == Costume::labCoat || look_.costume == Costume::robe ||
                      look_.costume == Costume::tracksuit || look_.costume == Costume::suit ||
                      look_.costume == Costume::clown || look_.costume == Costume::scarecrow ||
                      look_.costume == Costume::mummy || look_.costume == Costume::cardigan;
    // A costume in neither list ends up with short sleeves: the upper arm in the sleeve colour and
    // the forearm in skin. A new costume with long sleeves has to be added to the list above.
    Colour lower = longSleeve ? sleeve : look_.skin;
    if (!front) {
        upper = upper.shade(0.12);
        lower = lower.shade(0.12);
    }
    double r = p_.armR;
    // Forearm first, then the upper arm over it, so the edge of a short sleeve lies on top of the
    // skin at the elbow.
    content::taper(cr_, elbow, hand, r * 0.95, r * 0.8, shaded(lower));
    content::taper(cr_, shoulder, elbow, r * 1.15, r * 0.95, shaded(upper));
    if (look_.costume == Costume::robe) {
        // Wide sleeve cuffs of the robe.
        Point cuff = lerp(elbow, hand, 0.75);
        content::circle(cr_, cuff.x, cuff.y, r * 1.35, shaded(front ? sleeve : sleeve.shade(0.12)));
    }
    if (look_.costume == Costume::tracksuit)
        content::line(cr_, lerp(shoulder, elbow, 0.1), lerp(elbow, hand, 0.7), 3.5, look_.accent2);
    if (look_.costume == Costume::mummy)
        for (double t : {0.35, 0.7}) {
            Point a = lerp(shoulder, elbow, t), b = lerp(elbow, hand, t);
            content::line(cr_, add(a, -3, -r), add(a, 3, r), 2.5, Colour::hex(0xa89a7a));
            content::line(cr_, add(b, -3, -r), add(b, 3, r), 2.5, Colour::hex(0xa89a7a));
        }
    if (look_.costume == Costume::scarecrow)
        for (int k = -1; k <= 1; ++k)
            content::line(cr_, add(hand, -4, k * 5), add(hand, 8, k * 9), 3, Colour::hex(0xe8c45a));
    // Hand with a hint of fingers; the hook replaces the front hand of the pirate.
    Colour skin = front ? look_.skin : look_.skin.shade(0.12);
    // The hook takes the place of the hand, so the early return skips the palm and fingers. The
    // back arm keeps its ordinary hand.
    if (front && hasProp(look_, "hook")) {
        content::arc(cr_, hand.x + 8, hand.y - 6, 9, -0.3, M_PI + 0.2, 5 + 4, kOutline);
        content::arc(cr_, hand.x + 8, hand.y - 6, 9, -0.3, M_PI + 0.2, 5, Colour::hex(0xd9dde3));
        content::circle(cr_, hand.x, hand.y, r * 0.9, shaded(Colour::hex(0x6b4a2e)));
        return;
    }
    double hr = r * 1.05;
    content::circle(cr_, hand.x, hand.y, hr, shaded(skin));
    // People keep a plain round hand; the zombie builds get three stubby fingers.
    if (look_.build != Build::human && look_.build != Build::child) {
        double dx = hand.x - elbow.x, dy = hand.y - elbow.y;
        double len = std::hypot(dx, dy);
        // With elbow and hand at the same point there is no direction to extend the fingers in,
        // and the division would break down, so they are left out.
        if (len > 1e-3) {
            dx /= len;
            dy /= len;
            for (int k = -1; k <= 1; ++k) {
                // (dx, dy) is the forearm's direction with length 1 and (-dy, dx) is at right
                // angles to it. For an arm pointing right, the fingers sit 1.1 hand radii ahead,
                // at -0.55, 0 and 0.55 radii across.
                Point f{hand.x + dx * hr * 1.1 - dy * k * hr * 0.55, hand.y + dy * hr * 1.1 + dx * k * hr * 0.55};
                content::circle(cr_, f.x, f.y, hr * 0.36, plain(skin, 3.5));
            }
        }
    }
}

// Paints the trunk between two canvas points. The fat build has its own outline and belly and
// leaves early; the other builds draw a common outline and then the costume's details, clipped to
// it.
void WalkerPainter::paintTorso(Point hip, Point shoulder) {
    const Proportions& p = p_;
    double sw = p.torsoW, hw = p.hipW;
    Colour shirt = look_.shirt;
    // The body shape is the shirt worn under the coat; the white fronts are laid over it later.
    if (look_.costume == Costume::labCoat) shirt = look_.accent;
    std::vector<Point> body;
    if (look_.build == Build::fat) {
        body = {{hip.x - hw + 6, hip.y + 4},
                {hip.x - hw - 14, hip.y - 70},
                {shoulder.x - sw * 0.85, shoulder.y + 34},
                {shoulder.x - sw * 0.35, shoulder.y - 6},
                {shoulder.x + sw * 0.45, shoulder.y - 4},
                {shoulder.x + sw * 0.9, shoulder.y + 36},
                {hip.x + hw + 30, hip.y - 90},
                {hip.x + hw, hip.y + 2}};
    } else {
        body = {{hip.x - hw, hip.y + 4},
                {shoulder.x - sw, shoulder.y + 14},
                {shoulder.x - sw * 0.4, shoulder.y - 2},
                {shoulder.x + sw * 0.5, shoulder.y - 2},
                {shoulder.x + sw, shoulder.y + 14},
                {hip.x + hw, hip.y + 4}};
    }
    // Trousers top / belt area first so the shirt hangs over it.
    if (look_.costume != Costume::robe && look_.costume != Costume::dress && look_.costume != Costume::mummy) {
        Colour belt = look_.costume == Costume::overalls ? look_.pants : look_.pants;
        content::roundedRect(cr_, hip.x - hw, hip.y - 14, hw * 2, 30, 10, shaded(belt));
    }
    content::smoothShape(cr_, body, shaded(shirt));
    if (look_.build == Build::fat) {
        // The belly pushes forward out of the tank top, its underside just above the hips.
        double bx = hip.x + 40, by = hip.y - 62, rx = 100, ry = 78;
        content::ellipse(cr_, bx, by, rx, ry, shaded(look_.skin));
        // The shirt is painted over the belly but clipped to it, so the cloth follows its curve.
        // Its lower edge lies 20 to 44 below the centre while the belly reaches down 78, which
        // leaves a strip of bare skin with the navel at 58.
        cairo_save(cr_);
        cairo_new_path(cr_);
        content::pathEllipse(cr_, bx, by, rx, ry);
        cairo_clip(cr_);
        content::drawShape(cr_, shaded(shirt), [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, bx - 130, by - 140);
            cairo_line_to(c, bx + 130, by - 140);
            cairo_line_to(c, bx + 130, by + 20);
            cairo_curve_to(c, bx + 60, by + 44, bx - 40, by + 30, bx - 130, by + 40);
            cairo_close_path(c);
        });
        content::ellipse(cr_, bx + 40, by + 58, 8, 5, plain(look_.skin.shade(0.4), 0));
        content::ellipse(cr_, bx - 20, by - 30, 26, 18, plain(Colour::hex(0xc9b47a), 0));
        content::ellipse(cr_, bx + 40, by - 60, 16, 12, plain(kBlood.withAlpha(0.75), 0));
        cairo_restore(cr_);
        // Strokes the belly's edge again, because the clipped shirt has just covered the inner
        // half of the outline. The clip has to be gone by now or the outer half would be cut off.
        cairo_new_path(cr_);
        content::pathEllipse(cr_, bx, by, rx, ry);
        content::setColour(cr_, kOutline);
        cairo_set_line_width(cr_, kOut);
        cairo_stroke(cr_);
        // Suspenders over the top of the belly.
        content::line(cr_, {shoulder.x - sw * 0.45, shoulder.y + 6}, {bx - 40, by + 10}, 9, look_.accent);
        content::line(cr_, {shoulder.x + sw * 0.35, shoulder.y + 6}, {bx + 50, by + 6}, 9, look_.accent);
        // The fat build does not reach the costume details below, so a different costume on it
        // would change the limbs and skirt but not the front of the trunk. The saved state is
        // already restored at this point.
        return;
    }

    cairo_save(cr_);
    cairo_new_path(cr_);
    content::pathSmooth(cr_, body);
    // From here on, drawing is confined to the trunk, which is why the stripes and coat fronts
    // below can run far past its edges.
    cairo_clip(cr_);
    double midX = (hip.x + shoulder.x) * 0.5;
    double top = shoulder.y, bottom = hip.y;
    // A horizontal band centred on y. It is 400 wide, more than the trunk, and relies on the clip
    // to trim it to shape.
    auto stripe = [&](double y, double w, const Colour& c) {
        cairo_rectangle(cr_, midX - 200, y - w / 2, 400, w);
        content::setColour(cr_, c);
        cairo_fill(cr_);
    };
    switch (look_.costume) {
        case Costume::shirtTie: {
            // Tie down the front, a rip and a blood stain.
            Point k{shoulder.x + sw * 0.35, top + 6};
            content::polygon(cr_, {{k.x - 7, k.y}, {k.x + 7, k.y}, {k.x + 4, k.y + 10}, {k.x + 9, bottom - 26},
                                   {k.x, bottom - 14}, {k.x - 9, bottom - 26}, {k.x - 4, k.y + 10}},
                             plain(look_.accent, 4));
            content::ellipse(cr_, midX - 14, bottom - 28, 13, 9, plain(kBlood.withAlpha(0.85), 0));
            break;
        }
        case Costume::tshirt:
        case Costume::casual:
            content::ellipse(cr_, midX - 10, (top + bottom) * 0.5, 10, 7, plain(look_.skin, 3));
            // The two costumes share the patch above and differ here: the t-shirt gets a stain,
            // the casual top a round badge in the accent colour.
            if (look_.costume == Costume::tshirt)
                content::ellipse(cr_, midX + 14, bottom - 18, 11, 8, plain(kBlood.withAlpha(0.8), 0));
            else
                content::circle(cr_, midX + 6, (top + bottom) * 0.5 - 4, 11, plain(look_.accent, 3));
            break;
        case Costume::sailor:
            // The number of stripes follows the height of the trunk. At 60 tall they fall at 22,
            // 40 and 58 below the shoulder line.
            for (double y = top + 22; y < bottom; y += 18) stripe(y, 8, look_.accent);
            content::polygon(cr_, {{shoulder.x - sw * 0.3, top}, {shoulder.x + sw * 0.7, top}, {shoulder.x + sw * 0.2, top + 28}},
                             plain(Colour::hex(0xd23a3a), 4));
            break;
        case Costume::tankTop:
            content::line(cr_, {midX - hw * 0.6, bottom}, {shoulder.x - sw * 0.5, top}, 7, look_.accent);
            content::line(cr_, {midX + hw * 0.6, bottom}, {shoulder.x + sw * 0.5, top}, 7, look_.accent);
            content::ellipse(cr_, midX + 30, (top + bottom) * 0.5 + 30, 26, 18, plain(Colour::hex(0xc9b47a), 0));
            content::ellipse(cr_, midX - 40, (top + bottom) * 0.5 - 20, 14, 10, plain(kBlood.withAlpha(0.7), 0));
            break;
        case Costume::tracksuit:
        case Costume::jogger:
            content::line(cr_, {shoulder.x + sw * 0.2, top}, {hip.x + hw * 0.3, bottom}, 4, look_.accent2);
            stripe(top + 8, 6, look_.accent2);
            break;
        case Costume::mummy:
            for (double y = top + 8; y < bottom; y += 13)
                content::line(cr_, {midX - 60, y + 6}, {midX + 60, y - 6}, 2.5, Colour::hex(0xa89a7a));
            break;
        case Costume::robe:
            content::line(cr_, {shoulder.x + sw * 0.1, top}, {hip.x + hw * 0.1, bottom}, 6, look_.accent2);
            stripe(bottom - 16, 9, look_.accent);
            break;
        case Costume::jersey: {
            stripe(top + 4, 8, look_.accent);
            // Drops the clip so that the number and its outline are not cut at the edge of the
            // shirt. The save that follows gives the shared restore after the switch something to
            // undo; without it, that call would pop the tilt set up by the walking routine.
            cairo_restore(cr_);
            cairo_save(cr_);
            std::string n = std::to_string(look_.number);
            content::text(cr_, n, midX + 2, (top + bottom) * 0.5 + 13, 34, look_.accent2, content::Align::centre, true,
                          4);
            break;
        }
        case Costume::labCoat:
            // Open white coat over a coloured shirt: two coat fronts and a pocket with pens.
            content::polygon(cr_, {{midX - 80, top - 10}, {shoulder.x - sw * 0.1, top - 10}, {hip.x - 4, bottom + 10},
                                   {midX - 80, bottom + 10}},
                             plain(Colour::hex(0xf2f4f7), 5));
            // The gap between the two fronts is where the coloured shirt shows. Both shapes run 10
            // past the trunk at top and bottom and are cut by the clip, so no outline appears at
            // those ends.
            content::polygon(cr_, {{shoulder.x + sw * 0.55, top - 10}, {midX + 80, top - 10}, {midX + 80, bottom + 10},
                                   {hip.x + hw * 0.55, bottom + 10}},
                             plain(Colour::hex(0xf2f4f7), 5));
            content::line(cr_, {midX - 20, top + 22}, {midX - 20, top + 34}, 4, Colour::hex(0x2f6fd8));
            content::line(cr_, {midX - 14, top + 22}, {midX - 14, top + 34}, 4, Colour::hex(0xd23a3a));
            content::ellipse(cr_, midX + 20, bottom - 20, 9, 7, plain(Colour::hex(0x5bd35b).withAlpha(0.8), 0));
            break;
        case Costume::clown:
            for (int i = 0; i < 6; ++i) {
                // Two rows of three dots, the second row moved 12 sideways. Dot 4, for example,
                // lands 10 right of the middle and 56 below the shoulder line.
                double x = midX - 30 + (i % 3) * 28 + (i / 3) * 12;
                double y = top + 22 + (i / 3) * 34;
                content::circle(cr_, x, y, 7, plain(look_.accent2, 0));
            }
            break;
        case Costume::scarecrow:
            // Vertical lines crossed by horizontal bands make the check. Both are partly
            // transparent, so the shirt colour shows through and the crossings look stronger.
            for (double x = midX - 60; x < midX + 60; x += 16)
                content::line(cr_, {x, top - 10}, {x, bottom + 10}, 4, look_.accent.withAlpha(0.7));
            for (double y = top + 10; y < bottom; y += 16) stripe(y, 4, look_.accent.withAlpha(0.7));
            content::roundedRect(cr_, midX + 4, top + 26, 18, 18, 3, plain(look_.accent2, 3));
            stripe(bottom - 8, 6, Colour::hex(0xc8a25a));
            break;
        case Costume::suit:
            content::polygon(cr_, {{shoulder.x - 4, top - 4}, {shoulder.x + sw * 0.7, top - 4}, {midX + 6, bottom}},
                             plain(kWhite, 3));
            content::polygon(cr_, {{shoulder.x + sw * 0.15, top}, {shoulder.x + sw * 0.42, top}, {midX + 6, bottom - 20}},
                             plain(Colour::hex(0xd23a3a), 3));
            break;
        case Costume::overalls:
            // The bib starts just above the middle of the trunk and runs 14 past the hip line,
            // where the clip cuts it so that it meets the trousers.
            content::roundedRect(cr_, midX - 22, (top + bottom) * 0.5 - 6, 44, bottom - (top + bottom) * 0.5 + 20, 6,
                                 plain(look_.pants, 4));
            content::line(cr_, {midX - 18, top}, {midX - 16, (top + bottom) * 0.5}, 6, look_.pants);
            content::line(cr_, {midX + 18, top}, {midX + 16, (top + bottom) * 0.5}, 6, look_.pants);
            break;
        case Costume::cardigan:
            // Covers the rear part of the trunk up to near the middle, which leaves the shirt
            // visible at the front. The buttons follow its front edge.
            content::polygon(cr_, {{midX - 60, top - 10}, {shoulder.x - 2, top - 10}, {hip.x - 2, bottom + 10},
                                   {midX - 60, bottom + 10}},
                             plain(look_.accent, 4));
            for (int i = 0; i < 3; ++i) content::circle(cr_, hip.x - 8, top + 16 + i * 18, 3.5, plain(kWhite, 0));
            break;
        case Costume::dress:
            stripe(bottom - 8, 8, look_.accent);
            break;
    }
    // Ends the clip. The collar and the tear come after it because the collar reaches outside the
    // trunk's outline.
    cairo_restore(cr_);

    if (look_.costume == Costume::clown) {
        // Ruffled collar.
        for (int i = -2; i <= 2; ++i)
            content::circle(cr_, shoulder.x + i * 12 + 4, shoulder.y + 2 - std::abs(i) * 1.5, 10,
                            shaded(i % 2 == 0 ? kWhite : look_.accent2));
    }
    if (look_.costume == Costume::sailor || look_.costume == Costume::scarecrow) {
        // A patch or tear: the rough life of a sailor.
        content::line(cr_, {hip.x + 8, hip.y - 12}, {hip.x + 18, hip.y - 24}, 3, kOutline);
    }
}

// Draws what the front hand holds, in canvas coordinates. A name without a branch here draws
// nothing: the balloon belongs to the walking routine and the hook to the arm.
void WalkerPainter::paintProp(Point hand, Point shoulder) {
    (void)shoulder;
    if (hasProp(look_, "briefcase")) {
        content::roundedRect(cr_, hand.x - 26, hand.y + 4, 52, 38, 5, shaded(Colour::hex(0x7a4a2a)));
        content::roundedRect(cr_, hand.x - 9, hand.y - 4, 18, 10, 3, plain(Colour::hex(0x3a2a26), 4));
        content::line(cr_, {hand.x - 26, hand.y + 20}, {hand.x + 26, hand.y + 20}, 3, Colour::hex(0xf2c84b));
    } else if (hasProp(look_, "cane")) {
        // The cane reaches down to the ground, not through it.
        Point tip{hand.x + 14, feetY_ - 8};
        // The tip is tied to the ground height and not to the hand, so the cane's length adapts as
        // the hand moves up and down with the step.
        content::line(cr_, {hand.x + 2, hand.y}, tip, 9 + 8, kOutline);
        content::line(cr_, {hand.x + 2, hand.y}, tip, 9, Colour::hex(0x8a5a32));
        content::arc(cr_, hand.x - 8, hand.y - 2, 10, M_PI, kTau, 9 + 8, kOutline);
        content::arc(cr_, hand.x - 8, hand.y - 2, 10, M_PI, kTau, 9, Colour::hex(0x8a5a32));
    } else if (hasProp(look_, "phone")) {
        content::roundedRect(cr_, hand.x - 8, hand.y - 22, 16, 28, 4, shaded(Colour::hex(0x2b2d42)));
        content::roundedRect(cr_, hand.x - 5, hand.y - 19, 10, 18, 2, plain(Colour::hex(0x7fd8ff), 0));
    } else if (hasProp(look_, "tube")) {
        // The glass is partly transparent and stands mostly above the hand; the green filling
        // takes up its lower part.
        content::drawShape(cr_, plain(Colour::hex(0xdff6ff).withAlpha(0.9), 4), [&](cairo_t* c) {
            content::pathRoundedRect(c, hand.x - 7, hand.y - 38, 14, 44, 7);
        });
        content::roundedRect(cr_, hand.x - 5, hand.y - 16, 10, 20, 5, plain(Colour::hex(0x5bd35b), 0));
    } else if (hasProp(look_, "ball")) {
        // The ball's centre is 18 ahead of the hand and its radius is 22, so it overlaps the hand
        // by 4 and looks held.
        content::circle(cr_, hand.x + 18, hand.y - 8, 22, shaded(Colour::hex(0xf08a24)));
        content::arc(cr_, hand.x + 18, hand.y - 8, 22, -1.2, 1.2, 3, kOutline);
        content::line(cr_, {hand.x - 4, hand.y - 8}, {hand.x + 40, hand.y - 8}, 3, kOutline);
    } else if (hasProp(look_, "talisman")) {
        // handled on the face
    }
}

// Layers skin, blood, a dark hollow and a pale bone, each smaller than the one below it. All sizes
// and the places of the drops scale with r, so the stump fits every build. Subtracting from y puts
// the drops above the neck.
void WalkerPainter::paintNeckStump(Point neck, double r) {
    content::capsule(cr_, {neck.x, neck.y + 6}, {neck.x - 2, neck.y - 10}, r, plain(look_.skin));
    content::ellipse(cr_, neck.x - 2, neck.y - 12, r * 1.05, r * 0.5, plain(kBlood, 4));
    content::ellipse(cr_, neck.x - 2, neck.y - 12, r * 0.5, r * 0.22, plain(kBloodDark, 0));
    content::circle(cr_, neck.x - 2, neck.y - 13, r * 0.22, plain(kWhite, 2.5));
    // A few flying drops sell the hit.
    content::circle(cr_, neck.x - r * 1.6, neck.y - r * 2.2, r * 0.35, plain(kBlood, 3));
    content::circle(cr_, neck.x + r * 0.8, neck.y - r * 2.8, r * 0.25, plain(kBlood, 3));
    content::circle(cr_, neck.x - r * 0.4, neck.y - r * 3.3, r * 0.18, plain(kBlood, 3));
}

// Uses the same pivot and tilt as the eating pose, so the arm lines up with a body drawn at the
// same feet position. The arm is given explicit joints, longer than normal, to reach round the
// victim.
void WalkerPainter::paintEatOverlay() {
    // The front arm wrapped round the caught character, drawn over him.
    const Proportions& p = p_;
    double bob = 0;
    Point s = at(p.bodyX + p.lean + 30, p.shoulderY - 14 + bob);
    Point e = at(p.bodyX + p.lean + 30 + p.upperArm * 1.25, p.shoulderY - 24);
    Point h = at(p.bodyX + p.lean + 30 + p.upperArm * 1.2 + p.foreArm * 0.7, p.shoulderY + 14);
    cairo_save(cr_);
    Point pivot = at(p.bodyX, 10);
    cairo_translate(cr_, pivot.x, pivot.y);
    cairo_rotate(cr_, 0.16);
    cairo_translate(cr_, -pivot.x, -pivot.y);
    // Painted as the front arm so that it gets the front colours and sleeve. The claws come
    // afterwards and lie on top of the hand.
    paintArm(s, e, h, true);
    // Three claws grabbing.
    for (int k = 0; k < 3; ++k)
        content::line(cr_, {h.x - 6 + k * 7, h.y - 4}, {h.x - 10 + k * 8, h.y + 16}, 5, look_.skin.shade(0.3));
    cairo_restore(cr_);
}

// Paints a complete head around centre c, working from the context and look passed in rather than
// from a painter's members. The layers are neck, hair behind, head shape, eyes, nose, mouth,
// scars, front hair, glasses, open skull and disco shades. A pumpkin is finished early and skips
// all the later layers.
void WalkerPainter::paintHead(cairo_t* cr, Point c, double r, const WalkerLook& look, HeadMode mode, bool disco,
                              bool neckStump) {
    const Colour skin = look.skin;
    // Turns face coordinates, in head radii with y up, into canvas points. With r = 50, P(0.18,
    // 0.18) lies 9 to the right of the centre and 9 above it. Features placed this way grow with
    // the head.
    auto P = [&](double fx, double fy) { return Point{c.x + fx * r, c.y - fy * r}; };  // y up, in head radii

    // For a head shown without its body: a short piece of neck with a bloody end, drawn first so
    // that the head covers its top.
    if (neckStump) {
        Point n = P(-0.05, -0.95);
        Colour neckColour = look.face == Face::pumpkin ? Colour::hex(0x5d7a2c) : skin;
        content::capsule(cr, n, P(-0.05, -0.4), r * 0.28, plain(neckColour));
        content::ellipse(cr, n.x, n.y + r * 0.06, r * 0.3, r * 0.13, plain(kBlood, 4));
        content::circle(cr, n.x + r * 0.25, n.y + r * 0.25, r * 0.08, plain(kBlood, 3));
    }

    // Long hair hangs behind the head.
    if (look.hair == Hair::longHair || look.hair == Hair::ponytail || look.hair == Hair::rainbowWig) {
        if (look.hair == Hair::longHair)
            content::smoothShape(cr, {P(-0.95, 0.5), P(-1.1, -0.5), P(-0.7, -1.05), P(-0.1, -0.6), P(0.2, 0.7)},
                                 shaded(look.hairColour));
        else if (look.hair == Hair::ponytail)
            content::smoothShape(cr, {P(-0.85, 0.55), P(-1.55, 0.2), P(-1.65, -0.6), P(-1.2, -0.35), P(-0.7, 0.1)},
                                 shaded(look.hairColour));
        else
            for (int i = 0; i < 7; ++i) {
                // Places seven curls on an arch from the back of the head over the crown to the
                // front. The five colours repeat, so curls 5 and 6 use the first two again.
                double a = M_PI * (0.15 + i * 0.12);
                Colour cc = std::vector<Colour>{Colour::hex(0xff4d6d), Colour::hex(0xffa63d), Colour::hex(0xffe14d),
                                                Colour::hex(0x5bd35b), Colour::hex(0x4da6ff)}[i % 5];
                content::circle(cr, c.x - std::cos(a) * r * 0.95, c.y - std::sin(a) * r * 0.75, r * 0.42, shaded(cc));
            }
    }
    // Both bunches sit left of the centre because the head is turned to the right. The fringe that
    // goes with them is added after the face.
    if (look.hair == Hair::pigtails) {
        content::circle(cr, P(-0.95, 0.1).x, P(-0.95, 0.1).y, r * 0.38, shaded(look.hairColour));
        content::circle(cr, P(-0.6, -0.55).x, P(-0.6, -0.55).y, r * 0.34, shaded(look.hairColour));
    }
    if (look.hair == Hair::bun) {
        content::circle(cr, P(-0.55, 0.95).x, P(-0.55, 0.95).y, r * 0.36, shaded(look.hairColour));
    }

    // The head itself.
    if (look.face == Face::pumpkin) {
        Colour orange = Colour::hex(0xf07a1a);
        // The side lobes are drawn before the middle one, which overlaps them to form the ribs of
        // the pumpkin.
        for (double dx : {-0.55, 0.55})
            content::ellipse(cr, c.x + dx * r, c.y, r * 0.62, r * 0.92, shaded(orange.shade(0.08)));
        content::ellipse(cr, c.x, c.y, r * 0.68, r * 0.98, shaded(orange));
        content::capsule(cr, P(0.05, 0.95), P(0.2, 1.25), r * 0.11, plain(Colour::hex(0x5d7a2c)));
        // A pumpkin returns before the party shades are drawn, so the changed glow in eyes and
        // mouth is its sign of disco.
        Colour glow = disco ? Colour::hex(0x60ffef) : Colour::hex(0xffe14d);
        content::polygon(cr, {P(0.0, 0.35), P(0.35, 0.35), P(0.18, 0.05)}, plain(glow, 5));
        content::polygon(cr, {P(0.5, 0.35), P(0.85, 0.3), P(0.65, 0.02)}, plain(glow, 5));
        // Has its own opened top for the same reason: the general one further down is not reached.
        // The other head modes leave the pumpkin's face unchanged.
        if (mode == HeadMode::brainOpen) {
            content::ellipse(cr, c.x + 0.1 * r, c.y - 0.75 * r, r * 0.6, r * 0.2, plain(Colour::hex(0x8a3d06), 5));
        }
        std::vector<Point> mouth{P(-0.15, -0.25), P(0.1, -0.2), P(0.2, -0.32), P(0.35, -0.2), P(0.5, -0.32),
                                 P(0.65, -0.2), P(0.9, -0.22), P(0.7, -0.6), P(0.1, -0.62)};
        content::polygon(cr, mouth, plain(glow, 5));
        return;
    }

    Colour headColour = skin;
    // White face paint covers the head shape, while the ear and neck keep the skin colour.
    if (look.face == Face::clown) headColour = Colour::hex(0xf4f1ec);
    // Ear at the back of the head.
    content::ellipse(cr, P(-0.58, -0.05).x, P(-0.58, -0.05).y, r * 0.2, r * 0.27, shaded(skin.shade(0.05)));
    // This contour of eight points appears again as the clip for the mummy's wraps and for the
    // opened skull. Change all three together, or those layers will no longer fit the head.
    content::drawShape(cr, shaded(headColour), [&](cairo_t* cc) {
        content::pathSmooth(cc, {P(-0.98, 0.15), P(-0.7, 0.85), P(0.1, 1.0), P(0.85, 0.7), P(1.02, 0.05),
                                 P(0.85, -0.62), P(0.2, -0.95), P(-0.6, -0.8)});
    });
    // Drawn after the head shape, so the skin-coloured ear stays visible against the white paint.
    if (look.face == Face::clown)
        content::ellipse(cr, P(-0.58, -0.05).x, P(-0.58, -0.05).y, r * 0.14, r * 0.2, plain(skin, 3));

    // True for the clown and the mummy as well: everything but a human face takes the zombie path
    // below.
    const bool zombie = look.face != Face::human;
    // Eyes: a big one and a small one, the zombie's never quite agree.
    Point eyeA = P(0.18, 0.18), eyeB = P(0.68, 0.14);
    double ra = zombie ? 0.3 : 0.2, rb = zombie ? 0.22 : 0.18;
    // Tested before the head mode, so a mummy keeps its glowing eyes when dizzy or dead.
    if (look.face == Face::mummy) {
        // Bandage wraps with gaps for the eyes.
        cairo_save(cr);
        cairo_new_path(cr);
        content::pathSmooth(cr, {P(-0.98, 0.15), P(-0.7, 0.85), P(0.1, 1.0), P(0.85, 0.7), P(1.02, 0.05),
                                 P(0.85, -0.62), P(0.2, -0.95), P(-0.6, -0.8)});
        cairo_clip(cr);
        // Nine slanted lines run wider than the head and are trimmed by the clip. The dark gap and
        // the eyes come after them, so no wrap crosses the eyes.
        for (double y = -1.0; y < 1.1; y += 0.26)
            content::line(cr, P(-1.2, y + 0.12), P(1.2, y - 0.12), 3, Colour::hex(0xa89a7a));
        cairo_restore(cr);
        content::ellipse(cr, c.x + 0.42 * r, c.y - 0.16 * r, r * 0.55, r * 0.2, plain(Colour::hex(0x2a1a12), 4));
        Colour glow = disco ? Colour::hex(0xff4dff) : Colour::hex(0xffd23d);
        content::circle(cr, eyeA.x + 4, eyeA.y + 4, r * 0.12, plain(glow, 0));
        content::circle(cr, eyeB.x - 2, eyeB.y + 4, r * 0.1, plain(glow, 0));
    } else if (mode == HeadMode::dizzy || mode == HeadMode::dead) {
        for (Point e : {eyeA, eyeB}) {
            // The loop variable is an exact copy of one of the two points, so comparing x is
            // enough to tell the big eye from the small one.
            double s = (e.x == eyeA.x ? ra : rb) * r * 0.7;
            content::circle(cr, e.x, e.y, s * 1.25, plain(zombie ? kEyeZombie : kWhite, 4));
            content::line(cr, {e.x - s, e.y - s}, {e.x + s, e.y + s}, 4.5, kOutline);
            content::line(cr, {e.x - s, e.y + s}, {e.x + s, e.y - s}, 4.5, kOutline);
        }
    } else {
        Colour white = zombie ? kEyeZombie : kWhite;
        if (look.face == Face::clown) {
            content::polygon(cr, {{eyeA.x, eyeA.y - r * 0.55}, {eyeA.x + r * 0.22, eyeA.y}, {eyeA.x, eyeA.y + r * 0.55},
                                  {eyeA.x - r * 0.22, eyeA.y}},
                             plain(Colour::hex(0x3d6df2), 3));
            content::polygon(cr, {{eyeB.x, eyeB.y - r * 0.45}, {eyeB.x + r * 0.18, eyeB.y}, {eyeB.x, eyeB.y + r * 0.45},
                                  {eyeB.x - r * 0.18, eyeB.y}},
                             plain(Colour::hex(0x3d6df2), 3));
        }
        // Rings go under the eyeballs and are set a little lower, so just their lower and outer
        // rims remain visible.
        if (zombie) {
            // Dark rings under the eyes.
            content::ellipse(cr, eyeA.x, eyeA.y + r * 0.12, ra * r * 1.15, ra * r * 1.1,
                             plain(headColour.shade(0.35), 0));
            content::ellipse(cr, eyeB.x, eyeB.y + r * 0.1, rb * r * 1.15, rb * r * 1.1, plain(headColour.shade(0.35), 0));
        }
        content::circle(cr, eyeA.x, eyeA.y, ra * r, plain(white, 4.5));
        if (!(look.eyePatch)) content::circle(cr, eyeB.x, eyeB.y, rb * r, plain(white, 4.5));
        double pa = zombie ? 0.09 : 0.11;
        double lookX = mode == HeadMode::surprised ? 0.0 : 0.06;
        // The zombie's big eye looks ahead and down, while the small one looks slightly back and
        // up, which gives the uneven stare. Human pupils both look ahead by 0.06, or sit in the
        // centre when surprised.
        content::circle(cr, eyeA.x + r * lookX, eyeA.y + r * (zombie ? 0.05 : 0.0), pa * r, plain(kOutline, 0));
        if (!look.eyePatch)
            content::circle(cr, eyeB.x + r * (zombie ? -0.02 : lookX), eyeB.y - r * (zombie ? 0.04 : 0.0), pa * r * 0.9,
                            plain(kOutline, 0));
        if (!zombie) {
            content::circle(cr, eyeA.x + r * 0.02, eyeA.y - r * 0.05, r * 0.04, plain(kWhite, 0));
            content::circle(cr, eyeB.x + r * 0.02, eyeB.y - r * 0.05, r * 0.035, plain(kWhite, 0));
        }
        if (zombie) {
            // A droopy lid on the big eye.
            cairo_save(cr);
            // Clips to the eyeball so that the lid cannot spill onto the forehead. The lid's lower
            // edge comes to 0.35 of the eye's radius above its centre, which leaves the pupil
            // free.
            cairo_new_path(cr);
            content::pathEllipse(cr, eyeA.x, eyeA.y, ra * r, ra * r);
            cairo_clip(cr);
            content::ellipse(cr, eyeA.x, eyeA.y - ra * r * 0.95, ra * r * 1.3, ra * r * 0.6, plain(headColour.shade(0.1), 4));
            cairo_restore(cr);
        }
        if (look.eyePatch) {
            content::ellipse(cr, eyeB.x, eyeB.y, rb * r * 1.1, rb * r * 1.0, plain(kOutline, 0));
            // The strap starts at the upper back of the head and ends at the front edge of the
            // patch. The hair drawn later may cover its start.
            content::line(cr, P(-0.6, 0.6), {eyeB.x + rb * r, eyeB.y - rb * r * 0.6}, 5, kOutline);
        }
    }

    // Nose.
    if (look.face == Face::clown)
        content::circle(cr, P(1.02, -0.08).x, P(1.02, -0.08).y, r * 0.2, shaded(Colour::hex(0xe8202a)));
    else if (look.face != Face::mummy)
        content::ellipse(cr, P(0.98, -0.08).x, P(0.98, -0.08).y, r * 0.13, r * 0.16, shaded(headColour));

    // Mouth.
    if (look.face == Face::mummy) {
        content::line(cr, P(0.3, -0.55), P(0.75, -0.45), 4, Colour::hex(0x2a1a12));
    } else if (!zombie) {
        if (mode == HeadMode::surprised) {
            content::ellipse(cr, P(0.58, -0.5).x, P(0.58, -0.5).y, r * 0.13, r * 0.17, plain(kMouth, 4));
        } else {
            cairo_save(cr);
            cairo_new_path(cr);
            Point m = P(0.58, -0.38);
            // Angles grow clockwise on the canvas, so this is the lower part of a circle. Closing
            // the path adds the straight upper lip, and the fill keeps the path so that the same
            // shape can be outlined.
            cairo_arc(cr, m.x, m.y, r * 0.24, 0.25, M_PI - 0.35);
            cairo_close_path(cr);
            content::setColour(cr, kMouth);
            cairo_fill_preserve(cr);
            content::setColour(cr, kOutline);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
            content::ellipse(cr, P(0.2, -0.3).x, P(0.2, -0.3).y, r * 0.14, r * 0.08,
                             plain(Colour::hex(0xff7f8f).withAlpha(0.7), 0));
        }
    } else {
        // How far the jaw drops, in head radii. The lowest point of the mouth is at -0.46 minus
        // this: -0.66 normally and -0.88 when biting. The lower tooth and the drool use it too, so
        // they follow the jaw.
        double open = mode == HeadMode::biting ? 0.42 : 0.2;
        Colour lips = look.face == Face::clown ? Colour::hex(0xe8202a) : kMouth;
        std::vector<Point> mouth{P(0.22, -0.38), P(0.5, -0.32), P(0.86, -0.36), P(0.8, -0.4 - open),
                                 P(0.5, -0.46 - open), P(0.28, -0.4 - open * 0.7)};
        if (look.face == Face::clown)
            content::smoothShape(cr, {P(0.05, -0.3), P(0.5, -0.26), P(0.98, -0.28), P(0.85, -0.55 - open),
                                      P(0.45, -0.66 - open), P(0.12, -0.5)},
                                 plain(lips, 4));
        content::polygon(cr, mouth, plain(kMouth, 4.5));
        // Crooked teeth.
        content::polygon(cr, {P(0.34, -0.36), P(0.44, -0.35), P(0.4, -0.48)}, plain(kTeeth, 2.5));
        content::polygon(cr, {P(0.6, -0.35), P(0.72, -0.36), P(0.66, -0.5)}, plain(kTeeth, 2.5));
        if (mode == HeadMode::biting)
            content::polygon(cr, {P(0.45, -0.46 - open), P(0.58, -0.47 - open), P(0.5, -0.34 - open)}, plain(kTeeth, 2.5));
        // Drool.
        content::capsule(cr, P(0.4, -0.46 - open * 0.8), P(0.42, -0.62 - open), r * 0.045,
                         plain(Colour::hex(0xcfe8a0).withAlpha(0.9), 2.5));
    }

    // Scars and stitches.
    if (zombie && look.face != Face::mummy && look.hair != Hair::stitches) {
        content::line(cr, P(-0.45, 0.45), P(-0.1, 0.62), 3, kOutline);
        for (double t : {0.2, 0.5, 0.8}) {
            Point a = lerp(P(-0.45, 0.45), P(-0.1, 0.62), t);
            content::line(cr, {a.x - 3, a.y - 6}, {a.x + 3, a.y + 6}, 2.5, kOutline);
        }
    }

    // Hair and headwear.
    Colour hc = look.hairColour;
    // Front hair and headwear, laid over the finished face. Styles with a part behind the head
    // drew that part before the head shape, so such a style has to be kept up in both places.
    switch (look.hair) {
        case Hair::none:
            break;
        case Hair::longHair:
        case Hair::pigtails:
            content::smoothShape(cr, {P(-1.0, 0.1), P(-0.8, 0.9), P(0.1, 1.08), P(0.82, 0.74), P(0.78, 0.42),
                                      P(0.3, 0.6), P(-0.2, 0.52), P(-0.5, 0.05)},
                                 shaded(hc, 5));
            break;
        case Hair::tuft:
            content::polygon(cr, {P(-0.5, 0.82), P(-0.35, 1.22), P(-0.15, 0.92), P(0.05, 1.28), P(0.2, 0.95),
                                  P(0.45, 1.12), P(0.45, 0.8), P(-0.2, 0.75)},
                             shaded(hc, 5));
            break;
        case Hair::messy:
            for (int i = 0; i < 6; ++i) {
                // Six spikes fan out from the back of the crown to the front. Each has its base at
                // 0.8 r from the centre and its tip 0.5 r further out in the same direction.
                double a = M_PI * (0.25 + i * 0.12);
                Point s{c.x - std::cos(a) * r * 0.8, c.y - std::sin(a) * r * 0.8};
                content::polygon(cr, {{s.x - r * 0.22, s.y + r * 0.1}, {s.x - std::cos(a) * r * 0.5, s.y - std::sin(a) * r * 0.5},
                                      {s.x + r * 0.22, s.y + r * 0.1}},
                                 shaded(hc, 4.5));
            }
            break;
        case Hair::ponytail:
        case Hair::bun:
        case Hair::combOver:
            content::smoothShape(cr, {P(-0.98, 0.12), P(-0.75, 0.88), P(0.1, 1.06), P(0.78, 0.72), P(0.55, 0.55),
                                      P(-0.2, 0.62), P(-0.55, 0.1)},
                                 shaded(hc, 5));
            if (look.hair == Hair::ponytail)
                content::circle(cr, P(-0.86, 0.5).x, P(-0.86, 0.5).y, r * 0.12, plain(look.accent, 3.5));
            break;
        case Hair::stitches:
            // Bald with a big stitched scar over the crown.
            content::arc(cr, c.x, c.y + r * 0.35, r * 0.9, -M_PI * 0.85, -M_PI * 0.35, 3.5, kOutline);
            for (int i = 0; i < 5; ++i) {
                // The five ticks run from -0.82 to -0.38 of half a turn, just inside the ends of
                // the scar. They use the scar's centre and radius, and each crosses it by 7 to
                // either side.
                double a = -M_PI * (0.82 - i * 0.11);
                Point q{c.x + std::cos(a) * r * 0.9, c.y + r * 0.35 + std::sin(a) * r * 0.9};
                content::line(cr, {q.x - std::cos(a) * 7, q.y - std::sin(a) * 7}, {q.x + std::cos(a) * 7, q.y + std::sin(a) * 7},
                              3, kOutline);
            }
            break;
        case Hair::cap:
            content::drawShape(cr, shaded(look.accent, 5), [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // From half a turn to a full turn is the upper half of the circle, as y points
                // down; closing it gives the flat lower edge. The hat below is built the same way.
                cairo_arc(cc, c.x, c.y - r * 0.25, r * 0.98, M_PI, kTau);
                cairo_close_path(cc);
            });
            content::roundedRect(cr, c.x + r * 0.2, c.y - r * 0.35, r * 1.1, r * 0.22, r * 0.1, shaded(look.accent, 5));
            break;
        case Hair::wildWhite:
            for (int i = 0; i < 7; ++i) {
                double a = M_PI * (0.05 + i * 0.14);
                // The colour is fixed, so the look's hair colour has no effect on this style.
                content::circle(cr, c.x - std::cos(a) * r * 0.9, c.y - std::sin(a) * r * 0.82, r * 0.32,
                                shaded(Colour::hex(0xf4f4f4), 4.5));
            }
            break;
        case Hair::rainbowWig:
            // Nothing left to add: the curls were all drawn behind the head.
            break;
        case Hair::headband:
            content::polygon(cr, {P(-0.5, 0.82), P(-0.3, 1.12), P(0.0, 0.95), P(0.3, 1.1), P(0.45, 0.8)},
                             shaded(hc, 5));
            break;
        case Hair::bandana:
            content::drawShape(cr, shaded(look.accent, 5), [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                cairo_arc(cc, c.x, c.y - r * 0.05, r * 1.0, M_PI * 1.05, kTau - 0.1);
                cairo_close_path(cc);
            });
            for (int i = 0; i < 4; ++i)
                content::circle(cr, P(-0.55 + i * 0.38, 0.6 + (i % 2) * 0.18).x, P(-0.55 + i * 0.38, 0.6 + (i % 2) * 0.18).y,
                                r * 0.07, plain(kWhite, 0));
            // The tied end sticks out at the back of the head, on the side away from the face.
            content::polygon(cr, {P(-0.95, 0.2), P(-1.45, 0.45), P(-1.35, -0.1)}, shaded(look.accent, 5));
            break;
        case Hair::qingHat: {
            // The Qing official's hat with its paper talisman hanging over the face.
            content::drawShape(cr, shaded(Colour::hex(0x2b2233), 5), [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                cairo_arc(cc, c.x, c.y - r * 0.32, r * 0.95, M_PI, kTau);
                cairo_close_path(cc);
            });
            content::roundedRect(cr, c.x - r * 1.08, c.y - r * 0.46, r * 2.16, r * 0.22, r * 0.1,
                                 shaded(Colour::hex(0x3b3045), 5));
            content::circle(cr, c.x, c.y - r * 1.32, r * 0.16, shaded(Colour::hex(0xd23a3a), 4));
            Point t = P(0.45, 0.55);
            // Because it is drawn after the eyes, the strip hangs over the space between them and
            // covers their inner edges.
            content::roundedRect(cr, t.x - r * 0.2, t.y, r * 0.4, r * 0.85, 3, plain(Colour::hex(0xf7e36a), 4));
            content::polyline(cr, {{t.x - r * 0.05, t.y + r * 0.12}, {t.x + r * 0.06, t.y + r * 0.3},
                                   {t.x - r * 0.06, t.y + r * 0.48}, {t.x + r * 0.05, t.y + r * 0.7}},
                              3, Colour::hex(0xd23a3a));
            break;
        }
    }
    // The band comes after the switch so that it lies over the roots of the hair spikes. The wider
    // dark line beneath leaves 5 of outline on each side.
    if (look.hair == Hair::headband) {
        Point a = P(-0.95, 0.55), b = P(0.92, 0.5);
        content::line(cr, a, b, r * 0.24 + 10, kOutline);
        content::line(cr, a, b, r * 0.24, look.accent);
    }

    if (look.glasses) {
        // The lenses are mostly transparent, so the eyes drawn earlier stay visible. The first
        // line joins the two rims, and the second runs from the big lens back towards the ear.
        content::circle(cr, eyeA.x, eyeA.y, r * 0.26, plain(Colour::hex(0xbfe8ff).withAlpha(0.35), 4.5));
        content::circle(cr, eyeB.x, eyeB.y, r * 0.22, plain(Colour::hex(0xbfe8ff).withAlpha(0.35), 4.5));
        content::line(cr, {eyeA.x + r * 0.26, eyeA.y}, {eyeB.x - r * 0.22, eyeB.y}, 4.5, kOutline);
        content::line(cr, {eyeA.x - r * 0.26, eyeA.y}, P(-0.55, 0.2), 4.5, kOutline);
    }

    if (mode == HeadMode::brainOpen) {
        // The top of the skull sawn off: the brain has gone flying.
        cairo_save(cr);
        cairo_new_path(cr);
        content::pathSmooth(cr, {P(-0.98, 0.15), P(-0.7, 0.85), P(0.1, 1.0), P(0.85, 0.7), P(1.02, 0.05),
                                 P(0.85, -0.62), P(0.2, -0.95), P(-0.6, -0.8)});
        // Keeps the red inside the head's contour. The ellipse reaches down to 0.40 r above the
        // centre, so the face below stays untouched.
        cairo_clip(cr);
        content::ellipse(cr, c.x, c.y - r * 0.88, r * 1.3, r * 0.48, plain(Colour::hex(0x7a1024), 0));
        cairo_restore(cr);
        std::vector<Point> rim;
        for (int i = 0; i <= 12; ++i) {
            double t = -1.0 + i / 6.0;
            // Thirteen points from one side to the other, alternating between heights of 0.46 and
            // 0.58, give the jagged edge of the cut.
            rim.push_back(P(t * 0.95, 0.5 + ((i % 2) ? 0.08 : -0.04)));
        }
        content::polyline(cr, rim, 5, kOutline);
        content::ellipse(cr, c.x, c.y - r * 0.72, r * 0.55, r * 0.16, plain(kBloodDark, 0));
    }

    // Drawn last so that the shades lie over eyes, hair and glasses, whatever the head mode.
    if (disco) {
        // Disco walkers wear star-shaped party shades.
        Colour frame = Colour::hex(0xff2fd0);
        auto star = [&](Point s, double rr) {
            std::vector<Point> pts;
            for (int k = 0; k < 10; ++k) {
                double rad = (k % 2 == 0) ? rr : rr * 0.5;
                double t = kTau * k / 10.0 - M_PI / 2;
                pts.push_back({s.x + rad * std::cos(t), s.y + rad * std::sin(t)});
            }
            content::polygon(cr, pts, plain(frame, 4.5));
            content::circle(cr, s.x, s.y, rr * 0.42, plain(Colour::hex(0x1a0a2a), 0));
        };
        // The bar goes first and the two stars cover it where they overlap, so it reads as bridge
        // and temple. The star over the small eye is smaller to match.
        content::line(cr, P(-0.5, 0.25), P(0.9, 0.2), 6, kOutline);
        star(eyeA, r * 0.42);
        star(eyeB, r * 0.34);
    }
}

}  // namespace world
