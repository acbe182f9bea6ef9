#include "play/boule_et_facette_script.h"

#include <cmath>

#include "platform/render.h"
#include "play/boule_script.h"
#include "play/camera_script.h"
#include "play/effect_steps.h"
#include "play/object_pooler.h"

using platform::GameObject;
using platform::Random;
using platform::SpriteRenderer;
using platform::Time;

namespace {
constexpr float kFadeStep = 0.05f;  // opacity per frame
constexpr float kSetUpGap = 0.08f;  // lights stay at least this far below the ball
constexpr float kActivationGap = 0.06f;

float randomChannel() { return static_cast<float>(Random::range(66, 255)) / 100.0f; }

// The light child of a spot, placed at world (0, y) below the ball.
void placeLight(GameObject& spot, float y) {
    if (GameObject* light = spot.child(0)) light->transform().setPosition({0, y, light->transform().position().z});
}

void turn(GameObject& spot, float degrees) {
    float angle = spot.transform().localRotation() + degrees;
    // Bounded, so float precision holds over long runs (within a turn it is already its own
    // remainder: the division is only made when it would change something).
    if (!(std::fabs(angle) < 360.0f)) angle = std::fmod(angle, 360.0f);
    spot.transform().setLocalRotation(angle);
}
}  // namespace

void BouleEtFacetteScript::awake() {
    if (init) return;  // set up already by an activation that came first
    setUp();
    gameObject().setActive(false);  // waits for the first disco
}

void BouleEtFacetteScript::setUp() {
    init = true;
    const float h = CameraScript::halfHeight();
    const float ball = BouleScript::ballHeight();
    ObjectPooler* pool = ObjectPooler::instance;
    if (!pool) platform::logWarningOnce("BouleEtFacetteScript: no pool for the light spots");
    for (int i = 0; i < kSpots; ++i) {
        GameObject* spot = pool ? pool->GetPooledObject("Facette") : nullptr;
        facette[i] = spot;
        if (!spot) continue;
        spot->setActive(true);  // taken: the next request gets another copy
        spot->transform().setPosition({0, ball, 0});
        placeLight(*spot, Random::range(-h, ball - kSetUpGap));
        turn(*spot, Random::range(0.0f, 360.0f));
        vitesse[i] = Random::range(5.0f, 30.0f);
        scale[i] = vitesse[i] / 50 + 0.65f;
        setScale(i, scale[i]);
        const float r = randomChannel();
        const float g = randomChannel();
        const float b = randomChannel();
        GameObject* light = spot->child(0);
        spriteRendererFacette[i] = light ? light->getComponent<SpriteRenderer>() : nullptr;
        if (spriteRendererFacette[i]) spriteRendererFacette[i]->setColor({r, g, b, 0});
        alpha[i] = vitesse[i] / 50 + 0.45f;
    }
    for (GameObject* spot : facette)
        if (spot) spot->setActive(false);
    active = true;
}

void BouleEtFacetteScript::setScale(int spot, float value) {
    if (facette[spot]) facette[spot]->transform().setLocalScale({value, value, 1});
}

void BouleEtFacetteScript::activation() {
    if (!init) setUp();
    gameObject().setActive(true);
    const float h = CameraScript::halfHeight();
    const float ball = BouleScript::ballHeight();
    for (int i = 0; i < kSpots; ++i) {
        GameObject* spot = facette[i];
        if (!spot) continue;
        spot->setActive(true);
        setScale(i, scale[i]);
        placeLight(*spot, Random::range(-h, ball - kActivationGap));
        turn(*spot, Random::range(0.0f, 360.0f));
    }
    active = true;
    countFin = 0;
    temps = 0;
    tempsChange = Random::range(1, 300);
    if (bouleScript) bouleScript->activation();
}

void BouleEtFacetteScript::desactivation() {
    active = false;
    countFin = 0;
    if (bouleScript) bouleScript->desactivation();
}

// Every frame: the spots turn clockwise on game time and fade towards their opacity, or out.
void BouleEtFacetteScript::update() {
    if (!init) {
        setUp();
        gameObject().setActive(false);
        return;
    }
    const float degrees = -Time::deltaTime();
    int fadedOut = 0;
    for (int i = 0; i < kSpots; ++i) {
        GameObject* spot = facette[i];
        SpriteRenderer* light = spriteRendererFacette[i];
        if (!spot || !light) {
            ++fadedOut;  // a spot the pool could not give counts as gone
            continue;
        }
        turn(*spot, degrees * vitesse[i]);
        float a = light->color().a;
        if (active) {
            play::stepTowards(a, alpha[i], kFadeStep);
        } else if (a - kFadeStep <= 0) {
            a = 0;
            ++fadedOut;
        } else {
            a -= kFadeStep;
        }
        light->setAlpha(a);
    }
    if (active) return;
    // Counted afresh each frame, so each spot counts once however long it has been out.
    countFin = fadedOut;
    if (countFin == kSpots) deactivateAll();
}

void BouleEtFacetteScript::deactivateAll() {
    for (GameObject* spot : facette)
        if (spot) spot->setActive(false);
    gameObject().setActive(false);
}

// Every physics step while on: one shared counter advances once per spot visited, and the spot on
// which it reaches its limit blinks off for a short while or back on for a longer one.
void BouleEtFacetteScript::fixedUpdate() {
    if (!active || !init) return;
    for (int i = 0; i < kSpots; ++i) {
        temps += 1;
        if (temps < tempsChange) continue;
        temps = 0;
        GameObject* spot = facette[i];
        const bool visible = spot && spot->transform().localScale().x != 0;
        if (visible) {
            setScale(i, 0);
            tempsChange = Random::range(15, 45);
        } else {
            setScale(i, scale[i]);
            tempsChange = Random::range(60, 180);
        }
    }
}
