#include "play/autoplay.h"

#include <string>

#include "flow/canvas_pop_up_script.h"
#include "flow/game_over_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "play/game_control.h"
#include "play/object_pooler.h"
#include "play/girl_script.h"
#include "play/play_rules.h"
#include "play/zombie0_script.h"
#include "play/zombie1_script.h"
#include "play/zombie2_script.h"
#include "snapshots/canvas_pola_script.h"
#include "state/variables.h"

using platform::GameObject;
using platform::Time;
using platform::Vec2;

namespace {

// The middle of the field: clear of every button on every screen shape.
constexpr Vec2 kFieldPoint{0.0f, 0.0f};
constexpr long kStartEvery = 30;  // frames between two taps on the start screen

Vec2 toScreen(Vec2 world) {
    if (auto& hook = platform::driverHooks().worldToScreen) return hook(world);
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    return {(world.x + 0.5f) * w, h * 0.5f + world.y * w};
}

// Where a walker will stand at its update in the next frame: one physics step further.
float nextX(const GameObject& walker, const platform::Rigidbody2D* body) {
    const float x = walker.transform().position().x;
    return body ? x + body->velocity().x * Time::fixedDeltaTime() : x;
}

float stepOf(const platform::Rigidbody2D* body) { return body ? body->velocity().x * Time::fixedDeltaTime() : 0; }

// The zombie should be struck on the next frame: it has reached the x its head scores best
// from, or it is about to reach the character.
bool strikeNow(float x, float step, float best) {
    if (!play::inStrikeZone(x)) return false;
    return x + step / 2 >= best || x + step >= play::kArrival;
}

// A press and release on the named button, as a finger would give it (false when none is shown).
bool pressIfShown(const std::string& name) { return platform::EventSystem::queueClick(name); }

}  // namespace

void Autoplay::install() {
    static Autoplay player;
    platform::driverHooks().autoplay = [] { player.beforeFrame(); };
}

void Autoplay::beforeFrame() {
    if (pressedAt_) {  // the finger goes up the frame after it went down
        platform::InputState::pointerUp(0, *pressedAt_);
        pressedAt_.reset();
        return;
    }
    if (buttonCooldown_ > 0) --buttonCooldown_;
    else if (pressButtons()) {
        buttonCooldown_ = 30;
        return;
    }
    play();
}

void Autoplay::tapField() {
    const Vec2 screen = toScreen(kFieldPoint);
    platform::InputState::pointerDown(0, screen);
    pressedAt_ = screen;
}

// Pop-ups first (the terms are accepted, the others and the polaroid offer closed), then the
// game-over panel's restart.
bool Autoplay::pressButtons() {
    if (auto* popup = CanvasPopUpScript::instance; popup && popup->popUp && popup->popUp->activeInHierarchy()) {
        return pressIfShown("PopUpButtonRight");
    }
    if (auto* offer = CanvasPolaScript::instance; offer && offer->pola && offer->pola->activeInHierarchy())
        return pressIfShown("ButtonPolaClose");
    auto* game = GameControl::instance;
    if (game && game->gameState == 10 && game->gameOverScript && game->gameOverScript->clickOk())
        return pressIfShown("ButtonRestart");
    return false;
}

// The walkers on the field: the pool's active copies (the controller's list records every spawn and
// only grows, so a long run would make it slow to scan).
const std::vector<Autoplay::Walker>& Autoplay::walkersInPlay() {
    auto& out = walkers_;
    out.clear();
    if (!ObjectPooler::instance) return out;
    const ObjectPooler& pooler = *ObjectPooler::instance;
    const auto& pool = pooler.pooledObjects;
    if (slotsPooler_ != pooler.gameObject().id() || pool.size() < slotsScanned_) {
        slotsPooler_ = pooler.gameObject().id();
        slotsScanned_ = 0;
        walkerSlots_.clear();
    }
    // A copy keeps the tag its prefab gave it.
    for (; slotsScanned_ < pool.size(); ++slotsScanned_) {
        const GameObject& o = *pool[slotsScanned_];
        if (o.compareTag("Zombie0") || o.compareTag("Zombie1") || o.compareTag("Zombie2") || o.compareTag("Girl"))
            walkerSlots_.push_back(slotsScanned_);
    }
    if (known_.size() < pool.size()) known_.resize(pool.size());
    for (const std::size_t i : walkerSlots_) {
        GameObject* o = pool[i];
        if (o->activeInHierarchy()) out.push_back(partsOf(i, *o));
    }
    return out;
}

// Looked up again when another object holds the pool's place or its components changed.
const Autoplay::Walker& Autoplay::partsOf(std::size_t poolIndex, GameObject& object) {
    Known& known = known_[poolIndex];
    if (known.walker.object != &object || known.id != object.id() || known.components != object.components().size()) {
        known.id = object.id();
        known.components = object.components().size();
        known.walker = {&object,
                        object.getComponent<platform::Rigidbody2D>(),
                        object.getComponent<GirlScript>(),
                        object.getComponent<Zombie0Script>(),
                        object.getComponent<Zombie2Script>(),
                        object.getComponent<Zombie1Script>()};
    }
    return known.walker;
}

bool Autoplay::innocentInZone(const std::vector<Walker>& walkers) const {
    for (const Walker& w : walkers) {
        if (!w.girl || w.girl->state != 0) continue;
        const float x = nextX(*w.object, w.body), step = stepOf(w.body);
        // One step either way: a frame may run two physics steps, or none.
        if (play::inStrikeZone(x) || play::inStrikeZone(x + step) || play::inStrikeZone(x - step)) return true;
    }
    return false;
}

bool Autoplay::zombieWantsStrike(const std::vector<Walker>& walkers) const {
    for (const Walker& w : walkers) {
        const float x = nextX(*w.object, w.body), step = stepOf(w.body);
        if (w.normal && w.normal->state == 0) {
            if (strikeNow(x, step, kBestNormal)) return true;
        } else if (w.fast && w.fast->state == 0) {
            if (strikeNow(x, step, kBestFast)) return true;
        } else if (const Zombie1Script* fat = w.fat; fat && fat->vies > 0 && fat->state != 10) {
            // The first two hits only stun it: strike as soon as it is in the zone and walking.
            const bool last = fat->vies == 1;
            if (last ? strikeNow(x, step, kBestFat) : (fat->state == 0 && play::inStrikeZone(x))) return true;
        }
    }
    return false;
}

void Autoplay::play() {
    auto* game = GameControl::instance;
    if (!game) return;
    ++framesSinceStart_;
    const int code = Variables::instance ? Variables::instance->reloadState : 0;
    if (game->gameState == 0 && code == 0 && game->canvasIntro && game->canvasIntro->activeInHierarchy()) {
        if (framesSinceStart_ >= kStartEvery) {
            framesSinceStart_ = 0;
            tapField();
        }
        return;
    }
    if (game->gameState != 1) return;
    const auto& walkers = walkersInPlay();
    if (innocentInZone(walkers)) return;
    if (zombieWantsStrike(walkers)) tapField();
}
