#pragma once
// Draws a character of the look table in a pose: body, head, clothes, props. The same painter
// serves the swing frames, the oops and caught poses and the card pictures.
#include "actors/character_look.h"
#include "actors/swing_rig.h"

namespace content::actors {

enum class Expression { fierce, happy, oops, scream };

struct BodyPose {
    SwingPose body;          // lean and bob of the upper body (arm angles unused here)
    Point frontHand, backHand;
    double handAngle = 0;    // direction the fists hold the handle, degrees
    double lift = 0;         // whole figure raised, pixels
    bool fists = false;      // closed around a handle
    bool onGrip = false;     // the hands hold the weapon's grip: they stay put whatever the body
    bool elbowsOut = false;  // elbows bend outwards (hands on the hips, flexing) rather than down
    Expression expression = Expression::fierce;
    bool kicking = false;    // legs lifted off the ground (carried away)
    bool peace = false;      // the raised far hand shows two fingers
    bool frontArmBehindHead = false;
    // A card's stance: the shoulders sit at the torso's corners and a hand held at the height of
    // the torso rests at its side (on the hip, hanging), never across the chest or belly.
    bool cardStance = false;
    int twinkle = 0;         // the moment of the sparkles' twinkle (swing frame)
};

enum class Layers { whole, frontOverlay };

// Pose of swing frame 0..15, hands on the weapon grip.
BodyPose swingBodyPose(int frame);
// Hands over the mouth after striking an innocent.
BodyPose oopsPose();
// Lifted and flailing, caught by a zombie.
BodyPose caughtPose();
// Standing at ease, for the cards: waving.
BodyPose restPose();
// The character's own stance on its shop card.
BodyPose cardPose(CardPose stance);

void paintCharacter(cairo_t* cr, const CharacterLook& look, const BodyPose& pose, Layers layers = Layers::whole);

}  // namespace content::actors
