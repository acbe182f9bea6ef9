// Behaviours: components with a lifecycle, driven by the engine.
//
// Lifecycle of one behaviour
//   awake        once, when the behaviour exists and its object is first active in the hierarchy.
//                Behaviours built by a scene layout or a prefab wake after the whole layout or
//                prefab is built (so references are wired), in the order they were added.
//   onEnable     after awake, and each time the behaviour becomes enabled and active again.
//   start        once, before the first fixedUpdate or update it takes part in.
//   fixedUpdate  every fixed step (see Time); then the physics step and its callbacks.
//   update       once a frame.
//   lateUpdate   once a frame, after every update, delayed call, routine and animator.
//   onDisable    when disabled, deactivated (itself or an ancestor) or destroyed.
//   onDestroy    when destroyed, if it ever woke.
//   onApplicationPause(paused)  when the application goes to the background and comes back.
//   onTriggerEnter / onTriggerExit / onCollisionEnter  after the physics step that caused them.
//
// Frame order (Engine::frame), every frame:
//   1. input and interface events (modules' beginFrame: pointer hit test, selection, clicks)
//   2. fixed steps while the fixed clock trails game time: fixedUpdate on every active
//      behaviour, then the physics step, then trigger and collision callbacks
//   3. update
//   4. due delayed calls, then routines waiting on time, frames or conditions
//   5. animators
//   6. lateUpdate
//   7. render
//   8. end-of-frame routines, then destroys, then a pending scene load
//
// Structural changes are deferred: objects and behaviours created during a pass join the next
// one, destroys and scene loads happen at step 8. A behaviour that deactivates its own object in
// update gets onDisable at once and no further calls that frame. Delayed calls run in game time,
// even while the behaviour is disabled, and die with the behaviour. Routines stop when the
// object is deactivated or destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/game_object.h"
#include "platform/routine.h"

namespace platform {

// A contact reported by the physics step.
struct Collision {
    GameObject* other = nullptr;
    Vec2 point{};
    Vec2 relativeVelocity{};
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A class without its own fixedUpdate, update or lateUpdate is left out of that pass after
    // its first turn (these empty ones say so): an override never calls them.
    virtual void fixedUpdate() { hooksMissing_ |= kFixedUpdateHook; }
    virtual void update() { hooksMissing_ |= kUpdateHook; }
    virtual void lateUpdate() { hooksMissing_ |= kLateUpdateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Delayed calls, in game time. A named call can be cancelled or asked about by its name.
    void invoke(std::string name, std::function<void()> fn, float seconds);
    void invoke(std::function<void()> fn, float seconds) { invoke({}, std::move(fn), seconds); }
    void invokeRepeating(std::string name, std::function<void()> fn, float delay, float interval);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    // Routines: see routine.h. Returns 0 when the object is inactive (nothing is started).
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

protected:
    void onActiveInHierarchyChanged(bool) override {}

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool registered_ = false;       // known to the engine's passes
    bool awoken_ = false;
    bool enabledNotified_ = false;  // onEnable called and onDisable not yet: takes part in passes
    bool started_ = false;
    bool startQueued_ = false;
    bool dead_ = false;
    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    std::uint8_t hooksMissing_ = 0;  // hooks its class leaves empty
    std::uint8_t inPasses_ = 0;      // hooks whose pass list holds it
    std::uint64_t order_ = 0;        // when it joined the engine: the order the passes call it in
};

}  // namespace platform
