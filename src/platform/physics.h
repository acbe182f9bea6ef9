// 2D rigid-body physics: bodies, colliders, a hinge joint, trigger and contact callbacks and a
// point query. Everything is in world units (the camera's field is 1 unit wide), seconds and
// degrees; the backend converts to whatever its solver likes internally.
//
// The components are plain data: they can be built, set and read with no simulation running
// (game tests without the physics module). Once the physics module of the engine exists, each
// fixed step
//   1. creates the bodies, colliders and joints added since the last step, applies what the game
//      changed on them (type, velocity, spin, material, size, activation), and teleports bodies
//      whose transform the game moved;
//   2. advances the simulation by the step's game time;
//   3. writes body poses back to the transforms and velocities back to the components;
//   4. delivers the trigger enter / exit and collision enter callbacks queued during the step
//      to the behaviours of both objects (Behaviour::onTriggerEnter and friends), skipping an
//      object that was destroyed or deactivated meanwhile.
// Changes made in a callback (new bodies, new velocities, deactivation) take effect in the next
// step. Deactivating an object takes its body and colliders out of the simulation; reactivating
// brings them back where the transform is.
//
// A collider belongs to the nearest Rigidbody2D on its object or an ancestor; a collider with no
// body above it is static. A body with no collider takes part in the simulation (gravity,
// velocity) but touches nothing.
//
// Contacts: one enter (and, for triggers, one exit) per pair of colliders, however many pieces
// the solver splits them into. A contact needs a dynamic body on one side: kinematic and static
// colliders pass through each other, triggers included. Collision::relativeVelocity is the other
// side's velocity minus this side's at the contact point; Collision::other is the other
// collider's object. The callbacks go to the collider's object and, when the collider sits on a
// child, to its body's object too. Layers (Collider2D::setLayer, Physics2D::ignoreLayerCollision)
// keep pairs apart that must never touch, e.g. walkers and the heads launched from inside them.
//
// Free flight is exact: a velocity the game sets is the body's velocity at that moment, and its
// path under gravity is the parabola (the backend corrects the solver's half-step lag).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"

namespace platform {

class Engine;
class EngineModule;
class Rigidbody2D;
class Collider2D;

namespace detail {
struct PhysicsAccess;  // the backend's door to the components' internals
class PhysicsWorld;

// The backend's record behind one component. Components tell it when anything the simulation
// reads from them may have changed, so each step looks only at what did.
struct PhysicsHandle {
    bool dead = false;  // its component is gone; the record lingers until queued events are delivered
    bool queued = false;  // already waiting for the next synchronisation
    int kind = 0;  // the backend's own tag for the record's type
    PhysicsWorld* world = nullptr;  // the world that made it
};

// The simulation behind the components of one engine; the physics module provides it.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    // Something the record's component holds (a setting, its activity, its object's pose) may
    // have changed. Called only for a live record that is not queued yet.
    virtual void changed(PhysicsHandle& handle) = 0;
    virtual void componentAdded(Component& component) = 0;
    virtual void componentRemoved(Component& component) = 0;
    virtual void setGravity(Vec2 gravity) = 0;
    virtual std::vector<Collider2D*> collidersAt(Vec2 worldPoint) = 0;
    virtual void layerCollisionChanged() = 0;
};
PhysicsWorld* worldOf(const Engine& engine);
void setWorldOf(const Engine& engine, PhysicsWorld* world);
inline void noteChanged(PhysicsHandle* handle) {
    if (handle && !handle->queued && !handle->dead) handle->world->changed(*handle);
}
}  // namespace detail

enum class BodyType { Static, Kinematic, Dynamic };

enum class ForceMode2D {
    Force,    // continuous, in mass × units / s², spread over the next step
    Impulse,  // instantaneous, in mass × units / s
};

// A physics body. Its pose is the object's transform (position x/y and z rotation).
class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : bodyType_(type) {}
    Rigidbody2D* asRigidbody2D() override { return this; }

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    void setIsKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // A body that is not simulated keeps its colliders out of the world too.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated) {
        simulated_ = simulated;
        detail::noteChanged(handle_);
    }

    // World pose, through the transform.
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;  // degrees
    void setRotation(float degrees);

    Vec2 velocity() const { return velocity_; }  // world units per second
    void setVelocity(Vec2 velocity);
    float angularVelocity() const { return angularVelocity_; }  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    bool fixedRotation() const { return freezeRotation_; }
    void setFixedRotation(bool fixed) { setFreezeRotation(fixed); }

    // Mass 1 by default whatever the colliders' size; with useAutoMass the colliders' density
    // decides. Inertia follows the colliders' shapes either way.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool autoMass);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Fast small bodies against moving ones: sweep every step instead of sampling.
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // True while the solver has put the body to rest (its velocity is then exactly zero).
    bool isSleeping() const { return sleeping_; }
    void wakeUp();

protected:
    void onAdded() override;
    void onBeforeFree() override;
    void onActiveInHierarchyChanged(bool) override { detail::noteChanged(handle_); }
    void onPoseChanged() override { detail::noteChanged(handle_); }

