// The backend-independent half of the physics components: plain data, change tracking and the
// shapes' own point tests. The simulation lives in the backend (box2d/).
#include "platform/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/engine.h"

namespace platform {

namespace detail {
namespace {
// Maps an engine's address to its simulation; the map owns neither. Being a local static, it is
// built on first use, so a call during static initialisation finds it ready.
std::unordered_map<const Engine*, PhysicsWorld*>& worlds() {
    static std::unordered_map<const Engine*, PhysicsWorld*> map;
    return map;
}
}  // namespace

PhysicsWorld* worldOf(const Engine& engine) {
    auto& map = worlds();
    // Uses find rather than operator[], so asking about an engine with no world does not leave a
    // null entry behind.
    auto it = map.find(&engine);
    return it == map.end() ? nullptr : it->second;
}

void setWorldOf(const Engine& engine, PhysicsWorld* world) {
    // Null removes the entry. Otherwise an engine later made at the same address would pick up a
    // pointer to a world that is gone.
    if (world)
        worlds()[&engine] = world;
    else
        worlds().erase(&engine);
}
}  // namespace detail

namespace {

// Like a project setting: one gravity and one layer matrix for the whole game.
Vec2 globalGravity{0, -9.81f};
// Bit b of entry a is set while layers a and b may touch. It starts with all bits set, so every
// pair touches until ignoreLayerCollision clears both halves of a pair.
std::array<std::uint32_t, Physics2D::layerCount> layerMasks = [] {
    std::array<std::uint32_t, Physics2D::layerCount> masks{};
    masks.fill(0xFFFFFFFFu);
    return masks;
}();

// Must hold before a layer is used as an index into layerMasks or as a shift count.
bool validLayer(int layer) { return layer >= 0 && layer < Physics2D::layerCount; }

// With no world registered for the engine this does nothing, and the component goes on as plain
// data.
void notifyAdded(Component& c) {
    if (auto* world = detail::worldOf(c.engine())) world->componentAdded(c);
}

void notifyRemoved(Component& c) {
    if (auto* world = detail::worldOf(c.engine())) world->componentRemoved(c);
}

// A NaN or infinity handed to the solver would spread through every body it touches.
bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Returns the opposite of `ok`, so a setter can leave at once on true with its old value kept. The
// warning names the object, since the bad number usually comes from game code.
bool refuseNonFinite(bool ok, const Component& c, const char* what) {
    if (!ok) logWarning(std::string("ignored a ") + what + " that is not a finite number on \"" + c.gameObject().name() + "\"");
    return !ok;
}

// Even-odd rule; points on the outline may go either way.
bool insidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    // Each edge crossed by a ray going right from p flips the answer. For the square (0,0) (2,0)
    // (2,2) (0,2) and p (1,1), the left edge crosses at x = 0, which is not to the right, and the
    // right edge at x = 2, which is: one flip, so inside.
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first test passes only when a and b lie on different sides of p's height, so b.y -
        // a.y is not zero in the division. Horizontal edges drop out here too.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

// ---- Rigidbody2D ----

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // The velocity setters ignore a static body, so old values are cleared here; they would
    // otherwise still be reported, and come back when the body turns dynamic again.
    if (type == BodyType::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    markDirty(DirtyType);
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::setPosition(Vec2 world) {
    // Only x and y belong to the physics. z has to survive, because overlapPointAll sorts by it.
    const float z = transform().position().z;
    transform().setPosition({world.x, world.y, z});
}

float Rigidbody2D::rotation() const { return transform().rotation(); }
void Rigidbody2D::setRotation(float degrees) { transform().setRotation(degrees); }

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (refuseNonFinite(finite(velocity), *this, "velocity")) return;
    if (bodyType_ == BodyType::Static) return;  // a static body never moves
    velocity_ = velocity;
    markDirty(DirtyVelocity);
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (refuseNonFinite(finite(degreesPerSecond), *this, "spin")) return;
    if (bodyType_ == BodyType::Static) return;
    angularVelocity_ = degreesPerSecond;
    markDirty(DirtyAngularVelocity);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (refuseNonFinite(finite(scale), *this, "gravity scale")) return;
    gravityScale_ = scale;
    markDirty(DirtyGravityScale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    markDirty(DirtyFreezeRotation);
}

void Rigidbody2D::setMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused along with zero and negatives; the second test
    // refuses infinity.
    if (!(mass > 0) || !finite(mass)) {
        logWarning("a body's mass must be above 0; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    markDirty(DirtyMass);
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    // mass_ is left alone, so turning auto mass off again goes back to the mass set before. Both
    // setters raise the same dirty bit.
    useAutoMass_ = autoMass;
    markDirty(DirtyMass);
}

void Rigidbody2D::setDrag(float drag) {
    // Negative drag becomes 0. NaN does too, because std::max keeps its first argument when the
    // comparison is false.
    drag_ = std::max(0.0f, drag);
    markDirty(DirtyDrag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    markDirty(DirtyDrag);
}

void Rigidbody2D::setContinuous(bool continuous) {
    continuous_ = continuous;
    markDirty(DirtyContinuous);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (refuseNonFinite(finite(force), *this, "force")) return;
    if (bodyType_ != BodyType::Dynamic) return;  // only dynamic bodies respond to forces
    // Calls add up until the backend takes the sums: forces (1,0) and (0,2) leave (1,2). Forces
    // and impulses have separate sums because a force is spread over the step while an impulse
    // acts at once.
    if (mode == ForceMode2D::Force)
        pendingForce_ = pendingForce_ + force;
    else
        pendingImpulse_ = pendingImpulse_ + force;
    markDirty(DirtyForces);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (refuseNonFinite(finite(torque), *this, "torque")) return;
    if (bodyType_ != BodyType::Dynamic) return;
    if (mode == ForceMode2D::Force)
        pendingTorque_ += torque;
    else
        pendingAngularImpulse_ += torque;
    markDirty(DirtyForces);
}

// Only leaves a request for the next synchronisation; isSleeping() does not change here.
void Rigidbody2D::wakeUp() { markDirty(DirtyWake); }

void Rigidbody2D::onAdded() {
    watchPose();
    notifyAdded(*this);
}
void Rigidbody2D::onBeforeFree() { notifyRemoved(*this); }

// ---- Collider2D ----

void Collider2D::setIsTrigger(bool trigger) {
    // Setting the same value again must not bump the shape version, which would ask for a needless
    // rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    material_.friction = std::max(0.0f, friction);
    shapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
    material_.bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    shapeChanged();
}

void Collider2D::setMaterial(PhysicsMaterial2D material) {
    // Applies the same limits as setFriction and setBounciness, but bumps the shape version once
    // instead of twice.
    material_ = {std::max(0.0f, material.friction), std::clamp(material.bounciness, 0.0f, 1.0f)};
    shapeChanged();
}

void Collider2D::setDensity(float density) {
    density_ = std::max(0.0f, density);
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setLayer(int layer) {
    // A layer that got past this would index outside the layer matrix, so the old one stays.
    if (!validLayer(layer)) {
        logWarning("collision layer " + std::to_string(layer) + " is outside 0-15; keeping " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object and climbs, so the nearest body wins. The result is
    // looked up afresh on each call, so a changed parent or a newly added body counts at once.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (Rigidbody2D* body = c->asRigidbody2D()) return body;
    return nullptr;
}

bool Collider2D::isActive() const {
    if (!enabled_ || !gameObject().activeInHierarchy()) return false;
    // A collider with no body above it is static and needs no further condition; one with a body
    // drops out while that body is not simulated.
    const Rigidbody2D* body = attachedRigidbody();
    return !body || body->simulated();
}

void Collider2D::onAdded() {
    watchPose();
    notifyAdded(*this);
}
void Collider2D::onBeforeFree() { notifyRemoved(*this); }

void BoxCollider2D::setSize(Vec2 size) {
    // The sign is dropped because overlapPoint compares against half the size, and a negative half
    // would contain no point.
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    shapeChanged();
}

bool BoxCollider2D::overlapPoint(Vec2 worldPoint) const {
    // Testing in local space lets the box stay axis-aligned whatever the object's rotation and
    // scale. The offset is in local units, so it comes off after the transform.
    const Vec2 local = transform().inverseTransformPoint(worldPoint) - offset();
    return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = std::fabs(radius);
    shapeChanged();
}

bool CircleCollider2D::overlapPoint(Vec2 worldPoint) const {
    const Vec3 s = transform().lossyScale();
    // Tested in world space, where the shape stays a circle even under uneven scale: radius 0.5
    // with scale (2, -3) gives 0.5 * 3 = 1.5.
    const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec2 d = worldPoint - transform().transformPoint(offset());
    return d.x * d.x + d.y * d.y <= r * r;
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

bool PolygonCollider2D::overlapPoint(Vec2 worldPoint) const {
    // Fewer than three points enclose no area.
    if (points_.size() < 3) return false;
    return insidePolygon(points_, transform().inverseTransformPoint(worldPoint) - offset());
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

// ---- HingeJoint2D ----

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    // The joint's setters only bump its version number. Unlike the body and collider setters, they
    // do not call noteChanged.
    connectedBody_ = body;
    changed();
}
void HingeJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    changed();
}
void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // An anchor given by hand turns automatic placement off, since that would put the connected
    // anchor where `anchor` is.
    autoConfigure_ = false;
    changed();
}
void HingeJoint2D::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    changed();
}
void HingeJoint2D::setEnableCollision(bool collide) {
    enableCollision_ = collide;
    changed();
}
void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    changed();
}
void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    // Keeps min <= max whatever order the caller used: 30 and -10 are stored as -10 to 30.
    if (limits.min > limits.max) std::swap(limits.min, limits.max);
    limits_ = limits;
    changed();
}
void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    changed();
}
void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    changed();
}
void HingeJoint2D::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

void HingeJoint2D::onAdded() { notifyAdded(*this); }
void HingeJoint2D::onBeforeFree() { notifyRemoved(*this); }

// ---- Physics2D ----

Vec2 Physics2D::gravity() { return globalGravity; }

void Physics2D::setGravity(Vec2 gravity) {
    if (!finite(gravity)) {
        logWarning("ignored a gravity that is not a finite number");
        return;
    }
    // Stored even when no engine or world exists yet, so gravity() reports it from then on; a
    // running world is also told directly.
    globalGravity = gravity;
    if (Engine* engine = Engine::current())
        if (auto* world = detail::worldOf(*engine)) world->setGravity(gravity);
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 worldPoint) {
    Engine* engine = Engine::current();
    if (!engine) return {};
    std::vector<Collider2D*> hits;
    if (auto* world = detail::worldOf(*engine)) {
        // With a simulation running, its own shapes answer; the components' overlapPoint tests
        // serve only when there is none.
        hits = world->collidersAt(worldPoint);
    } else {
        // No simulation: ask every collider of the live scene itself.
        for (auto* root : engine->roots())
            for (auto* c : root->getComponentsInChildren<Collider2D>())
                if (!c->gameObject().destroyed() && c->isActive() && c->overlapPoint(worldPoint)) hits.push_back(c);
    }
    // Lowest z comes first, then the lowest object id. Colliders on one object tie on both, and
    // the stable sort keeps them in the order they were found. overlapPointCollider relies on this
    // order when it takes the front.
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za < zb;
        return a->gameObject().id() < b->gameObject().id();
    });
    return hits;
}

Collider2D* Physics2D::overlapPointCollider(Vec2 worldPoint) {
    auto hits = overlapPointAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* Physics2D::overlapPoint(Vec2 worldPoint) {
    Collider2D* hit = overlapPointCollider(worldPoint);
    return hit ? &hit->gameObject() : nullptr;
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        logWarning("ignoreLayerCollision: layers must lie in 0-15 (got " + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    // Writes one direction only, hence the two calls below. Ignoring 2 and 5 clears bit 5 of entry
    // 2 (0xFFFFFFDF) and bit 2 of entry 5 (0xFFFFFFFB).
    auto set = [&](int from, int to) {
        if (ignore)
            layerMasks[from] &= ~(1u << to);
        else
            layerMasks[from] |= 1u << to;
    };
    set(a, b);
    set(b, a);
    if (Engine* engine = Engine::current())
        if (auto* world = detail::worldOf(*engine)) world->layerCollisionChanged();
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    // Reading one half is enough because the matrix is symmetric.
    return (layerMasks[a] & (1u << b)) == 0;
}

// An invalid layer gets an empty mask, one that touches nothing.
std::uint32_t Physics2D::layerCollisionMask(int layer) { return validLayer(layer) ? layerMasks[layer] : 0; }

}  // namespace platform
