/*
 * Supplies the normal zombie's pictures, strike and eating on top of the shared walker.
 * activation() draws a type that selects the picture folder and the walk length, and the same type
 * tells GameControl which head is involved. A strike or a meal passes it on negated.
 */
#include "play/zombie0_script.h"

#include "audio/sounds_control.h"
#include "platform/random.h"
#include "play/game_control.h"
#include "state/variables.h"

using platform::Random;

void Zombie0Script::activation(int salveValue, bool discoValue, int layerOrder) {
    // Must come first: it sets `disco`, which chooses the variant folder below.
    beginActivation(salveValue, discoValue);
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    type = Random::range(0, 4);
    // Special types carry the stage: stage 1 gives 11, whose walk has 12 pictures, and stage 3
    // gives 13.
    if (type == 3) type = 10 + stage;
    tailleAnim = type == 11 ? 12 : 6;
    const std::string_view variant = disco ? "Disco/" : "Standard/";
    // The view points into folderName()'s shared storage, so no other name may be built before
    // walkIn() has loaded the folder.
    const std::string_view folder =
        type >= 10 ? play::folderName({"Zombies/Zombie0/Speciaux/", std::to_string(stage), "/", variant})
                   : play::folderName({"Zombies/Zombie0/", std::to_string(type), "/", variant});
    walkIn(folder, 1, layerOrder);
}

void Zombie0Script::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    beginStrike();
    // 2 becomes -2 and 13 becomes -13, while 0 stays 0. The next activation() draws the type
    // afresh.
    type = -type;
    // Drawn ahead of the other conditions, so each strike takes this number from the random
    // sequence whether or not a brain is possible.
    const bool brainDraw = Random::range(0, 8) == 0;
    const bool brain = brainDraw && salve == 1 && game && game->niveau > 2 && p.x >= 0.18f && p.x <= 0.24f && !disco;
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}, {"dodge", dodgeThis}});
    if (game) game->departTete(type, salve, p.x - 0.06f, p.y + 0.02f, disco, brain);
    showFrame(brain ? "40" : "30");
    transform().translate({0.05f, 0, 0});
    if (SoundsControl::instance) SoundsControl::instance->playBamSound();
    if (game) game->Hit();
}

void Zombie0Script::bouffe() { eatCharacter(-type, "51", "50"); }

void Zombie0Script::preloadPictures() {
    // The stage and its fallback must match activation(), or the special folder loaded here would
    // not be the one asked for later. Both variants are loaded because disco is chosen per
    // activation.
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    for (std::string_view variant : {"Standard/", "Disco/"}) {
        for (int type = 0; type < 3; ++type)
            play::loadSheet(play::folderName({"Zombies/Zombie0/", std::to_string(type), "/", variant}));
        play::loadSheet(play::folderName({"Zombies/Zombie0/Speciaux/", std::to_string(stage), "/", variant}));
    }
}
