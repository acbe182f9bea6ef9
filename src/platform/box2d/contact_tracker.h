// Turns Box2D's per-fixture contact begin/end into per-collider-pair events: a pair enters when
// its first fixture contact begins and exits when its last one ends, so a collider split into
// several pieces (or an edge chain) still reports one enter per entry.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/box2d/records.h"

namespace platform::box2d {

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    Vec2 point{};                   // collisions: the first contact point, world units
    Vec2 velocityA{}, velocityB{};  // collisions: each side's velocity at that point
};

class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Hands the queued events over in `out` (its old contents are dropped; both lists keep
    // their storage, so a warm step asks the heap for nothing).
    void takeEvents(std::vector<ContactEvent>& out);
    bool hasEvents() const { return !events_.empty(); }
    // Drops every pair the record is part of (its component went away).
    void forget(const ColliderRecord* record);
    std::size_t touchingPairs() const { return pairs_.size(); }

private:
    // A few hundred pairs touch at most: a flat list searched from the end (the newest pairs
    // end first) costs less than hashing and never allocates once grown.
    struct Pair {
        const ColliderRecord* first;
        const ColliderRecord* second;
        int contacts = 0;
        bool trigger = false;
    };
    Pair* find(const ColliderRecord* a, const ColliderRecord* b);
    void remove(Pair& pair);

    std::vector<Pair> pairs_;
    std::vector<ContactEvent> events_;
};

}  // namespace platform::box2d
