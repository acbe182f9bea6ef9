/*
 * Runs the character as a small state machine over one sheet of pictures. In play, a tap kicks the
 * camera at once and reaches tap() through a 0.01 delay; tap() flips between the two swing loops,
 * and decalSon() sounds the weapon after another such delay. update() advances the frames, and
 * showFrame() keeps the weapon on the same frame as the body. death() and oops() set states that
 * neither loop handles, which freezes the pose; after death() update() still watches his x
 * position to take the screenshot and hide him.
 */
#include "play/character_script.h"

#include "audio/sounds_control.h"
#include "flow/pause_fond_script.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "play/game_control.h"
#include "play/halo_script.h"
#include "play/weapon_script.h"
#include "snapshots/screenshot_script.h"
#include "state/variables.h"

using platform::Time;
using platform::Vec2;

namespace {
constexpr float kCarriedOff = 0.7f;
constexpr float kScreenshotX = 0.34f;

// Where the zombie that caught him holds him, by the zombie's kind; false leaves him in place.
bool caughtOffset(int typeZomb, Vec2& offset) {
    // The offsets are added to the position passed to death(), so he moves to the zombie rather
    // than staying where he stood.
    switch (typeZomb) {
    case 0:
    case -1: offset = {0, 0.01f}; return true;
    case -2: offset = {0, 0.03f}; return true;
    case -10: offset = {0, 0.02f}; return true;
    case -11: offset = {-0.01f, -0.02f}; return true;
    case -12: offset = {0, 0.02f}; return true;
    case -13: offset = {0.01f, 0.02f}; return true;
    case -14: offset = {-0.01f, 0.02f}; return true;
    case -15: offset = {-0.01f, 0.03f}; return true;
    case 1: offset = {0.03f, 0}; return true;
    case 2: offset = {0, 0.03f}; return true;
    default: return false;  // −16 and anything else: where he stood
    }
}
}  // namespace

void CharacterScript::start() {
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    if (characterBack) spriteRendererBack = characterBack->getComponent<platform::SpriteRenderer>();
    if (characterFront) spriteRendererFront = characterFront->getComponent<platform::SpriteRenderer>();
    const auto* vars = Variables::instance;
    const std::string avatar = vars ? vars->getStringAvatar(vars->quelCharacter) : std::string();
    spriteSheet = play::loadSheet("Avatars/" + avatar + "/Avatar/");
    play::preloadSheet(spriteSheet);  // the strikes show them all within seconds, the last ones at a death
    if (spriteRendererFront) play::show(*spriteRendererFront, spriteSheet, frameName(31));
    quelleImageJoue = 0;
    showFrame(0);
    tempsPasseeAnim = Time::realtimeSinceStartup();
}

void CharacterScript::showFrame(int frame) {
    quelleImageJoue = frame;
    if (spriteRendererBack) play::show(*spriteRendererBack, spriteSheet, frameName(frame));
    // The weapon is only asked for frames below tailleAnim, the sixteen swing frames 0 to 15.
    if (weaponScript && frame < tailleAnim) weaponScript->changeImage(frame);
}

void CharacterScript::update() {
    auto* game = GameControl::instance;
    const int gs = game ? game->gameState : 0;
    if (gs == 1 && state != 10 && play::tappedInPlay() && play::overlayAcceptsTaps()) {
        if (cameraScript) cameraScript->hitSmall();
        invoke([this] { tap(); }, 0.01f);
    }
    const float x = transform().position().x;
    if (x > kCarriedOff) {
        if (characterBack) characterBack->setActive(false);
        if (characterFront) characterFront->setActive(false);
    }
    const bool dimmerClear = !pauseFondScript || pauseFondScript->getAlpha() == 0;
    // The flag makes this happen once. The threshold of 0.34 lies before the 0.7 at which he is
    // hidden, so a steady move to the right is pictured while he is still visible; a dimmer that
    // is not fully clear postpones it.
    if (!screenshot && x >= kScreenshotX && dimmerClear) {
        screenshot = true;
        if (screenshotScript) screenshotScript->faitScreenshot();
    }
    // The clock is real time, so the interval is divided by the time scale to follow the game's
    // speed: 0.07 becomes 0.14 at half speed, and at zero it is infinite and no frame advances.
    if (Time::realtimeSinceStartup() - tempsPasseeAnim >= tempsAnim / Time::timeScale()) {
        if (state == 1 && gs == 1) {
            // Swing B loops over frames 8 to 15, swing A below over 0 to 7.
            showFrame(quelleImageJoue >= 15 ? 8 : quelleImageJoue + 1);
            tempsPasseeAnim = Time::realtimeSinceStartup();
        } else if (state == 0 && gs != 3) {
            // Unlike swing B, this loop also runs outside play, in every game state but 3.
            showFrame(quelleImageJoue >= 7 ? 0 : quelleImageJoue + 1);
            tempsPasseeAnim = Time::realtimeSinceStartup();
        }
    }
}

void CharacterScript::tap() {
    // Tested again because he may have been caught during the delay between the touch and this
    // call.
    if (state == 10) return;
    if (state == 1) {
        state = 0;
        showFrame(0);
        // Restarting the clock gives the first frame of the new swing its full interval.
        tempsPasseeAnim = Time::realtimeSinceStartup();
    } else if (state == 0) {
        state = 1;
        showFrame(8);
        tempsPasseeAnim = Time::realtimeSinceStartup();
    }
    if (haloScript) haloScript->activation(state);
    invoke([this] { decalSon(); }, 0.01f);
}

void CharacterScript::decalSon() {
    if (weaponScript) weaponScript->son();
}

void CharacterScript::death(float speed, int typeZomb, float posX, float posY) {
    if (spriteRendererBack) play::show(*spriteRendererBack, spriteSheet, frameName(30));
    state = 10;
    if (characterFront) characterFront->setActive(true);
    if (rb2d) {
        // A kinematic body ignores gravity and forces, so he keeps the velocity set next: twice
        // the given speed, rising one unit for every eight across.
        rb2d->setBodyType(platform::BodyType::Kinematic);
        rb2d->setVelocity({2 * speed, 2 * speed * 0.125f});
    }
    if (weaponScript) weaponScript->fin();
    Vec2 offset;
    if (caughtOffset(typeZomb, offset)) {
        const platform::Vec3 p = transform().position();
        transform().setPosition({posX + offset.x, posY + offset.y, p.z});
    }
    if (auto* s = SoundsControl::instance) {
        s->playBamSound();
        s->playMortSound();
    }
}

void CharacterScript::oops() {
    if (spriteRendererBack) play::show(*spriteRendererBack, spriteSheet, frameName(20));
    state = 2;
    if (weaponScript) weaponScript->fin();
}

void CharacterScript::enleve() {
    if (characterBack) characterBack->setActive(false);
    if (characterFront) characterFront->setActive(false);
    if (weaponScript) weaponScript->gameObject().setActive(false);
    if (haloScript) haloScript->gameObject().setActive(false);
}
