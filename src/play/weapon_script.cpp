/*
 * Shows the selected weapon and follows the swing until fin() throws it. awake() loads and
 * preloads the weapon's sheet, and changeImage() then picks frames from it. State 10 is final
 * here: after it changeImage() and a second fin() return at once.
 */
#include "play/weapon_script.h"

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "state/variables.h"

using platform::Random;

void WeaponScript::awake() {
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    const auto* vars = Variables::instance;
    const std::string weapon = vars ? vars->getStringWeapon(vars->quelleWeapon) : std::string();
    spriteSheet = play::loadSheet("Weapons/" + weapon + "/arme/");
    play::preloadSheet(spriteSheet);
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, "001");
}

std::string WeaponScript::frameName(int quelle) {
    // Frame 0 gives "001", 8 gives "009" and 9 gives "010". The name keeps three digits for frames
    // 0 to 98.
    return (quelle <= 8 ? "00" : "0") + std::to_string(quelle + 1);
}

void WeaponScript::changeImage(int quelle) {
    if (state == 10) return;  // the loose weapon keeps its "game over" picture
    quelleImageJoue = quelle;
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, frameName(quelle));
}

void WeaponScript::son() {
    if (SoundsControl::instance) SoundsControl::instance->playWeaponSound();
}

void WeaponScript::fin() {
    if (state == 10) return;
    // Set before the rest, so a repeated call cannot shift the weapon or draw new speeds.
    state = 10;
    // Out of the character's hands: it no longer follows him.
    gameObject().setParent(nullptr, true);
    transform().translate({-0.1f, 0.09f, 0});
    if (rb2d) {
        rb2d->setSimulated(true);
        rb2d->setBodyType(platform::BodyType::Dynamic);
        rb2d->setVelocity({Random::range(-0.9f, -0.6f), Random::range(0.15f, 0.3f)});
        rb2d->setAngularVelocity(Random::range(120.0f, 180.0f));
    }
    if (spriteRenderer) {
        // Shown directly, because changeImage() refuses pictures once the state is 10.
        play::show(*spriteRenderer, spriteSheet, "game over");
        spriteRenderer->setSortingLayerName("WeaponFront");
    }
}