private:
    friend struct detail::PhysicsAccess;
    void markDirty(std::uint32_t bits) {
        dirty_ |= bits;
        detail::noteChanged(handle_);
    }
    enum Dirty : std::uint32_t {
        DirtyType = 1u << 0,
        DirtyVelocity = 1u << 1,
        DirtyAngularVelocity = 1u << 2,
        DirtyGravityScale = 1u << 3,
        DirtyFreezeRotation = 1u << 4,
        DirtyMass = 1u << 5,
        DirtyDrag = 1u << 6,
        DirtyForces = 1u << 7,
        DirtyWake = 1u << 8,
        DirtyContinuous = 1u << 9,
    };
    BodyType bodyType_;
    bool simulated_ = true;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool continuous_ = false;
    bool sleeping_ = false;
    Vec2 pendingForce_{}, pendingImpulse_{};
    float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
    std::uint32_t dirty_ = 0;
    detail::PhysicsHandle* handle_ = nullptr;
};

// Surface of a collider. Friction mixes as the geometric mean, bounciness as the larger value.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return material_.friction; }
    void setFriction(float friction);
    float bounciness() const { return material_.bounciness; }
    void setBounciness(float bounciness);
    PhysicsMaterial2D material() const { return material_; }
    void setMaterial(PhysicsMaterial2D material);
    float density() const { return density_; }  // used by bodies with useAutoMass
    void setDensity(float density);
    Vec2 offset() const { return offset_; }  // in the object's local units
    void setOffset(Vec2 offset);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        detail::noteChanged(handle_);
    }
    // Collision layer 0–15; see Physics2D::ignoreLayerCollision.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Whether the collider takes part now: enabled, on an active object, its body simulated.
    bool isActive() const;
    // The first Rigidbody2D on its object or the nearest ancestor that has one.
    Rigidbody2D* attachedRigidbody() const;

    // Whether the world point lies inside the collider's area (edges have none).
    virtual bool overlapPoint(Vec2 worldPoint) const = 0;

protected:
    void onAdded() override;
    void onBeforeFree() override;
    void onActiveInHierarchyChanged(bool) override { detail::noteChanged(handle_); }
    void onPoseChanged() override { detail::noteChanged(handle_); }
    void shapeChanged() {
        ++shapeVersion_;
        detail::noteChanged(handle_);
    }

private:
    friend struct detail::PhysicsAccess;
    bool isTrigger_ = false;
    PhysicsMaterial2D material_{};
    float density_ = 1;
    Vec2 offset_{};
    bool enabled_ = true;
    int layer_ = 0;
    std::uint32_t shapeVersion_ = 0;  // bumped by every change that needs the shape rebuilt
    detail::PhysicsHandle* handle_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    bool overlapPoint(Vec2 worldPoint) const override;

private:
    Vec2 size_;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }  // scaled by the larger of the object's x/y scale
    void setRadius(float radius);
    bool overlapPoint(Vec2 worldPoint) const override;

private:
    float radius_;
};

// A closed outline in the object's local units, convex or not (split into convex pieces).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    bool overlapPoint(Vec2 worldPoint) const override;

private:
    std::vector<Vec2> points_;
};

// An open chain of segments (floors, walls); it has no inside.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    bool overlapPoint(Vec2) const override { return false; }

private:
    std::vector<Vec2> points_;
};

struct JointAngleLimits2D {
    float min = 0, max = 0;  // degrees, relative to the angle at the joint's creation
};

struct JointMotor2D {
    float motorSpeed = 0;       // degrees per second
    float maxMotorTorque = 10000;
};

// Pins this object's body (a Rigidbody2D on the same object) to another body or to the world
// at an anchor, leaving it free to turn about it.
class HingeJoint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return connectedBody_; }
    void setConnectedBody(Rigidbody2D* body);  // nullptr: pinned to the world
    Vec2 anchor() const { return anchor_; }  // in this object's local units
    void setAnchor(Vec2 anchor);
    // In the connected body's local units, or a world point when there is none.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    // On (the default), the connected anchor is where `anchor` is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool automatic);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The body's turn about the hinge relative to the connected body (or the world) since the
    // joint was made, counter-clockwise positive like rotations, and its rate (read after steps).
    // Limits and the motor's speed use the same sense.
    float jointAngle() const { return jointAngle_; }
    float jointSpeed() const { return jointSpeed_; }

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    friend struct detail::PhysicsAccess;
    void changed() { ++version_; }
    Rigidbody2D* connectedBody_ = nullptr;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool useLimits_ = false;
    JointAngleLimits2D limits_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
    bool enabled_ = true;
    float jointAngle_ = 0, jointSpeed_ = 0;
    std::uint32_t version_ = 0;
    detail::PhysicsHandle* handle_ = nullptr;
};

// World-wide settings and queries, for the current engine.
class Physics2D {
public:
    // In world units per second²; Unity's default until the scene sets its own.
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

    // The object whose collider (trigger or not) contains the point; where several do, the one
    // nearest the viewer (lowest z), then the first made. nullptr in empty space.
    static GameObject* overlapPoint(Vec2 worldPoint);
    static Collider2D* overlapPointCollider(Vec2 worldPoint);
    static std::vector<Collider2D*> overlapPointAll(Vec2 worldPoint);

    // Colliders on layers a and b stop touching each other (contacts and triggers alike).
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static std::uint32_t layerCollisionMask(int layer);

    static constexpr int layerCount = 16;
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;
};

// The physics module for `engine` (the Box2D backend); installModules adds it to the frame.
std::unique_ptr<EngineModule> createPhysicsModule(Engine& engine);

}  // namespace platform
