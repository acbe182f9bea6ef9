#include "platform/box2d/contact_tracker.h"

namespace platform::box2d {

namespace {
ColliderRecord* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}
}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderRecord* ra = recordOf(fa);
    ColliderRecord* rb = recordOf(fb);
    if (!ra || !rb || ra == rb) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    PairState& state = pairs_[keyOf(ra, rb)];
    state.trigger = trigger;
    if (state.contacts++ > 0) return;

    ContactEvent event{trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, ra, rb};
    if (!trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const b2Vec2 point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetPosition();
        event.point = toUnits(point);
        event.velocityA = toUnits(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
        event.velocityB = toUnits(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    events_.push_back(event);
}

void ContactTracker::EndContact(b2Contact* contact) {
    ColliderRecord* ra = recordOf(contact->GetFixtureA());
    ColliderRecord* rb = recordOf(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    auto it = pairs_.find(keyOf(ra, rb));
    if (it == pairs_.end()) return;
    if (--it->second.contacts > 0) return;
    const bool trigger = it->second.trigger;
    pairs_.erase(it);
    if (trigger) events_.push_back({ContactEvent::Kind::TriggerExit, ra, rb});
}

std::vector<ContactEvent> ContactTracker::takeEvents() {
    std::vector<ContactEvent> out;
    out.swap(events_);
    return out;
}

void ContactTracker::forget(const ColliderRecord* record) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == record || it->first.second == record)
            it = pairs_.erase(it);
        else
            ++it;
    }
}

}  // namespace platform::box2d
