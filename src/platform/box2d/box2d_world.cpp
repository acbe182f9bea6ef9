/*
 * Keeps a Box2D world in step with the engine's rigid bodies, colliders and hinges. Each component
 * gets a record when it is added; later changes only queue that record, and prepare() works
 * through the queues before a step or a query. fixedStep() then runs the solver, copies poses and
 * velocities back, delivers contact events and frees dead records. Records point at each other
 * with raw pointers, so removal marks them dead and compact() frees them once nothing can still
 * name them.
 */
#include "platform/box2d/box2d_world.h"

#include <algorithm>
#include <cmath>

#include "platform/box2d/physics_access.h"
#include "platform/log.h"

namespace platform::box2d {

using detail::PhysicsAccess;

namespace {

// Changes whenever the object's world pose may have changed: a set on its transform or on an
// ancestor's, or a new parent.
std::uint64_t stampOf(const GameObject& object) {
    // Adding up the whole chain lets a change on an ancestor show in the stamp, and mixing in the
    // parent's address catches a move to a parent with the same change count. Stamps are only
    // compared for equality, so it does no harm that the sum wraps around.
    std::uint64_t stamp = 0;
    for (const GameObject* o = &object; o; o = o->parent())
        stamp += o->transform().changeCount() * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(o->parent());
    return stamp;
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}

// Layers must be 0 to 15: layer 3 gives category bit 8, while 16 would be cut to 0 by the cast.
// Box2D lets two fixtures meet when each one's mask holds the other's category.
b2Filter filterFor(const Collider2D& collider) {
    b2Filter filter;
    // One category bit per layer (Box2D has 16, hence the 16 layers).
    filter.categoryBits = static_cast<uint16>(1u << collider.layer());
    filter.maskBits = static_cast<uint16>(Physics2D::layerCollisionMask(collider.layer()));
    return filter;
}

// In Box2D's terms, metres and radians, where the transform has game units and degrees.
struct Pose {
    b2Vec2 position;
    float angle;
};

Pose poseOf(const GameObject& object) {
    const Transform& t = object.transform();
    return {toMetres(t.position().xy()), t.rotation() * kDegToRad};
}

// A transform set to NaN or infinity must not reach Box2D (it would poison the broad phase).
bool usable(const Pose& pose, const GameObject& object) {
    if (pose.position.IsValid() && std::isfinite(pose.angle)) return true;
    logWarningOnce("object \"" + object.name() + "\" has a position or rotation that is not a finite number; "
                   "its body stays where it was");
    return false;
}

std::string describe(const GameObject& object) { return "\"" + object.name() + "\""; }

}  // namespace

Box2dWorld::Box2dWorld(Engine& engine) : engine_(engine), world_(toMetres(Physics2D::gravity())) {
    world_.SetContactListener(&tracker_);
    world_.SetDestructionListener(this);
    // A default definition gives a static, unrotated body at the origin, so a point in the world
    // is also a point local to the ground. createJoint() relies on this for hinges without a
    // connected body.
    b2BodyDef groundDef;
    ground_ = world_.CreateBody(&groundDef);
    if (detail::worldOf(engine_))
        logWarning("a second physics module was made for one engine; the newer one takes over new components");
    detail::setWorldOf(engine_, this);
    // Components made before the module existed join now.
    for (GameObject* root : engine_.roots())
        for (Component* c : root->getComponentsInChildren<Component>(true)) componentAdded(*c);
}

Box2dWorld::~Box2dWorld() {
    // A newer world may have taken this one's place, and then its registration must stay. The
    // loops below skip dead records because their components have already dropped the handle and
    // may be gone, and skip holder bodies because they have no component.
    if (detail::worldOf(engine_) == this) detail::setWorldOf(engine_, nullptr);
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
    // The components outlive us as plain data.
    for (auto& r : bodies_)
        if (!r->dead && r->rigidbody) PhysicsAccess::handle(*r->rigidbody) = nullptr;
    for (auto& r : colliders_)
        if (!r->dead) PhysicsAccess::handle(*r->collider) = nullptr;
    for (auto& r : joints_)
        if (!r->dead) PhysicsAccess::handle(*r->hinge) = nullptr;
}

int Box2dWorld::fixtureCount() const {
    int n = 0;
    for (auto& r : colliders_)
        if (!r->dead) n += static_cast<int>(r->fixtures.size());
    return n;
}

// ---- components coming and going ----

BodyRecord* Box2dWorld::recordOf(Rigidbody2D* rb) const {
    // Gives null for a component that has no record, whose record is dead or which belongs to
    // another world, so callers can treat all of these as "no body here".
    if (!rb) return nullptr;
    auto* handle = PhysicsAccess::handle(*rb);
    return handle && !handle->dead && handle->world == this ? static_cast<BodyRecord*>(handle) : nullptr;
}

// Joint records match neither kind and are not queued: prepare() looks at every live joint on each
// pass and compares versions instead.
void Box2dWorld::changed(detail::PhysicsHandle& handle) {
    if (handle.world != this) return;
    if (handle.kind == kBodyRecord) queueBody(static_cast<BodyRecord&>(handle));
    else if (handle.kind == kColliderRecord) queueCollider(static_cast<ColliderRecord&>(handle));
}

void Box2dWorld::queueBody(BodyRecord& record) {
    // The flag keeps a record in the queue once however often it changes. Holder bodies have no
    // rigidbody and are refused, because syncCollider() poses and switches them along with their
    // collider.
    if (record.queued || record.dead || !record.rigidbody) return;
    record.queued = true;
    bodyQueue_.push_back(&record);
}

void Box2dWorld::queueCollider(ColliderRecord& record) {
    if (record.queued || record.dead) return;
    record.queued = true;
    colliderQueue_.push_back(&record);
}

void Box2dWorld::markMass(BodyRecord& record) {
    // Only notes that the mass is out of date. Box2D recalculates a body's mass by itself when
    // fixtures come or go, which would overwrite a fixed mass, so applyMass() has to run once
    // after all the fixture changes of a pass.
    record.massDirty = true;
    if (record.massQueued) return;
    record.massQueued = true;
    massQueue_.push_back(&record);
}

void Box2dWorld::setMoving(BodyRecord& record, bool moving) {
    if (record.moving == moving) return;
    record.moving = moving;
    // moving_ stays sorted by order, which is unique to each record, so the same search finds both
    // the place to insert and the entry to erase. With orders 2, 5 and 9 in the list, 7 goes in
    // before 9.
    auto byOrder = [](const BodyRecord* a, const BodyRecord* b) { return a->order < b->order; };
    auto at = std::lower_bound(moving_.begin(), moving_.end(), &record, byOrder);
    if (moving)
        moving_.insert(at, &record);
    else if (at != moving_.end() && *at == &record)
        moving_.erase(at);
}

template <class Record>
std::vector<Record*>& Box2dWorld::takeSorted(std::vector<Record*>& queue, std::vector<Record*>& batch) {
    // Swapping leaves the queue empty before the caller loops, so records queued during the loop
    // cannot invalidate it. Sorting by creation order makes the result independent of the order in
    // which changes were made. The body, mass and motion queues share one batch, so their loops
    // must not be nested.
    batch.clear();
    batch.swap(queue);
    std::sort(batch.begin(), batch.end(), [](const Record* a, const Record* b) { return a->order < b->order; });
    return batch;
}

void Box2dWorld::componentAdded(Component& component) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
        // A component that already has a handle belongs to a world, this one or an earlier one,
        // and stays there.
        if (PhysicsAccess::handle(*rb)) return;
        for (Rigidbody2D* other : rb->gameObject().getComponents<Rigidbody2D>())
            if (other != rb && PhysicsAccess::handle(*other)) {
                logWarning("object " + describe(rb->gameObject()) + " already has a Rigidbody2D; the second one is ignored");
                return;
            }
        auto record = std::make_unique<BodyRecord>();
        record->rigidbody = rb;
        record->world = this;
        record->order = nextOrder_++;
        record->object = &rb->gameObject();
        PhysicsAccess::handle(*rb) = record.get();
        queueBody(*record);
        bodies_.push_back(std::move(record));
        // The new body may now be the nearest one for colliders that hang on another body or on a
        // holder, so the next prepare() finds the owner of every collider again.
        ownersChanged_ = true;
    } else if (auto* collider = dynamic_cast<Collider2D*>(&component)) {
        if (PhysicsAccess::handle(*collider)) return;
        auto record = std::make_unique<ColliderRecord>();
        record->collider = collider;
        record->world = this;
        record->order = nextOrder_++;
        record->object = &collider->gameObject();
        PhysicsAccess::handle(*collider) = record.get();
        queueCollider(*record);
        colliders_.push_back(std::move(record));
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&component)) {
        if (PhysicsAccess::handle(*hinge)) return;
        auto record = std::make_unique<JointRecord>();
        record->hinge = hinge;
        record->world = this;
        record->object = &hinge->gameObject();
        PhysicsAccess::handle(*hinge) = record.get();
        joints_.push_back(std::move(record));
    }
}

