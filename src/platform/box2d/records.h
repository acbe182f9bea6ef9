// The backend's record behind each physics component: the Box2D objects made for it and what was
// last synchronised, so each step only touches what changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/box2d/collider_geometry.h"
#include "platform/physics.h"

namespace platform::box2d {

struct ColliderRecord;

enum RecordKind : int { kBodyRecord = 1, kColliderRecord, kJointRecord };

// A Rigidbody2D's body, or the static body that holds a collider with no Rigidbody2D above it.
struct BodyRecord : detail::PhysicsHandle {
    BodyRecord() { kind = kBodyRecord; }
    std::uint64_t order = 0;  // made after every record of a lower order: the world's sync order
    bool massQueued = false;
    bool motionQueued = false;
    bool moving = false;  // in the list of bodies the step may move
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
    ColliderRecord() { kind = kColliderRecord; }
    std::uint64_t order = 0;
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
    JointRecord() { kind = kJointRecord; }
    HingeJoint2D* hinge = nullptr;
    GameObject* object = nullptr;
    b2RevoluteJoint* joint = nullptr;
    std::uint32_t version = 0;
    bool warnedNoBody = false;
};

}  // namespace platform::box2d
