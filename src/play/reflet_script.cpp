/*
 * Moves the object up in growing steps until the next one would reach posY + kSweep, then returns
 * it to rest and draws a new wait. The wait counts from the start of a sweep, not its end.
 */
#include "play/reflet_script.h"

using platform::Time;

namespace {
constexpr float kSweep = 0.6f;     // how far above its rest the glint travels
constexpr float kTopSpeed = 0.1f;  // the speed never reaches this
constexpr float kRestSpeed = 0.01f;
}  // namespace

void RefletScript::awake() {
    temps = Time::realtimeSinceStartup();
    posY = transform().localPosition().y;
}

void RefletScript::update() {
    const float now = Time::realtimeSinceStartup();
    if (now - temps >= duree) {
        go = true;
        temps = now;
    }
    if (!go) return;
    platform::Vec3 p = transform().localPosition();
    if (p.y + vitesse < posY + kSweep) {
        const float faster = vitesse + acceleration;
        // The step grows 0.010, 0.014, 0.018 and settles near 0.098, since 0.102 would pass
        // kTopSpeed.
        if (faster < kTopSpeed) vitesse = faster;
        p.y += vitesse * Time::timeScale();
    } else {
        p.y = posY;
        go = false;
        vitesse = kRestSpeed;
        duree = static_cast<float>(platform::Random::range(3, 9));
    }
    transform().setLocalPosition(p);
}