void Box2dWorld::componentRemoved(Component& component) {
    // Only records this world made; a component of another world is that world's business.
    auto mine = [this](detail::PhysicsHandle* h) { return h && !h->dead && h->world == this; };
    // Each branch takes the handle by reference so that the component itself is reset at once,
    // although its record lives on until compact().
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
        auto*& handle = PhysicsAccess::handle(*rb);
        if (!mine(handle)) return;
        removeBody(*static_cast<BodyRecord*>(handle));
        handle = nullptr;
    } else if (auto* collider = dynamic_cast<Collider2D*>(&component)) {
        auto*& handle = PhysicsAccess::handle(*collider);
        if (!mine(handle)) return;
        removeCollider(*static_cast<ColliderRecord*>(handle));
        handle = nullptr;
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&component)) {
        auto*& handle = PhysicsAccess::handle(*hinge);
        if (!mine(handle)) return;
        removeJoint(*static_cast<JointRecord*>(handle));
        handle = nullptr;
    }
}

void Box2dWorld::detachColliders(BodyRecord& record) {
    // Forgets the fixtures without destroying them, so the body must be gone already. The
    // colliders get another body or a holder in the next prepare(), because removeBody() also sets
    // ownersChanged_.
    for (ColliderRecord* c : record.colliders) {
        c->fixtures.clear();  // freed with the body
        c->built = false;
        c->owner = nullptr;
        c->ownsHolder = false;
        c->needsOwner = true;
    }
    record.colliders.clear();
}

