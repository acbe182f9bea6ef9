/*
 * Walks one zombie rightwards along its stage's lane and sends it back to the left end. awake
 * settles the locked state, then activation sets the frame count, sprites, place and velocity.
 * After that the rigidbody does the moving, while update handles wrapping, frame stepping and
 * unlocking.
 */
#include "menu/zombie_preview_script.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "play/game_control.h"
#include "state/variables.h"

float ZombiePreviewScript::vitesse() { return GameControl::instance ? GameControl::instance->vitesseZombie : kDefaultSpeed; }

bool ZombiePreviewScript::stageOwned() const {
    return Variables::instance && Variables::instance->getDecoPrice(stage()) == 0;
}

void ZombiePreviewScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    locked = !stageOwned();
    activation();
}

void ZombiePreviewScript::activation() {
    type = quelZombie;
    // Must be set before loadFrames, which draws the random first frame from this count.
    tailleAnim = quelZombie == 11 ? 12 : 6;
    loadFrames();
    tempsPasseeAnim = platform::Time::realtimeSinceStartup();
    transform().setPosition({ouX + static_cast<float>(stage()) * kLaneWidth, kLaneY, 0});
    if (rb2d) rb2d->setVelocity({vitesse(), 0});
}

void ZombiePreviewScript::loadFrames() {
    const std::string folder = "Zombies/Zombie0/Speciaux/" + std::to_string(stage()) + (locked ? "/GrayScale/" : "/Standard/");
    spriteSheet = platform::Resources::loadAll(folder);
    quelleImageJoue = platform::Random::range(0, tailleAnim);
    show();
}

void ZombiePreviewScript::show() {
    const auto it = spriteSheet.find(std::to_string(quelleImageJoue));
    if (spriteRenderer && it != spriteSheet.end()) spriteRenderer->setSprite(it->second);
}

// Back to the left end of its lane once it walked out on the right.
void ZombiePreviewScript::tropLoin() {
    transform().setPosition({static_cast<float>(stage()) * kLaneWidth - 0.7f, kLaneY, 0});
    if (rb2d) rb2d->setVelocity({vitesse(), 0});
}

void ZombiePreviewScript::update() {
    const float halfWidth = spriteRenderer ? spriteRenderer->size().x / 2 : 0;
    // For stage 1 and a half width of 0.3, the zombie wraps beyond x = 2.8 and restarts at 1.3.
    if (transform().position().x > halfWidth + (static_cast<float>(stage()) * kLaneWidth + 0.5f)) tropLoin();

    const float now = platform::Time::realtimeSinceStartup();
    // Reduces to tempsAnim / (100 * speed * time scale): 2.5 / 47.84, about 0.052 s a frame at the
    // default speed and scale 1. A time scale of 0 makes the step infinite, which freezes the
    // legs.
    const float step = tempsAnim / (100 * vitesse()) / (platform::Time::timeScale() / 100) / 100;
    if (now - tempsPasseeAnim >= step) {
        quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
        show();
        tempsPasseeAnim = now;
    }
    // locked is cleared before loadFrames because the folder, grey or coloured, is chosen from it.
    if (locked && stageOwned()) {
        locked = false;
        loadFrames();
    }
}
