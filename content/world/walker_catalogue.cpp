/*
 * Builds the looks that the walker painter draws from, one WalkerLook value for each kind of
 * walker. Each function starts from a default-constructed look and overwrites the fields that kind
 * needs, so a field left out keeps the default written in walker_look.h. The functions share no
 * state and need no order of calls; each returns its look by value. What a colour field ends up
 * painting depends on the costume and hair chosen beside it, so those have to be read together
 * with the painter before a colour is changed.
 */
#include "world/walker_catalogue.h"

namespace world {

// Types 0 and 1 have their own cases and every other number, 2 included, falls to the last one, so
// an unexpected type still gives a complete zombie. Build and face stay at their zombie defaults.
WalkerLook plainZombieLook(int type) {
    WalkerLook l;
    switch (type) {
        case 0:  // the office worker: torn shirt and a red tie
            l.skin = Colour::hex(0x8fc46a);
            l.hair = Hair::tuft;
            l.hairColour = Colour::hex(0x4a3322);
            l.costume = Costume::shirtTie;
            l.shirt = Colour::hex(0xe9e6d6);
            l.pants = Colour::hex(0x3f5c9a);
            l.accent = Colour::hex(0xd23a3a);
            break;
        case 1:  // the bald one with stitches, purple t-shirt
            l.skin = Colour::hex(0x9bb8c9);
            // Stitches are drawn in the outline colour, so this look sets no hair colour.
            l.hair = Hair::stitches;
            l.costume = Costume::tshirt;
            l.shirt = Colour::hex(0x8a4fc4);
            l.pants = Colour::hex(0x6b4a2e);
            l.shoes = Colour::hex(0x2a2a33);
            break;
        default:  // the zombie lady in a green dress with long orange hair
            l.skin = Colour::hex(0xc2d36a);
            l.hair = Hair::longHair;
            l.hairColour = Colour::hex(0xe0662a);
            // A dress leaves the arms and shins in the skin colour, and its skirt is painted over
            // the thighs. That is why no trouser colour is set here.
            l.costume = Costume::dress;
            l.shirt = Colour::hex(0x3aa776);
            l.accent = Colour::hex(0x1f6b4b);
            l.shoes = Colour::hex(0x8a2a3a);
            break;
    }
    return l;
}

// Maps a stage number to that stage's special zombie. Stages 0 to 5 are matched by number; 6 and
// anything out of range get the pumpkin head.
WalkerLook specialZombieLook(int stage) {
    WalkerLook l;
    switch (stage) {
        case 0:  // dock: a pirate sailor with bandana, eye patch and hook
            l.skin = Colour::hex(0x86b86a);
            l.hair = Hair::bandana;
            l.accent = Colour::hex(0xd2263a);
            l.costume = Costume::sailor;
            l.shirt = Colour::hex(0xf4f1ea);
            l.pants = Colour::hex(0x2e4a7a);
            l.eyePatch = true;
            // The painter compares prop names by their text, so the spelling must match exactly.
            // The hook is drawn by the arm code in place of the front hand, not by the code that
            // draws held objects. The names are string literals, so the pointer stays valid after
            // the look is returned.
            l.prop = "hook";
            l.accent = Colour::hex(0x2e4a9a);
            break;
        case 1:  // egypt: a mummy
            l.face = Face::mummy;
            l.skin = Colour::hex(0xe4d6b0);
            l.hair = Hair::none;
            l.costume = Costume::mummy;
            // The torso takes the shirt colour while the mummy's limbs, shoes and head take the
            // skin colour. Both hold the same value so that the bandages read as one wrapping.
            l.shirt = Colour::hex(0xe4d6b0);
            l.pants = Colour::hex(0xe4d6b0);
            break;
        case 2:  // asia: the hopping vampire in a Qing robe with a talisman
            l.skin = Colour::hex(0xb7d4a8);
            l.hair = Hair::qingHat;
            l.costume = Costume::robe;
            l.shirt = Colour::hex(0x2f5fb0);
            l.pants = Colour::hex(0x1f2f5a);
            l.accent = Colour::hex(0xd23a3a);
            // The second trim colours the robe's front edge and hem, and the first its waist band.
            // The hat and its paper strip have fixed colours in the painter, so no hair colour is
            // needed.
            l.accent2 = Colour::hex(0xf2c84b);
            l.shoes = Colour::hex(0x1a1a1a);
            break;
        case 3:  // basket: a streetball player in jersey and headband
            l.skin = Colour::hex(0x7fb86a);
            l.hair = Hair::headband;
            l.hairColour = Colour::hex(0x2a1d16);
            l.costume = Costume::jersey;
            l.shirt = Colour::hex(0xf08a24);
            l.pants = Colour::hex(0xf08a24);
            l.accent = Colour::hex(0x1f3a8a);
            l.accent2 = Colour::hex(0xffffff);
            l.shoes = Colour::hex(0xf4f4f4);
            // Painted on the chest in the second trim colour, here white on orange. The first trim
            // colour goes to the headband and the stripe on the shoes.
            l.number = 23;
            l.prop = "ball";
            break;
        case 4:  // lab: the mad scientist, white hair, goggles, lab coat, test tube
            l.skin = Colour::hex(0x9fd08a);
            l.hair = Hair::wildWhite;
            l.costume = Costume::labCoat;
            // Under a lab coat the accent is the colour of the shirt that shows between the coat
            // fronts. The coat itself is a fixed white, so the shirt field is left alone.
            l.accent = Colour::hex(0x5a8a3a);
            l.pants = Colour::hex(0x3a3a4a);
            l.glasses = true;
            l.prop = "tube";
            break;
        case 5:  // circus: the clown
            l.face = Face::clown;
            // The clown's face is painted white whatever this says; the skin colour shows on the
            // ear, neck and hands.
            l.skin = Colour::hex(0xa8d08a);
            l.hair = Hair::rainbowWig;
            l.costume = Costume::clown;
            l.shirt = Colour::hex(0xf7d12a);
            l.pants = Colour::hex(0xf7d12a);
            l.accent = Colour::hex(0xe8202a);
            l.accent2 = Colour::hex(0xe8202a);
            l.shoes = Colour::hex(0xe8202a);
            break;
        default:  // halloween: pumpkin head in scarecrow clothes
            l.face = Face::pumpkin;
            l.skin = Colour::hex(0x9bc46a);
            // The painter finishes a pumpkin head before it reaches the hair, so a hair style set
            // here would not appear.
            l.hair = Hair::none;
            l.costume = Costume::scarecrow;
            l.shirt = Colour::hex(0x7a3fa0);
            l.pants = Colour::hex(0x5a4a3a);
            l.accent = Colour::hex(0x2a1a3a);
            l.accent2 = Colour::hex(0xf07a1a);
            break;
    }
    return l;
}

WalkerLook fatZombieLook() {
    WalkerLook l;
    // The build picks the proportions and also a separate torso drawing with a bare belly. The
    // accent becomes the suspenders there.
    l.build = Build::fat;
    l.skin = Colour::hex(0x9aa86a);
    l.hair = Hair::combOver;
    l.hairColour = Colour::hex(0x3a3a2a);
    l.costume = Costume::tankTop;
    l.shirt = Colour::hex(0xf1ede0);
    l.pants = Colour::hex(0x5a4a8a);
    l.accent = Colour::hex(0xd23a3a);
    return l;
}

WalkerLook fastZombieLook() {
    WalkerLook l;
    // This build gives the sprinter's proportions, the pumping bent arms and an extra bounce in
    // the step.
    l.build = Build::fast;
    l.skin = Colour::hex(0xd0e08a);
    l.hair = Hair::messy;
    l.hairColour = Colour::hex(0x1f1a2a);
    l.costume = Costume::tracksuit;
    l.shirt = Colour::hex(0xe8333f);
    l.pants = Colour::hex(0xe8333f);
    l.accent2 = Colour::hex(0xffffff);
    l.shoes = Colour::hex(0x2a7ad8);
    return l;
}

// All innocents start as human in build and face, which gives them swinging arms, hands without
// claws and matching eyes. Type 5 and any number outside 0 to 4 reach the last case.
WalkerLook innocentLook(int type) {
    WalkerLook l;
    l.build = Build::human;
    l.face = Face::human;
    switch (type) {
        case 0:  // girl with pigtails in a pink dress
            l.skin = Colour::hex(0xffd2b0);
            l.hair = Hair::pigtails;
            l.hairColour = Colour::hex(0x6b3a1e);
            l.costume = Costume::dress;
            l.shirt = Colour::hex(0xff6fa8);
            l.accent = Colour::hex(0xd23a7a);
            l.shoes = Colour::hex(0xd23a3a);
            l.prop = "phone";
            break;
        case 1:  // jogger with headband
            l.skin = Colour::hex(0xc98a5a);
            l.hair = Hair::headband;
            l.hairColour = Colour::hex(0x1f140e);
            l.costume = Costume::jogger;
            l.shirt = Colour::hex(0x2fc4d8);
            l.pants = Colour::hex(0x2a3a6a);
            l.accent = Colour::hex(0xffe14d);
            l.accent2 = Colour::hex(0xffffff);
            l.shoes = Colour::hex(0xf4f4f4);
            break;
        case 2:  // grandpa with cane and cardigan
            l.skin = Colour::hex(0xffd8bc);
            l.hair = Hair::wildWhite;
            l.costume = Costume::cardigan;
            l.shirt = Colour::hex(0xe9e2c8);
            // For the cardigan the accent colours the knitwear and its sleeves, and the shirt
            // colour is what shows at the open front.
            l.accent = Colour::hex(0x8a5a3a);
            l.pants = Colour::hex(0x6a6a5a);
            l.glasses = true;
            l.prop = "cane";
            break;
        case 3:  // girl with ponytail, overalls and balloon
            l.skin = Colour::hex(0xe8b48a);
            l.hair = Hair::ponytail;
            l.hairColour = Colour::hex(0xf2c84b);
            l.costume = Costume::overalls;
            l.shirt = Colour::hex(0xffe14d);
            l.pants = Colour::hex(0x3a7ad8);
            // This one colour serves both the balloon and the hair tie.
            l.accent = Colour::hex(0xff4d6d);
            l.shoes = Colour::hex(0x8a2a3a);
            l.prop = "balloon";
            break;
        case 4:  // businessman in a suit with briefcase
            l.skin = Colour::hex(0xf0c8a0);
            l.hair = Hair::combOver;
            l.hairColour = Colour::hex(0x3a2a1e);
            l.costume = Costume::suit;
            l.shirt = Colour::hex(0xffffff);
            l.accent = Colour::hex(0x3a3f58);
            l.pants = Colour::hex(0x3a3f58);
            l.prop = "briefcase";
            break;
        default:  // kid with a cap
            // Replaces the human build set above with the smaller child proportions. The human
            // face set there stays in force.
            l.build = Build::child;
            l.skin = Colour::hex(0x8a5a3a);
            l.hair = Hair::cap;
            l.hairColour = Colour::hex(0x1f140e);
            l.costume = Costume::casual;
            l.shirt = Colour::hex(0x5bd35b);
            l.pants = Colour::hex(0x3a5aa8);
            l.accent = Colour::hex(0xe8333f);
            l.shoes = Colour::hex(0xf4f4f4);
            break;
    }
    return l;
}

}  // namespace world