void Box2dWorld::removeBody(BodyRecord& record) {
    // Hinges that hang on this body lose it; they pin to the world from the next step.
    for (auto& j : joints_)
        if (!j->dead && j->hinge->connectedBody() == record.rigidbody) PhysicsAccess::forgetConnectedBody(*j->hinge);
    // Box2D calls the contact listener and SayGoodbye() from inside DestroyBody, and both reach
    // records through user data. The collider and joint records must therefore still exist here;
    // SayGoodbye() clears the joint pointers that would otherwise dangle.
    if (record.body) {
        world_.DestroyBody(record.body);  // ends its contacts (exit events) and its joints
        record.body = nullptr;
    }
    detachColliders(record);
    setMoving(record, false);
    record.dead = true;
    anyDead_ = true;
    ownersChanged_ = true;
}

void Box2dWorld::removeCollider(ColliderRecord& record) {
    // A holder exists for this one collider, so the two go together and the fixtures are freed
    // with the body. A collider on a real body takes away only its own fixtures, and the body's
    // mass is worked out again.
    if (record.ownsHolder && record.owner) {
        BodyRecord* holder = record.owner;
        if (holder->body) world_.DestroyBody(holder->body);
        holder->body = nullptr;
        holder->colliders.clear();
        holder->dead = true;
    } else {
        destroyFixtures(record);
        if (record.owner) {
            auto& list = record.owner->colliders;
            list.erase(std::remove(list.begin(), list.end(), &record), list.end());
            markMass(*record.owner);
        }
    }
    record.fixtures.clear();
    record.owner = nullptr;
    record.dead = true;
    tracker_.forget(&record);
    anyDead_ = true;
}

void Box2dWorld::removeJoint(JointRecord& record) {
    // Box2D does not call SayGoodbye() for a joint destroyed directly, so the pointer is cleared
    // by hand.
    if (record.joint) world_.DestroyJoint(record.joint);
    record.joint = nullptr;
    record.dead = true;
    anyDead_ = true;
}

void Box2dWorld::SayGoodbye(b2Joint* joint) {
    auto* record = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer);
    // With the pointer null, the next syncJoint() builds a new joint if the hinge still wants one.
    if (record) record->joint = nullptr;
}

// ---- settings and queries ----

void Box2dWorld::setGravity(Vec2 gravity) { world_.SetGravity(toMetres(gravity)); }

void Box2dWorld::layerCollisionChanged() {
    for (auto& r : colliders_) {
        if (r->dead) continue;
        // Changes the fixtures in place instead of rebuilding them. Colliders without fixtures
        // need nothing, since rebuildFixtures() reads the mask when it makes them.
        const b2Filter filter = filterFor(*r->collider);
        for (b2Fixture* f : r->fixtures) f->SetFilterData(filter);
    }
}

std::vector<Collider2D*> Box2dWorld::collidersAt(Vec2 worldPoint) {
    // Brings in moves and shape changes made since the last step. As this is not a step,
    // velocities and forces stay in the motion queue with their dirty bits and go in with the next
    // real one.
    prepare(0, false);
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* fixture) override {
            auto* record = reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
            // The box query finds only candidates by their bounds; TestPoint decides. Box2D's edge
            // shapes have no inside, so a collider made of segments is never reported. Returning
            // true carries on with the search.
            if (!record || record->dead || !fixture->TestPoint(point)) return true;
            // A collider made of several pieces can be hit more than once but is listed once.
            if (std::find(hits.begin(), hits.end(), record->collider) == hits.end()) hits.push_back(record->collider);
            return true;
        }
    } query;
    query.point = toMetres(worldPoint);
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
    world_.QueryAABB(&query, box);
    std::vector<Collider2D*> hits;
    for (Collider2D* c : query.hits)
        if (c->isActive()) hits.push_back(c);
    return hits;
}

// ---- the step ----

void Box2dWorld::fixedStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    prepare(dt, true);
    // Box2D zeroes the forces of every body after a step; they are all zero already unless this
    // step was given some (the game seldom gives any), so the walk over every body is left out.
    world_.SetAutoClearForces(forcesGiven_);
    forcesGiven_ = false;
    world_.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    // Transforms are written before the events go out, so callbacks see the poses after the step.
    // Compacting comes last, when no loop here is still walking the records.
    writeBack();
    deliverEvents();
    compact();
}

