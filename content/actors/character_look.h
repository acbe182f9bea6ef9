#pragma once
// What each character of the catalogue looks like, as data: build, head, eyes, colours, hair,
// headwear, face, clothes, props and the pose on the shop card. One painter draws them all; the
// "R" editions start from their plain one, recoloured, and add finery of their own.
#include <string>
#include <vector>

#include "common/colour.h"

namespace content::actors {

enum class Hair { none, crop, spiky, messy, long_, pigtails, ponytail, bun, bob, braids, slick, wild, topknot };

enum class Headwear {
    none, capBack, capFront, cowboyHat, hornedHelmet, wizardHat, witchHat, crown, tiara, pithHelmet, fedora, beanie,
    hood, bunnyHood, catEars, dogEars, devilHorns, headband, skateHelmet, spaceHelmet, visor
};

enum class Face { plain, beard, moustache, longBeard, skull, whiskers, snout, clown, fangs, stubble };

enum class Lower { trousers, shorts, skirt, longDress, robe, tail, wideTrousers };

// Body shape: how tall the character stands and how wide chest, waist and limbs are.
enum class Body { regular, kid, slim, tall, broad, round };

enum class HeadShape { round, oval, square, wide, pointed };

enum class Eyes { round, dots, big, sleepy, narrow, smiling };

enum class Nose { button, dot, round, long_, hook };

// How the character stands on the shop card.
enum class CardPose { wave, hips, cheer, flex, point, peace };

// A pattern printed over the top.
enum class Pattern { none, dots, stripes, stars, checks, hearts, flames, zigzag };

// The finery an edition adds over its plain look.
enum class Bling {
    none, sunglasses, goldChain, medal, earrings, halo, wings, batWings, flower, jetpack, monocle, bigCrown, mask
};

// Props and details, combined as bit flags.
enum Extra : unsigned {
    kNone = 0,
    kGlasses = 1u << 0,
    kCape = 1u << 1,
    kCatTail = 1u << 2,
    kDevilTail = 1u << 3,
    kPuffTail = 1u << 4,
    kBandana = 1u << 5,
    kVest = 1u << 6,
    kLabCoat = 1u << 7,
    kScarf = 1u << 8,
    kBackpack = 1u << 9,
    kCollar = 1u << 10,
    kPearls = 1u << 11,
    kJerseyNumber = 1u << 12,
    kKneePads = 1u << 13,
    kSkates = 1u << 14,
    kGoggles = 1u << 15,
    kBinoculars = 1u << 16,
    kErmine = 1u << 17,
    kTie = 1u << 18,
    kBowTie = 1u << 19,
    kHeadphones = 1u << 20,
    kBelt = 1u << 21,
    kShells = 1u << 22,
    kStripedLegs = 1u << 23,
    kSleeveless = 1u << 24,
    kWhip = 1u << 25,
    kStars = 1u << 26,
    kFurTrim = 1u << 27,
    kHeart = 1u << 28,
    kBallBelt = 1u << 29,
    kChoker = 1u << 30,
    kKimono = 1u << 31,
};

struct CharacterLook {
    std::string name;
    bool girl = false;
    Colour skin, hairColour, top, bottom, shoes, hat, accent;
    Hair hair = Hair::crop;
    Headwear headwear = Headwear::none;
    Face face = Face::plain;
    Lower lower = Lower::trousers;
    unsigned extras = kNone;
    Body body = Body::regular;
    HeadShape headShape = HeadShape::round;
    Eyes eyes = Eyes::round;
    Nose nose = Nose::button;
    CardPose cardPose = CardPose::wave;
    Pattern pattern = Pattern::none;
    Bling bling = Bling::none;
    bool sparkle = false;  // little stars twinkling around the figure
};

// The 59 characters in catalogue order, folder names exactly as the game loads them.
const std::vector<CharacterLook>& characterLooks();

}  // namespace content::actors
