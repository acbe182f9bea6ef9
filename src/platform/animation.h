// The animator: named states made of keyframed tracks (position, scale, rotation, opacity, enabled,
// active) on the animator's object or its children, triggers that move along declared transitions,
// and animation events that call a function at a time in a state. Animators advance on game time
// (after update, delayed calls and routines; before lateUpdate), so they stop at time scale 0.
// States are built by the scene layouts:
//
//   auto& go = animator.addState("MultiplicateurGo");
//   go.track(TrackProperty::Scale).key(0, Vec3{1, 1, 1}).key(0.15f, Vec3{1.4f, 1.4f, 1}, Interpolation::EaseInOut);
//   go.addEvent(0.3f, [&] { script.fin(); });
//   animator.addTransition("MultiplicateurGo", "Idle");           // when the state ends
//   animator.addTransition(kAnyState, "Fin", "finBoule");          // on a trigger
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace platform {

enum class TrackProperty {
    Position,   // local position (x, y, z)
    PositionX,  // local x only
    PositionY,  // local y only
    Scale,      // local scale (x, y, z)
    ScaleX,
    ScaleY,
    Rotation,   // local z rotation, degrees
    Opacity,    // alpha of the sprite renderer and graphics (image, raw image, text) on the object
    Enabled,    // enabled flag of the sprite renderer, graphics and button on the object (value ≥ 0.5)
    Active,     // the object's active flag (value ≥ 0.5)
};

// How a track reaches a key from the one before it.
enum class Interpolation { Linear, EaseIn, EaseOut, EaseInOut, Constant };

struct Keyframe {
    float time = 0;
    Vec3 value{};  // scalar properties use x
    Interpolation interpolation = Interpolation::Linear;
};

class AnimationTrack {
public:
    AnimationTrack(std::string path, TrackProperty property) : path_(std::move(path)), property_(property) {}

    AnimationTrack& key(float time, Vec3 value, Interpolation in = Interpolation::Linear);
    AnimationTrack& key(float time, float value, Interpolation in = Interpolation::Linear);

    // The value at `time` (held before the first key and after the last).
    Vec3 sample(float time) const;
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }
    const std::string& path() const { return path_; }
    TrackProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::string path_;  // child path from the animator's object ("" = the object itself)
    TrackProperty property_;
    std::vector<Keyframe> keys_;  // kept sorted by time
};

struct AnimationEvent {
    float time = 0;
    std::function<void()> call;
};

class AnimationState {
public:
    explicit AnimationState(std::string name) : name_(std::move(name)) {}

    // A track on the animator's own object, or on the child at `path` ("a/b").
    AnimationTrack& track(TrackProperty property, const std::string& path = {});
    AnimationState& addEvent(float time, std::function<void()> call);
    AnimationState& setLoop(bool loop) { loop_ = loop; return *this; }
    AnimationState& setSpeed(float speed) { speed_ = speed; return *this; }
    // Length in seconds; by default the last key or event time.
    AnimationState& setLength(float seconds) { length_ = seconds; return *this; }

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    float speed() const { return speed_; }
    float length() const;
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    bool loop_ = false;
    float speed_ = 1;
    float length_ = -1;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

inline constexpr const char* kAnyState = "*";

struct AnimatorTransition {
    std::string from;     // a state name, or kAnyState
    std::string to;
    std::string trigger;  // empty: taken when `from` reaches its end (non-looping states)
    bool waitForEnd = false;  // a trigger transition that also waits for the end of `from`
};

class Animator : public Behaviour {
public:
    ~Animator() override;

    AnimationState& addState(const std::string& name);  // the first state added is the default
    AnimationState* findState(std::string_view name);
    void setDefaultState(const std::string& name) { defaultState_ = name; }
    const std::string& defaultState() const { return defaultState_; }
    void addTransition(std::string from, std::string to, std::string trigger = {}, bool waitForEnd = false);

    // Plays `state` from its start (an unknown name: one warning, nothing changes).
    void play(std::string_view state);
    // A trigger stays set until a transition from the current state uses it (or resetTrigger).
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    float stateTime() const { return time_; }
    float normalizedTime() const;  // 0 at the start, 1 at the end (keeps growing while looping)

    // Advances by `dt` seconds of game time: transitions, events, then the pose is written.
    void advance(float dt);

    static const std::vector<Animator*>& all();

    void awake() override;
    void onEnable() override;

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    void enter(std::string_view state);
    bool takeTransitions();
    void fireEvents(const AnimationState& state, float from, float to, bool includeFrom);
    void applyPose(const AnimationState& state, float time);
    void unregister();

    std::map<std::string, AnimationState, std::less<>> states_;  // looked up by any text, uncopied
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::string> triggers_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0;          // seconds into the current state (unwrapped)
    bool entered_ = false;    // the state's time-0 events are still due
    bool registered_ = false;
    bool everEnabled_ = false;
};

}  // namespace platform