void Box2dWorld::prepare(float dt, bool stepping) {
    // The new number makes every passStamp from earlier passes stale, so syncCollider() reuses a
    // stamp only if it was read in this same pass.
    ++pass_;
    if (ownersChanged_) {
        ownersChanged_ = false;
        for (auto& c : colliders_)
            if (!c->dead) {
                c->needsOwner = true;
                queueCollider(*c);
            }
    }
    // The order of the queues matters. Bodies come first because colliders attach to them and are
    // measured against their synced pose, and because syncBody() may queue colliders. Mass follows
    // once the fixtures are final.
    for (BodyRecord* r : takeSorted(bodyQueue_, bodyBatch_)) {
        r->queued = false;
        if (!r->dead) syncBody(*r);
    }
    // Holders are added to bodies_ while colliders are synchronised.
    for (ColliderRecord* c : takeSorted(colliderQueue_, colliderBatch_)) {
        c->queued = false;
        if (!c->dead) syncCollider(*c);
    }
    for (BodyRecord* r : takeSorted(massQueue_, bodyBatch_)) {
        r->massQueued = false;
        if (!r->dead && r->massDirty && r->body) applyMass(*r);
    }
    // Impulses need the mass the colliders give.
    if (stepping)
        for (BodyRecord* r : takeSorted(motionQueue_, bodyBatch_)) {
            // A body that is switched off loses its place in the queue but keeps its dirty bits,
            // so syncBody() queues it again when it is switched on.
            r->motionQueued = false;
            if (!r->dead && r->enabled) applyMotion(*r, dt);
        }
    for (auto& j : joints_)
        if (!j->dead) syncJoint(*j);
}

void Box2dWorld::createBody(BodyRecord& r) {
    Rigidbody2D& rb = *r.rigidbody;
    Pose pose = poseOf(*r.object);
    if (!usable(pose, *r.object)) pose = {b2Vec2(0, 0), 0};
    b2BodyDef def;
    def.type = toBox2d(rb.bodyType());
    def.position = pose.position;
    def.angle = pose.angle;
    def.gravityScale = rb.gravityScale();
    def.fixedRotation = rb.freezeRotation();
    def.linearDamping = rb.drag();
    def.angularDamping = rb.angularDrag();
    def.bullet = rb.continuous();
    // Starts switched off; syncBody() then enables it through the same path as any later switch,
    // which also queues the body's colliders.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    r.body = world_.CreateBody(&def);
    r.enabled = false;
    r.syncedPosition = pose.position;
    r.syncedAngle = pose.angle;
    // Taken together with the pose, so syncBody() does not read the creation as a move by the
    // game.
    r.stamp = stampOf(*r.object);
    markMass(r);
    // The velocity the game gave the component goes in with the first step.
    std::uint32_t& dirty = PhysicsAccess::dirty(rb);
    // The settings went in with the definition, so their bits are dropped, while waiting forces
    // and a wake request are kept.
    dirty = (dirty & (PhysicsAccess::kDirtyForces | PhysicsAccess::kDirtyWake)) | PhysicsAccess::kDirtyVelocity |
            PhysicsAccess::kDirtyAngularVelocity;
}

void Box2dWorld::syncBody(BodyRecord& r) {
    Rigidbody2D& rb = *r.rigidbody;
    if (!r.body) createBody(r);
    b2Body& body = *r.body;
    std::uint32_t& dirty = PhysicsAccess::dirty(rb);

    if (dirty & PhysicsAccess::kDirtyType) {
        body.SetType(toBox2d(rb.bodyType()));
        markMass(r);
        // Box2D keeps the speed across a type change; hand it over again so it gets the same
        // treatment as a velocity the game sets.
        if (rb.bodyType() != BodyType::Static) dirty |= PhysicsAccess::kDirtyVelocity | PhysicsAccess::kDirtyAngularVelocity;
    }
    if (dirty & PhysicsAccess::kDirtyGravityScale) body.SetGravityScale(rb.gravityScale());
    if (dirty & PhysicsAccess::kDirtyFreezeRotation) {
        body.SetFixedRotation(rb.freezeRotation());
        if (rb.freezeRotation()) body.SetAngularVelocity(0);
        markMass(r);
    }
    if (dirty & PhysicsAccess::kDirtyMass) markMass(r);
    if (dirty & PhysicsAccess::kDirtyDrag) {
        body.SetLinearDamping(rb.drag());
        body.SetAngularDamping(rb.angularDrag());
    }
    if (dirty & PhysicsAccess::kDirtyContinuous) body.SetBullet(rb.continuous());
    // With the settings dealt with, any bit left stands for motion: velocity, spin, forces or a
    // wake request. The test for the motion queue below depends on this.
    dirty &= ~(PhysicsAccess::kDirtyType | PhysicsAccess::kDirtyGravityScale | PhysicsAccess::kDirtyFreezeRotation |
               PhysicsAccess::kDirtyMass | PhysicsAccess::kDirtyDrag | PhysicsAccess::kDirtyContinuous);

    const bool wanted = rb.simulated() && r.object->activeInHierarchy();
    if (wanted != r.enabled) {
        body.SetEnabled(wanted);
        r.enabled = wanted;
        // Colliders on other objects of the body keep or drop their fixtures by it.
        for (ColliderRecord* c : r.colliders) queueCollider(*c);
    }
    // Static bodies are left out because the solver never moves them, so writeBack() has nothing
    // to copy.
    setMoving(r, wanted && body.GetType() != b2_staticBody);
    // Leaves the old stamp and the motion bits alone, so a move or a velocity given while the body
    // is off is taken up by the sync that switches it on.
    if (!wanted) return;
    if (dirty && !r.motionQueued) {
        r.motionQueued = true;
        motionQueue_.push_back(&r);
    }

    const std::uint64_t stamp = stampOf(*r.object);
    // Kept for syncCollider(), which can then skip the walk up the ancestors for a collider on the
    // same object.
    r.passStamp = stamp;
    r.pass = pass_;
    if (stamp != r.stamp) {
        // The game moved the object: the body jumps there.
        r.stamp = stamp;
        const Pose pose = poseOf(*r.object);
        // The stamp says only that something was set, perhaps to the value it already had.
        // Comparing with the pose last exchanged avoids a needless jump.
        if (usable(pose, *r.object) && (pose.position != r.syncedPosition || pose.angle != r.syncedAngle)) {
            body.SetTransform(pose.position, pose.angle);
            r.syncedPosition = pose.position;
            r.syncedAngle = pose.angle;
        }
    }
}

