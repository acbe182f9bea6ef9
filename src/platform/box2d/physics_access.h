// The Box2D backend's door to the physics components' internals (their change flags, the
// values the simulation writes back, the handle to the backend's record).
#pragma once

#include "platform/physics.h"

namespace platform::detail {

struct PhysicsAccess {
    // Rigidbody2D
    static std::uint32_t& dirty(Rigidbody2D& rb) { return rb.dirty_; }
    static PhysicsHandle*& handle(Rigidbody2D& rb) { return rb.handle_; }
    // Sets the fields without touching dirty_, so results of the simulation are not taken for
    // changes the backend still has to apply.
    static void writeBack(Rigidbody2D& rb, Vec2 velocity, float angularVelocity, bool sleeping) {
        rb.velocity_ = velocity;
        rb.angularVelocity_ = angularVelocity;
        rb.sleeping_ = sleeping;
    }
    // takeForces fills this by position, so the member order must match its initialiser; swapping
    // the two Vec2 members would still compile.
    struct Forces {
        Vec2 force, impulse;
        float torque, angularImpulse;
    };
    // Reads and zeroes in one go, so what was accumulated is handed over once: after a force of
    // (3, 0) the first call returns it and the next returns 0. The DirtyForces bit stays as it
    // was; clearing it is left to the caller, through dirty().
    static Forces takeForces(Rigidbody2D& rb) {
        Forces f{rb.pendingForce_, rb.pendingImpulse_, rb.pendingTorque_, rb.pendingAngularImpulse_};
        rb.pendingForce_ = rb.pendingImpulse_ = {};
        rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0;
        return f;
    }
    static constexpr std::uint32_t kDirtyType = Rigidbody2D::DirtyType;
    static constexpr std::uint32_t kDirtyVelocity = Rigidbody2D::DirtyVelocity;
    static constexpr std::uint32_t kDirtyAngularVelocity = Rigidbody2D::DirtyAngularVelocity;
    static constexpr std::uint32_t kDirtyGravityScale = Rigidbody2D::DirtyGravityScale;
    static constexpr std::uint32_t kDirtyFreezeRotation = Rigidbody2D::DirtyFreezeRotation;
    static constexpr std::uint32_t kDirtyMass = Rigidbody2D::DirtyMass;
    static constexpr std::uint32_t kDirtyDrag = Rigidbody2D::DirtyDrag;
    static constexpr std::uint32_t kDirtyForces = Rigidbody2D::DirtyForces;
    static constexpr std::uint32_t kDirtyWake = Rigidbody2D::DirtyWake;
    static constexpr std::uint32_t kDirtyContinuous = Rigidbody2D::DirtyContinuous;

    // Collider2D
    static PhysicsHandle*& handle(Collider2D& c) { return c.handle_; }
    // By value, unlike dirty(): the backend can compare versions but not advance them.
    static std::uint32_t shapeVersion(const Collider2D& c) { return c.shapeVersion_; }

    // HingeJoint2D
    static PhysicsHandle*& handle(HingeJoint2D& j) { return j.handle_; }
    static std::uint32_t version(const HingeJoint2D& j) { return j.version_; }
    // Leaves version_ alone, so a measured angle and speed do not look like an edited joint.
    static void writeBack(HingeJoint2D& j, float angle, float speed) {
        j.jointAngle_ = angle;
        j.jointSpeed_ = speed;
    }
    // Clears only the pointer; version_ does not advance.
    static void forgetConnectedBody(HingeJoint2D& j) { j.connectedBody_ = nullptr; }
};

}  // namespace platform::detail
