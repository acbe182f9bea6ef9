// The physics module of one engine over a Box2D world: keeps a body, fixtures and joints in step
// with the components, runs the fixed step and delivers the contact callbacks afterwards.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/box2d/contact_tracker.h"
#include "platform/box2d/records.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace platform::box2d {

class Box2dWorld : public EngineModule, public detail::PhysicsWorld, private b2DestructionListener {
public:
    explicit Box2dWorld(Engine& engine);
    ~Box2dWorld() override;
    Box2dWorld(const Box2dWorld&) = delete;
    Box2dWorld& operator=(const Box2dWorld&) = delete;

    // EngineModule
    void fixedStep(float dt) override;

    // detail::PhysicsWorld
    void changed(detail::PhysicsHandle& handle) override;
    void componentAdded(Component& component) override;
    void componentRemoved(Component& component) override;
    void setGravity(Vec2 gravity) override;
    std::vector<Collider2D*> collidersAt(Vec2 worldPoint) override;
    void layerCollisionChanged() override;

    // For tests and benchmarks.
    int bodyCount() const { return world_.GetBodyCount(); }
    int fixtureCount() const;
    std::size_t touchingPairs() const { return tracker_.touchingPairs(); }

private:
    // b2DestructionListener: Box2D freed these along with a body.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // Brings the world in line with the components. Velocities and forces wait for a step (they
    // need its length); a query only needs shapes and poses.
    void prepare(float dt, bool stepping);
    void syncBody(BodyRecord& record);
    void createBody(BodyRecord& record);
    void applyMotion(BodyRecord& record, float dt);
    void syncCollider(ColliderRecord& record);
    void resolveOwner(ColliderRecord& record);
    void rebuildFixtures(ColliderRecord& record, const ColliderGeometry& geometry);
    void destroyFixtures(ColliderRecord& record);
    void applyMass(BodyRecord& record);
    void syncJoint(JointRecord& record);
    void createJoint(JointRecord& record, BodyRecord& own, BodyRecord* connected);
    void writeBack();
    void deliverEvents();
    void deliver(const ContactEvent& event, ColliderRecord& self, ColliderRecord& other, bool selfIsA);
    void compact();

    // Only queued records are synchronised; the queues hold them in the order they were made, so
    // the world sees its calls in the same order whatever order the changes came in.
    void queueBody(BodyRecord& record);
    void queueCollider(ColliderRecord& record);
    void markMass(BodyRecord& record);
    void setMoving(BodyRecord& record, bool moving);
    template <class Record>
    static std::vector<Record*>& takeSorted(std::vector<Record*>& queue, std::vector<Record*>& batch);

    void removeBody(BodyRecord& record);
    void removeCollider(ColliderRecord& record);
    void removeJoint(JointRecord& record);
    void detachColliders(BodyRecord& record);
    BodyRecord* recordOf(Rigidbody2D* rb) const;

    Engine& engine_;
    b2World world_;
    ContactTracker tracker_;
    std::vector<ContactEvent> delivering_;
    ColliderGeometry geometryScratch_;  // the shape being synchronised, kept for its storage
    std::string problemScratch_;  // the step's events while they are handed out
    b2Body* ground_ = nullptr;  // the world anchor of hinges with no connected body
    std::vector<std::unique_ptr<BodyRecord>> bodies_;  // Rigidbody2D records and collider holders
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<BodyRecord*> bodyQueue_;  // rigidbodies whose component, object or pose changed
    std::vector<ColliderRecord*> colliderQueue_;
    std::vector<BodyRecord*> massQueue_;    // bodies whose mass needs working out again
    std::vector<BodyRecord*> motionQueue_;  // enabled bodies with a velocity, force or wake to hand over
    std::vector<BodyRecord*> moving_;       // enabled non-static bodies, in order: what a step may move
    std::vector<BodyRecord*> bodyBatch_;    // a queue while it is worked through
    std::vector<ColliderRecord*> colliderBatch_;
    std::uint64_t nextOrder_ = 0;
    bool ownersChanged_ = false;  // a Rigidbody2D came or went: colliders look for their body again
    bool anyDead_ = false;
    bool forcesGiven_ = false;  // the coming step was given a force or torque
    std::uint64_t pass_ = 0;  // counts prepare() passes
};

}  // namespace platform::box2d