void Box2dWorld::applyMotion(BodyRecord& r, float dt) {
    Rigidbody2D& rb = *r.rigidbody;
    b2Body& body = *r.body;
    std::uint32_t& dirty = PhysicsAccess::dirty(rb);
    if (dirty & PhysicsAccess::kDirtyVelocity) {
        // For example, with gravity -10, scale 1, dt 0.02 and a velocity of 0, the body gets +0.1.
        // The step adds -0.2, leaving -0.1, and moves it -0.002 m, which is exactly half of 10
        // times 0.02 squared.
        b2Vec2 v = toMetres(rb.velocity());
        // Box2D updates velocity before position, so a velocity handed over as is would put a
        // falling body half a step of gravity ahead of its true path on every step. Starting
        // half a step back makes free flight follow the exact parabola.
        if (rb.bodyType() == BodyType::Dynamic) v -= (0.5f * dt * rb.gravityScale()) * world_.GetGravity();
        body.SetLinearVelocity(v);
        body.SetAwake(true);
    }
    // A frozen body keeps its angle whatever spin it is given.
    if (dirty & PhysicsAccess::kDirtyAngularVelocity)
        body.SetAngularVelocity(rb.freezeRotation() ? 0 : rb.angularVelocity() * kDegToRad);
    // Comes after the velocity because setting a velocity replaces the old one and would wipe out
    // an impulse applied before it.
    if (dirty & PhysicsAccess::kDirtyForces) {
        const auto f = PhysicsAccess::takeForces(rb);
        if (f.force.x != 0 || f.force.y != 0) body.ApplyForceToCenter(forceToSolver(f.force), true);
        if (f.impulse.x != 0 || f.impulse.y != 0) body.ApplyLinearImpulseToCenter(forceToSolver(f.impulse), true);
        if (f.torque != 0) body.ApplyTorque(torqueToSolver(f.torque) * kDegToRad, true);
        // Only forces and torques are noted: they stay on the body until cleared, and fixedStep()
        // asks for the clearing. Impulses change the velocity at once and leave nothing behind.
        if (f.force.x != 0 || f.force.y != 0 || f.torque != 0) forcesGiven_ = true;
        if (f.angularImpulse != 0) body.ApplyAngularImpulse(torqueToSolver(f.angularImpulse) * kDegToRad, true);
    }
    if (dirty & PhysicsAccess::kDirtyWake) body.SetAwake(true);
    dirty = 0;
}

void Box2dWorld::resolveOwner(ColliderRecord& c) {
    c.needsOwner = false;
    BodyRecord* target = recordOf(c.collider->attachedRigidbody());
    // Nothing to do if the collider keeps its body or, in the next test, still needs the holder it
    // has. Returning here keeps its fixtures and contacts alive when ownersChanged_ made every
    // collider ask again.
    if (target && target == c.owner) return;
    if (!target && c.ownsHolder) return;

    // Leave the old body.
    if (c.ownsHolder && c.owner) {
        if (c.owner->body) world_.DestroyBody(c.owner->body);
        c.owner->body = nullptr;
        c.owner->colliders.clear();
        c.owner->dead = true;
        anyDead_ = true;
    } else {
        // Must run while the owner is still set, because the fixtures are destroyed through its
        // body.
        destroyFixtures(c);
        if (c.owner) {
            auto& list = c.owner->colliders;
            list.erase(std::remove(list.begin(), list.end(), &c), list.end());
            markMass(*c.owner);
        }
    }
    c.owner = nullptr;
    c.ownsHolder = false;
    c.fixtures.clear();
    c.built = false;

    if (!target) {
        // No body above it: a static body of its own, posed like its object.
        auto holder = std::make_unique<BodyRecord>();
        holder->order = nextOrder_++;
        holder->object = c.object;
        Pose pose = poseOf(*c.object);
        if (!usable(pose, *c.object)) pose = {b2Vec2(0, 0), 0};
        b2BodyDef def;
        def.position = pose.position;
        def.angle = pose.angle;
        def.enabled = false;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(holder.get());
        holder->body = world_.CreateBody(&def);
        holder->syncedPosition = pose.position;
        holder->syncedAngle = pose.angle;
        holder->stamp = stampOf(*c.object);
        // The raw pointer is taken before the move and stays good when bodies_ grows, since the
        // record itself does not move in memory.
        target = holder.get();
        bodies_.push_back(std::move(holder));
        c.ownsHolder = true;
    }
    c.owner = target;
    target->colliders.push_back(&c);
}

