/*
 * Counts the touching fixture contacts of each pair of collider records and queues events as that
 * count leaves 0 or returns to it. Box2D calls BeginContact and EndContact; both look the pair up
 * in pairs_ and append to events_, which takeEvents later hands out. The end of a collision queues
 * nothing, unlike the end of a trigger overlap.
 */
#include "platform/box2d/contact_tracker.h"

#include <algorithm>

namespace platform::box2d {

namespace {
ColliderRecord* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}
}  // namespace

ContactTracker::Pair* ContactTracker::find(const ColliderRecord* a, const ColliderRecord* b) {
    if (b < a) std::swap(a, b);
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it)
        if (it->first == a && it->second == b) return &*it;
    return nullptr;
}

void ContactTracker::remove(Pair& pair) {
    // Fills the gap with the last pair, so the reference no longer names the removed one;
    // EndContact copies trigger beforehand for that reason.
    pair = pairs_.back();
    pairs_.pop_back();
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderRecord* ra = recordOf(fa);
    ColliderRecord* rb = recordOf(fb);
    if (!ra || !rb || ra == rb) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    Pair* pair = find(ra, rb);
    if (!pair) pair = &pairs_.emplace_back(Pair{std::min(ra, rb), std::max(ra, rb)});
    pair->trigger = trigger;
    // Two pieces touching the same collider take the count to 2, but only the step from 0 to 1
    // queues an event.
    if (pair->contacts++ > 0) return;

    ContactEvent event{trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, ra, rb};
    if (!trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const b2Vec2 point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetPosition();
        event.point = toUnits(point);
        // Sampled inside the callback because the event is read later, when the solver may have
        // changed both velocities.
        event.velocityA = toUnits(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
        event.velocityB = toUnits(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    events_.push_back(event);
}

void ContactTracker::EndContact(b2Contact* contact) {
    ColliderRecord* ra = recordOf(contact->GetFixtureA());
    ColliderRecord* rb = recordOf(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    Pair* pair = find(ra, rb);
    // forget may have dropped the pair before Box2D ends its contacts.
    if (!pair) return;
    if (--pair->contacts > 0) return;
    const bool trigger = pair->trigger;
    remove(*pair);
    if (trigger) events_.push_back({ContactEvent::Kind::TriggerExit, ra, rb});
}

void ContactTracker::takeEvents(std::vector<ContactEvent>& out) {
    out.clear();
    out.swap(events_);
}

void ContactTracker::forget(const ColliderRecord* record) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.first == record || p.second == record; });
}

}  // namespace platform::box2d
