/*
 * Plays keyframed animations on game objects through a small state machine. A state holds tracks,
 * which sample a value for a property at a given time, and timed events. advance drives an
 * Animator: it takes due transitions, moves the clock, fires the events passed and then writes the
 * sampled pose to the object or its named children. Triggers set from outside wait in a list until
 * a transition consumes them. Live animators are also kept in one shared list, which they join
 * when added and leave before being freed.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {
namespace {

// A function-local static is built on first use, so the list exists whichever animator registers
// first.
std::vector<Animator*>& animators() {
    static std::vector<Animator*> list;
    return list;
}

// Maps progress t from 0 to 1 onto a curve: at t = 0.5, EaseIn gives 0.25, EaseOut 0.75 and
// EaseInOut 0.5. Constant stays at 0 until the end is reached.
float ease(Interpolation in, float t) {
    switch (in) {
        case Interpolation::Linear: return t;
        case Interpolation::EaseIn: return t * t;
        case Interpolation::EaseOut: return 1 - (1 - t) * (1 - t);
        case Interpolation::EaseInOut: return t * t * (3 - 2 * t);
        case Interpolation::Constant: return t >= 1 ? 1.0f : 0.0f;
    }
    return t;
}

bool isFlag(TrackProperty p) { return p == TrackProperty::Enabled || p == TrackProperty::Active; }

void applyOpacity(GameObject& o, float alpha) {
    for (const auto& c : o.components()) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) s->setAlpha(alpha);
        else if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setAlpha(alpha);
    }
}

// Switches the drawing and button components only; the object itself stays active, unlike with
// TrackProperty::Active.
void applyEnabled(GameObject& o, bool on) {
    for (const auto& c : o.components()) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) s->setEnabled(on);
        else if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setEnabled(on);
        else if (auto* b = dynamic_cast<Button*>(c.get())) b->setEnabled(on);
    }
}

// Single-number properties take their value from v.x, including PositionY and ScaleY, because the
// float overload of key stores it there. The one-axis cases read the current vector first so that
// the other axes keep their values.
void applyValue(GameObject& o, TrackProperty p, Vec3 v) {
    Transform& t = o.transform();
    switch (p) {
        case TrackProperty::Position: t.setLocalPosition(v); break;
        case TrackProperty::PositionX: { auto q = t.localPosition(); q.x = v.x; t.setLocalPosition(q); break; }
        case TrackProperty::PositionY: { auto q = t.localPosition(); q.y = v.x; t.setLocalPosition(q); break; }
        case TrackProperty::Scale: t.setLocalScale(v); break;
        case TrackProperty::ScaleX: { auto s = t.localScale(); s.x = v.x; t.setLocalScale(s); break; }
        case TrackProperty::ScaleY: { auto s = t.localScale(); s.y = v.x; t.setLocalScale(s); break; }
        case TrackProperty::Rotation: t.setLocalRotation(v.x); break;
        case TrackProperty::Opacity: applyOpacity(o, v.x); break;
        case TrackProperty::Enabled: applyEnabled(o, v.x >= 0.5f); break;
        case TrackProperty::Active: o.setActive(v.x >= 0.5f); break;
    }
}

}  // namespace

// ---- track ----

AnimationTrack& AnimationTrack::key(float time, Vec3 value, Interpolation in) {
    // Flags are read as v.x >= 0.5, so a blend would flip them midway. With keys 0 at 0 s and 1 at
    // 2 s, a linear track would switch on at 1 s instead of 2 s.
    if (isFlag(property_)) in = Interpolation::Constant;
    const Keyframe k{std::max(0.0f, time), value, in};
    // Keeps the keys sorted by time, as sample's binary search requires, whatever order they are
    // added in. A key at an already used time goes after the existing one, which makes the value
    // jump there.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& e) { return t < e.time; });
    keys_.insert(it, k);
    return *this;
}

AnimationTrack& AnimationTrack::key(float time, float value, Interpolation in) { return key(time, Vec3{value, 0, 0}, in); }

Vec3 AnimationTrack::sample(float time) const {
    // Times outside the keys hold the first or last value. Past these checks the search below is
    // sure to find a key on both sides, so `next - 1` and `*next` are valid.
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& e) { return t < e.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    // The curve is that of the key being approached, not the one left behind. From 0 at 0 s to 10
    // at 2 s with EaseIn, time 1 s gives u = 0.25 and a value of 2.5.
    const float u = span > 0 ? ease(b.interpolation, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * u;
}

// ---- state ----

AnimationTrack& AnimationState::track(TrackProperty property, const std::string& path) {
    // Asking again for the same property and path returns the existing track, so further keys add
    // to it.
    for (auto& t : tracks_)
        if (t.property() == property && t.path() == path) return t;
    return tracks_.emplace_back(path, property);
}

AnimationState& AnimationState::addEvent(float time, std::function<void()> call) {
    events_.push_back({std::max(0.0f, time), std::move(call)});
    return *this;
}

float AnimationState::length() const {
    // A length of 0 or more was set explicitly and wins, even if tracks run longer. A negative one
    // means the state lasts as long as its longest track or latest event.
    if (length_ >= 0) return length_;
    float l = 0;
    for (const auto& t : tracks_) l = std::max(l, t.length());
    for (const auto& e : events_) l = std::max(l, e.time);
    return l;
}

// ---- animator ----

Animator::~Animator() { unregister(); }

void Animator::onAdded() {
    animators().push_back(this);
    registered_ = true;
}

void Animator::onBeforeFree() { unregister(); }

// Reached from both onBeforeFree and the destructor; the flag makes the second call do nothing.
void Animator::unregister() {
    if (!registered_) return;
    registered_ = false;
    animators().erase(std::remove(animators().begin(), animators().end(), this), animators().end());
}

// This is the live list: adding or freeing an animator while looping over it invalidates the
// iterators.
const std::vector<Animator*>& Animator::all() { return animators(); }

AnimationState& Animator::addState(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) it = states_.emplace(name, AnimationState(name)).first;
    // The first state added becomes the default unless one is already set.
    if (defaultState_.empty()) defaultState_ = name;
    return it->second;
}

AnimationState* Animator::findState(std::string_view name) {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

void Animator::addTransition(std::string from, std::string to, std::string trigger, bool waitForEnd) {
    transitions_.push_back({std::move(from), std::move(to), std::move(trigger), waitForEnd});
}

void Animator::awake() {
    if (current_.empty() && !defaultState_.empty()) enter(defaultState_);
}

void Animator::onEnable() {
    // Shown again after being hidden: start over from the default state, as a freshly shown object.
    if (everEnabled_ && !defaultState_.empty()) {
        triggers_.clear();
        enter(defaultState_);
    }
    everEnabled_ = true;
}

// Only resets the clock; the pose is written by the next advance. entered_ tells that step to
// include events at time 0.
void Animator::enter(std::string_view state) {
    current_.assign(state);
    time_ = 0;
    entered_ = true;
}

void Animator::play(std::string_view state) {
    if (!findState(state)) {
        logWarningOnce("animator on " + gameObject().name() + " has no state \"" + std::string(state) + "\"");
        return;
    }
    enter(state);
}

// A trigger is either set or not: setting it twice before it is consumed causes one transition.
void Animator::setTrigger(const std::string& name) {
    if (!isTriggerSet(name)) triggers_.push_back(name);
}

void Animator::resetTrigger(const std::string& name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::isTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    const float len = it->second.length();
    // Grows past 1 once a state has run beyond its length, and counts laps in a looping one.
    return len > 0 ? time_ / len : 1.0f;
}

// Takes the first transition that is due, in the order they were added, and reports whether the
// state changed.
bool Animator::takeTransitions() {
    auto it = states_.find(current_);
    if (it == states_.end()) return false;
    const AnimationState& state = it->second;
    // A looping state never counts as ended, so transitions that wait for the end cannot leave it.
    const bool ended = !state.loop() && time_ >= state.length();
    for (const auto& t : transitions_) {
        if (t.from != current_ && t.from != kAnyState) continue;
        if (t.to == current_ && t.from == kAnyState && t.trigger.empty()) continue;
        if (!findState(t.to)) continue;
        if (t.trigger.empty()) {
            if (t.from == current_ && ended) {
                enter(t.to);
                return true;
            }
            continue;
        }
        // A trigger that must wait for the end stays set meanwhile. It is consumed only when its
        // transition is really taken.
        if (!isTriggerSet(t.trigger) || (t.waitForEnd && !ended)) continue;
        resetTrigger(t.trigger);
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::fireEvents(const AnimationState& state, float from, float to, bool includeFrom) {
    for (const auto& e : state.events()) {
        // The start is normally excluded because the previous step already fired events lying
        // exactly on it. It is included on entering a state and at the start of each new lap.
        const bool due = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (due && e.call) e.call();
    }
}

void Animator::applyPose(const AnimationState& state, float time) {
    for (const auto& track : state.tracks()) {
        GameObject* target = track.path().empty() ? &gameObject() : gameObject().findChild(track.path());
        if (!target) {
            logWarningOnce("animator on " + gameObject().name() + ": no child \"" + track.path() + "\"");
            continue;
        }
        applyValue(*target, track.property(), track.sample(time));
    }
}

void Animator::advance(float dt) {
    // States may have been added after awake ran; the default is then entered here.
    if (current_.empty()) {
        if (defaultState_.empty()) return;
        enter(defaultState_);
    }
    // A few transitions may chain in one step (a trigger into a state that ends at once), bounded
    // so that a cycle of empty states cannot hang the frame.
    for (int guard = 0; guard < 8 && takeTransitions(); ++guard) {
    }
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationState& state = it->second;
    const std::string& stateName = it->first;  // the state's own key: an event may change current_
    const float len = state.length();
    // Both are saved before the clock moves: `before` starts the event window, and `first` lets
    // events at time 0 fire once after entry.
    const float before = time_;
    const bool first = entered_;
    entered_ = false;
    time_ += dt * state.speed();

    if (state.loop() && len > 0) {
        // Events of every lap passed in this step, each once.
        float lapStart = std::floor(before / len) * len;
        float from = before - lapStart;
        bool includeFrom = first;
        // With a length of 1, a step from 0.8 to 2.3 covers 0.8 to 1, then 0 to 1, then 0 to 0.3.
        // Landing exactly on a lap's end also opens the next lap, firing its events at 0; the
        // following step excludes them.
        while (true) {
            const float lapEnd = lapStart + len;
            const float to = std::min(time_, lapEnd) - lapStart;
            fireEvents(state, from, to, includeFrom);
            // The old state's pose must not be written over the new state, whose own pose follows
            // in the next advance.
            if (current_ != stateName) return;  // an event switched state
            if (time_ < lapEnd) break;
            lapStart = lapEnd;
            from = 0;
            includeFrom = true;
        }
        applyPose(state, std::fmod(time_, len));
    } else {
        // Both ends are held at the length, so once the state is over the window is empty and an
        // event on the last moment does not repeat. Looping states of zero length also come here,
        // which avoids dividing by 0.
        fireEvents(state, std::min(before, len), std::min(time_, len), first);
        if (current_ != stateName) return;
        // Keeps writing the final pose for as long as the state stays current, so other changes to
        // the same properties are overwritten.
        applyPose(state, std::min(time_, len));
    }
}

}  // namespace platform