void Box2dWorld::syncCollider(ColliderRecord& c) {
    if (c.needsOwner || !c.owner) resolveOwner(c);
    BodyRecord& owner = *c.owner;
    Collider2D& collider = *c.collider;
    const bool objectActive = c.object->activeInHierarchy();

    // A collider with its own holder plays the part of the body too: this branch switches and
    // moves the holder by the same rules syncBody() uses for a rigid body.
    if (c.ownsHolder) {
        const bool wanted = collider.enabled() && objectActive;
        if (wanted != owner.enabled) {
            owner.body->SetEnabled(wanted);
            owner.enabled = wanted;
        }
        if (!wanted) return;
        const std::uint64_t stamp = stampOf(*c.object);
        owner.passStamp = stamp;
        owner.pass = pass_;
        if (stamp != owner.stamp) {
            owner.stamp = stamp;
            const Pose pose = poseOf(*c.object);
            if (usable(pose, *c.object) && (pose.position != owner.syncedPosition || pose.angle != owner.syncedAngle)) {
                owner.body->SetTransform(pose.position, pose.angle);
                owner.syncedPosition = pose.position;
                owner.syncedAngle = pose.angle;
            }
        }
    } else {
        // A child collider switched off on its own leaves its body; one whose whole body is
        // switched off can keep its fixtures (the body is out of the world anyway).
        const bool wanted = collider.enabled() && (objectActive || !owner.enabled);
        // destroyFixtures() also clears built, so switching the collider on again rebuilds it even
        // if neither its version nor its stamp has changed.
        if (!wanted) {
            if (c.built) destroyFixtures(c);
            return;
        }
    }

    const std::uint32_t version = PhysicsAccess::shapeVersion(collider);
    // Nothing moves objects during the pass: the stamp its body read for the same object stands.
    const bool sameObject = owner.object == c.object && owner.pass == pass_;
    const std::uint64_t stamp = sameObject ? owner.passStamp : stampOf(*c.object);
    // The usual way out: neither the collider's settings nor any transform above it has changed
    // since its fixtures were last checked.
    if (c.built && version == c.version && stamp == c.stamp) return;
    // Shapes are measured against the pose Box2D holds for the body, since that is what the
    // fixtures are fixed to, converted back to units and degrees.
    const BodyFrame frame{toUnits(owner.syncedPosition), owner.syncedAngle * kRadToDeg};
    std::string& problem = problemScratch_;
    ColliderGeometry& geometry = geometryScratch_;
    buildGeometry(collider, frame, problem, geometry);
    if (!problem.empty() && problem != c.problem)
        logWarning("collider on " + describe(*c.object) + ": " + problem + "; it is left out of the physics");
    // Stored even when empty, so a problem that goes away and comes back is logged again, while
    // one that lasts is logged once.
    c.problem = problem;
    if (!geometry.finite) return;  // keep the last good shape; try again when the transform is sane
    // When a collider moves together with its body the stamp changes but the outline relative to
    // the body does not. Keeping the fixtures then matters, because replacing them would end their
    // contacts and begin them again. A new version always rebuilds, as friction, density or the
    // trigger flag may differ.
    if (!c.built || version != c.version || !geometry.sameAs(c.geometry)) rebuildFixtures(c, geometry);
    c.version = version;
    c.stamp = stamp;
}

void Box2dWorld::rebuildFixtures(ColliderRecord& c, const ColliderGeometry& geometry) {
    destroyFixtures(c);
    Collider2D& collider = *c.collider;
    b2FixtureDef def;
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.density = collider.density();
    def.isSensor = collider.isTrigger();
    def.filter = filterFor(collider);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    for (const ShapePiece& piece : geometry.pieces) {
        // These can live on the stack because CreateFixture copies the shape it is given.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece::Kind::Circle:
                circle.m_p = piece.points[0];
                circle.m_radius = piece.radius;
                def.shape = &circle;
                break;
            case ShapePiece::Kind::Polygon:
                // Box2D takes convex outlines of 3 to b2_maxPolygonVertices points, so pieces must
                // already be cut to that.
                polygon.Set(piece.points.data(), static_cast<int32>(piece.points.size()));
                def.shape = &polygon;
                break;
            case ShapePiece::Kind::Segment:
                edge.SetTwoSided(piece.points[0], piece.points[1]);
                def.shape = &edge;
                break;
        }
        c.fixtures.push_back(c.owner->body->CreateFixture(&def));
    }
    // A copy is kept because the geometry passed in is a scratch object that the next collider
    // overwrites; syncCollider() compares against this copy.
    c.geometry = geometry;
    c.built = true;
    markMass(*c.owner);
}

void Box2dWorld::destroyFixtures(ColliderRecord& c) {
    if (c.owner && c.owner->body)
        for (b2Fixture* f : c.fixtures) c.owner->body->DestroyFixture(f);
    // Tested before the list is cleared, so a collider that had no fixtures does not cause a new
    // mass calculation.
    if (!c.fixtures.empty() && c.owner) markMass(*c.owner);
    c.fixtures.clear();
    c.built = false;
}

