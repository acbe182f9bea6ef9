// Turns Box2D's per-fixture contact begin/end into per-collider-pair events: a pair enters when
// its first fixture contact begins and exits when its last one ends, so a collider split into
// several pieces (or an edge chain) still reports one enter per entry.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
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

    std::vector<ContactEvent> takeEvents();
    bool hasEvents() const { return !events_.empty(); }
    // Drops every pair the record is part of (its component went away).
    void forget(const ColliderRecord* record);
    std::size_t touchingPairs() const { return pairs_.size(); }

private:
    struct PairKey {
        const ColliderRecord* first;
        const ColliderRecord* second;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            const auto a = reinterpret_cast<std::uintptr_t>(k.first), b = reinterpret_cast<std::uintptr_t>(k.second);
            return std::hash<std::uintptr_t>()(a * 31 + b);
        }
    };
    struct PairState {
        int contacts = 0;
        bool trigger = false;
    };
    static PairKey keyOf(const ColliderRecord* a, const ColliderRecord* b) {
        return a < b ? PairKey{a, b} : PairKey{b, a};
    }

    std::unordered_map<PairKey, PairState, PairHash> pairs_;
    std::vector<ContactEvent> events_;
};

}  // namespace platform::box2d
