/*
 * Dresses the card for one item, then animates it frame by frame. Activation enlarges the card and
 * clears the backdrop; update shrinks the card toward objectifScale, which start must have set,
 * and derives the backdrop's darkness from the scale reached.
 */
#include "snapshots/pola_script.h"

#include <algorithm>

#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"

float PolaScript::vitesse = 10;

namespace {
constexpr float kStartScale = 1.2f;
constexpr float kSettled = 1.001f;
// At rest the card has lost 0.2 of scale, so the backdrop ends at about 0.67 alpha.
constexpr float kBacklightAlpha = 850.0f / 255.0f;  // backdrop alpha per unit of scale left to lose
}  // namespace

void PolaScript::start() { objectifScale = {1, 1, 1}; }

void PolaScript::Activation(const std::string& type, const std::string& quel) {
    if (carte) carte->transform().setLocalScale({kStartScale, kStartScale, 1});
    if (fond) fond->setColor({0, 0, 0, 0});
    std::string folder, caption;
    if (type == "avatar") {
        folder = "Avatars/";
        caption = "UNLOCK A NEW SKIN!";
    } else if (type == "weapon") {
        folder = "Weapons/";
        caption = "UNLOCK A NEW WEAPON!";
    } else {
        return;
    }
    if (content) content->setSprite(platform::Resources::load(folder + quel + "/carte2"));
    if (text) text->setText(caption);
}

// Real frame time: the card settles in half a second even in the slow motion after a death.
void PolaScript::update() {
    if (carte) {
        const platform::Vec3 s = carte->transform().localScale();
        if (s.x > kSettled) {
            // At 60 frames a second k is about 0.167, taking 1.2 to 1.167. The clamp makes a frame
            // longer than 0.1 seconds land on the target instead of overshooting.
            const float k = std::clamp(vitesse * platform::Time::unscaledDeltaTime(), 0.0f, 1.0f);
            const platform::Vec3 next = s + (objectifScale - s) * k;
            carte->transform().setLocalScale(next);
            if (fond) fond->setColor({0, 0, 0, (kStartScale - next.x) * kBacklightAlpha});
        }
    }
    if (bling0) bling0->transform().setLocalRotation(bling0->transform().localRotation() + vitesseRot);
    if (bling1) bling1->transform().setLocalRotation(bling1->transform().localRotation() - vitesseRot / 1.33f);
}