void Box2dWorld::applyMass(BodyRecord& r) {
    r.massDirty = false;
    if (!r.rigidbody) return;
    b2Body& body = *r.body;
    // Goes back to the mass of the shapes first; otherwise the inertia below would be scaled from
    // a fixed mass set earlier.
    body.ResetMassData();
    const Rigidbody2D& rb = *r.rigidbody;
    if (rb.bodyType() != BodyType::Dynamic || rb.useAutoMass()) return;
    // A fixed mass, with the inertia the shapes give scaled to match (so a body spins like its
    // outline whatever its mass).
    b2MassData data;
    body.GetMassData(&data);
    const bool hasShapeMass = data.mass > 0 && body.GetFixtureList() && !(body.GetFixtureList()->GetDensity() <= 0);
    if (hasShapeMass) {
        // If the shapes give mass 2 and inertia 3 and the fixed mass is 6, the inertia becomes 3 *
        // 6 / 2 = 9. Box2D reads and sets it about the body's origin, so the ratio holds wherever
        // the centre lies.
        data.I *= rb.mass() / data.mass;
    } else {
        data.center.SetZero();
        // With no inertia Box2D does not let torques or contacts turn the body.
        data.I = 0;
    }
    data.mass = rb.mass();
    body.SetMassData(&data);
}

// ---- joints ----

void Box2dWorld::syncJoint(JointRecord& j) {
    HingeJoint2D& hinge = *j.hinge;
    BodyRecord* own = recordOf(j.object->getComponent<Rigidbody2D>());
    if (!own) {
        if (!j.warnedNoBody) logWarning("the hinge joint on " + describe(*j.object) + " needs a Rigidbody2D on its object");
        j.warnedNoBody = true;
        if (j.joint) world_.DestroyJoint(j.joint);
        j.joint = nullptr;
        return;
    }
    j.warnedNoBody = false;
    BodyRecord* connected = recordOf(hinge.connectedBody());
    if (hinge.connectedBody() && !connected) return;  // its body is not in the world (yet)
    const bool wanted = hinge.enabled() && own->body && (!connected || connected->body);
    const std::uint32_t version = PhysicsAccess::version(hinge);
    // A changed hinge is rebuilt rather than adjusted. The pointer can also be null because
    // SayGoodbye() cleared it when a body went away, and then the next test makes a new joint.
    if (j.joint && (!wanted || version != j.version)) {
        world_.DestroyJoint(j.joint);
        j.joint = nullptr;
    }
    if (!j.joint && wanted) createJoint(j, *own, connected);
    j.version = version;
}

void Box2dWorld::createJoint(JointRecord& j, BodyRecord& own, BodyRecord* connected) {
    HingeJoint2D& hinge = *j.hinge;
    b2Body* self = own.body;
    b2Body* other = connected ? connected->body : ground_;
    if (self == other) {
        logWarning("the hinge joint on " + describe(*j.object) + " is connected to its own body");
        return;
    }
    const b2Vec2 anchorWorld = toMetres(j.object->transform().transformPoint(hinge.anchor()));
    if (!anchorWorld.IsValid()) {
        logWarningOnce("the hinge joint on " + describe(*j.object) + " has an anchor that is not a finite number");
        return;
    }
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = self;
    def.localAnchorB = self->GetLocalPoint(anchorWorld);
    // Both anchors come from the same world point, so the joint starts without an error to pull
    // together.
    if (hinge.autoConfigureConnectedAnchor())
        def.localAnchorA = other->GetLocalPoint(anchorWorld);
    else if (connected)
        def.localAnchorA = other->GetLocalPoint(toMetres(connected->object->transform().transformPoint(hinge.connectedAnchor())));
    else
        def.localAnchorA = toMetres(hinge.connectedAnchor());
    // Makes the present pose the joint's zero, from which limits and the reported angle are
    // measured. With the own body at 30 degrees and the other at 10, the reference is 20; turning
    // the own body to 50 then reads as 20. A joint rebuilt later takes its zero from the pose at
    // that time.
    def.referenceAngle = self->GetAngle() - other->GetAngle();
    def.enableLimit = hinge.useLimits();
    def.lowerAngle = hinge.limits().min * kDegToRad;
    def.upperAngle = hinge.limits().max * kDegToRad;
    def.enableMotor = hinge.useMotor();
    def.motorSpeed = hinge.motor().motorSpeed * kDegToRad;
    def.maxMotorTorque = torqueToSolver(hinge.motor().maxMotorTorque);
    def.collideConnected = hinge.enableCollision();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
    j.joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
}

// ---- after the step ----

