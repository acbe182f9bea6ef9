// The backend's record behind each physics component: the Box2D objects made for it and what was
// last synchronised, so each step only touches what changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/box2d/collider_geometry.h"
#include "platform/physics.h"

namespace platform::detail {
// Components hold a pointer to this; the backend's records derive from it.
struct PhysicsHandle {
    bool dead = false;  // its component is gone; the record lingers until queued events are delivered
    const void* world = nullptr;  // the world that made it
};
}  // namespace platform::detail

namespace platform::box2d {

struct ColliderRecord;

// A Rigidbody2D's body, or the static body that holds a collider with no Rigidbody2D above it.
struct BodyRecord : detail::PhysicsHandle {
    Rigidbody2D* rigidbody = nullptr;  // nullptr: a collider's static holder
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    bool enabled = false;
    std::uint64_t stamp = 0;       // the transform chain's stamp when the pose was last synchronised
    b2Vec2 syncedPosition{0, 0};   // metres, as last read from or written to the body
    float syncedAngle = 0;         // radians
    bool massDirty = true;
    std::vector<ColliderRecord*> colliders;
    std::uint64_t pass = 0;       // the sync pass that last read the object's stamp ...
    std::uint64_t passStamp = 0;  // ... and what it read
};

struct ColliderRecord : detail::PhysicsHandle {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    BodyRecord* owner = nullptr;
    bool ownsHolder = false;  // `owner` is this collider's own static holder
    bool needsOwner = true;
    bool built = false;
    std::vector<b2Fixture*> fixtures;
    ColliderGeometry geometry;
    std::uint32_t version = 0;
    std::uint64_t stamp = 0;
    std::string problem;  // the last shape problem logged, so it is logged once
};

struct JointRecord : detail::PhysicsHandle {
    HingeJoint2D* hinge = nullptr;
    GameObject* object = nullptr;
    b2RevoluteJoint* joint = nullptr;
    std::uint32_t version = 0;
    bool warnedNoBody = false;
};

}  // namespace platform::box2d