void Box2dWorld::writeBack() {
    // Setting a transform here queues its records again: the next pass finds them in step.
    for (BodyRecord* moving : moving_) {
        BodyRecord& r = *moving;
        b2Body& body = *r.body;
        if (body.GetType() == b2_staticBody) continue;
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        // A body at rest is skipped, so its transform is not set and its stamp stays valid.
        if (p != r.syncedPosition || angle != r.syncedAngle) {
            Transform& t = r.object->transform();
            const Vec2 world = toUnits(p);
            // The solver is flat and knows no depth, so the object's own z is put back. Without a
            // parent the local z is already the world z.
            const float z = t.parent() ? t.position().z : t.localPosition().z;
            t.setPose({world.x, world.y, z}, angle != r.syncedAngle, angle * kRadToDeg);
            r.syncedPosition = p;
            r.syncedAngle = angle;
            // Read after setPose(), so the next syncBody() does not take this write for a move by
            // the game. Colliders are restamped too: they moved along with the body, and without
            // it each would have its geometry built again on the next pass.
            r.stamp = stampOf(*r.object);
            for (ColliderRecord* c : r.colliders) c->stamp = c->object == r.object ? r.stamp : stampOf(*c->object);
        }
        // Never null here: only syncBody() puts records in moving_, and it works on bodies that
        // have a component.
        Rigidbody2D& rb = *r.rigidbody;
        // A velocity the game set after the step stands until the next one takes it.
        if (!(PhysicsAccess::dirty(rb) & PhysicsAccess::kDirtyVelocity))
            PhysicsAccess::writeBack(rb, toUnits(body.GetLinearVelocity()), body.GetAngularVelocity() * kRadToDeg,
                                     !body.IsAwake());
    }
    for (auto& j : joints_)
        if (!j->dead && j->joint)
            PhysicsAccess::writeBack(*j->hinge, j->joint->GetJointAngle() * kRadToDeg,
                                     j->joint->GetJointSpeed() * kRadToDeg);
}

void Box2dWorld::deliverEvents() {
    // Events raised while delivering (a callback that frees objects) wait for the next step.
    tracker_.takeEvents(delivering_);
    // Both sides hear each event, A first. If A's callback removes either collider, the second
    // deliver() finds a dead record and returns.
    for (const ContactEvent& e : delivering_) {
        deliver(e, *e.a, *e.b, true);
        deliver(e, *e.b, *e.a, false);
    }
}

void Box2dWorld::deliver(const ContactEvent& event, ColliderRecord& self, ColliderRecord& other, bool selfIsA) {
    if (self.dead || other.dead) return;
    GameObject& otherObject = *other.object;
    // The collider's object hears it, and so does its body's object when that is another one.
    GameObject* receivers[2] = {self.object, nullptr};
    // With a trigger on a child object of a body, for example, behaviours on the child hear the
    // event first and then those on the body's object.
    if (self.owner && self.owner->rigidbody && self.owner->object != self.object) receivers[1] = self.owner->object;

    Collision collision;
    if (event.kind == ContactEvent::Kind::CollisionEnter) {
        collision.other = &otherObject;
        collision.point = event.point;
        // The velocity is as seen from the receiver, so the two sides get opposite signs: with
        // mine (2, 0) and theirs (-1, 0) this side gets (-3, 0) and the other (3, 0).
        const Vec2 mine = selfIsA ? event.velocityA : event.velocityB;
        const Vec2 theirs = selfIsA ? event.velocityB : event.velocityA;
        collision.relativeVelocity = theirs - mine;
    }
    for (GameObject* receiver : receivers) {
        if (!receiver) continue;
        // Only a callback can free the receiver or switch it off: it is checked again after each.
        if (!engine_.isAlive(receiver) || !receiver->activeInHierarchy()) continue;
        const auto& components = receiver->components();
        const std::size_t count = components.size();  // behaviours added by a callback hear the next event
        // The size is read again each time because a callback may also remove components.
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Behaviour* behaviour = components[i]->asBehaviour();
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            switch (event.kind) {
                case ContactEvent::Kind::TriggerEnter: behaviour->onTriggerEnter(otherObject); break;
                case ContactEvent::Kind::TriggerExit: behaviour->onTriggerExit(otherObject); break;
                case ContactEvent::Kind::CollisionEnter: behaviour->onCollisionEnter(collision); break;
            }
            if (self.dead || other.dead) return;
            // Has to come before the loop goes round, because the loop condition reads a list that
            // belongs to the receiver.
            if (!engine_.isAlive(receiver) || !receiver->activeInHierarchy()) break;
        }
    }
}

void Box2dWorld::compact() {
    if (!anyDead_ || tracker_.hasEvents()) return;  // queued events may still name dead records
    anyDead_ = false;
    auto isDead = [](const auto& r) { return r->dead; };
    // The queues hold raw pointers, so dead records must leave them before the erases below free
    // the memory. moving_ needs no sweep, since removeBody() has already taken its record out.
    for (auto* queue : {&bodyQueue_, &massQueue_, &motionQueue_})
        queue->erase(std::remove_if(queue->begin(), queue->end(), isDead), queue->end());
    colliderQueue_.erase(std::remove_if(colliderQueue_.begin(), colliderQueue_.end(), isDead), colliderQueue_.end());
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), isDead), bodies_.end());
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), isDead), colliders_.end());
    joints_.erase(std::remove_if(joints_.begin(), joints_.end(), isDead), joints_.end());
}

}  // namespace platform::box2d

// Box2D times every island of every step for its profile (b2World::GetProfile), which we never
// read; on the clock it uses that was a tenth of a busy frame. These definitions take the place of
// the library's (its calls to them go through the dynamic linker, and a static Box2D would simply
// not need its own), so the profile reads 0 and the step costs no clock reads.
b2Timer::b2Timer() {}  // its clock fields (which differ by platform) are never read
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace platform {

// The world registers itself with the engine when built and unregisters when destroyed, so the
// caller's pointer decides how long physics runs.
std::unique_ptr<EngineModule> createPhysicsModule(Engine& engine) {
    return std::make_unique<box2d::Box2dWorld>(engine);
}

}  // namespace platform
