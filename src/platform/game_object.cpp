/*
 * Derives world poses from local ones, keeps the tree that owns the objects, and carries pose
 * changes and active state down it. Local values are the truth; world values come from walking the
 * parents, and only the position is cached. A setter bumps a change count and, if the transform is
 * marked as watched, sends poseChanged down the marked branches. Re-parenting hands ownership
 * over, bumps a counter shared by all transforms, notifies watchers and refreshes the active state
 * last.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace platform {

// ---- Transform ----

Transform* Transform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

namespace {

// A world position from the parent's world values, asking the parent for each.
Vec3 positionUnder(Vec3 local, const Transform& p) {
    // Scale first, then turn, then shift; setPose undoes these in reverse, so the two must change
    // together.
    const Vec3 ps = p.lossyScale();
    const Vec2 scaled{local.x * ps.x, local.y * ps.y};
    const Vec2 xy = rotate(scaled, p.rotation());
    const Vec3 pp = p.position();
    return {pp.x + xy.x, pp.y + xy.y, pp.z + local.z * ps.z};
}

}  // namespace

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    // Down the chain from its root, each level's world pose from the one above: the same sums in
    // the same order as asking each parent in turn, without each level asking its parents again.
    constexpr int kDeepest = 16;
    const Transform* chain[kDeepest];
    int depth = 0;
    std::uint64_t changes = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        // A chain of more than 16 transforms skips the cache here and leans on the parent, whose
        // chain is one shorter; the recursion ends at the first ancestor that fits.
        if (depth == kDeepest) return positionUnder(localPosition_, *p);
        chain[depth++] = t;
        changes += t->changes_;
    }
    // The sum alone could match by chance after a re-parenting, say counts 2 + 3 before and 1 + 4
    // after, so the link count must agree too.
    if (worldLinks_ == links_ && worldChanges_ == changes) return worldPosition_;
    const Transform& root = *chain[depth - 1];
    Vec3 position = root.localPosition_;
    float rotation = root.localRotation_;
    Vec3 scale = root.localScale_;
    for (int i = depth - 2; i >= 0; --i) {
        const Transform& t = *chain[i];
        const Vec2 xy = rotate(Vec2{t.localPosition_.x * scale.x, t.localPosition_.y * scale.y}, rotation);
        position = {position.x + xy.x, position.y + xy.y, position.z + t.localPosition_.z * scale.z};
        if (i == 0) break;
        rotation = rotation + t.localRotation_;
        scale = {scale.x * t.localScale_.x, scale.y * t.localScale_.y, scale.z * t.localScale_.z};
    }
    worldPosition_ = position;
    worldChanges_ = changes;
    worldLinks_ = links_;
    return position;
}

void Transform::setPosition(Vec3 world) { setPose(world, false, 0); }

void Transform::setPose(Vec3 world, bool turn, float worldDegrees) {
    const Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        if (turn) localRotation_ = worldDegrees;
        touch();
        return;
    }
    // The parent asked once for both (setRotation asks it the same).
    const Vec3 pp = p->position();
    const Vec3 ps = p->lossyScale();
    const float pr = p->rotation();
    // Undoes positionUnder backwards: shift, turn, scale. With an unturned parent at x 10 and
    // scale 2, a world x of 16 gives 6, then a local x of 3.
    const Vec2 unrotated = rotate(Vec2{world.x - pp.x, world.y - pp.y}, -pr);
    // On an axis the parent scales to 0 the local value has no effect, so 0 is stored rather than
    // an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition_ = {safeDiv(unrotated.x, ps.x), safeDiv(unrotated.y, ps.y), safeDiv(world.z - pp.z, ps.z)};
    if (turn) localRotation_ = worldDegrees - pr;
    touch();
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

// Multiplies axis by axis and ignores the turns between levels, so skew from a turned child under
// an unevenly scaled parent is not represented.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 Transform::transformPoint(Vec2 local) const {
    const Vec3 s = lossyScale();
    const Vec2 r = rotate(Vec2{local.x * s.x, local.y * s.y}, rotation());
    const Vec3 p = position();
    return {p.x + r.x, p.y + r.y};
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Vec3 p = position();
    const Vec3 s = lossyScale();
    const Vec2 r = rotate(Vec2{world.x - p.x, world.y - p.y}, -rotation());
    return {s.x == 0 ? 0 : r.x / s.x, s.y == 0 ? 0 : r.y / s.y};
}

void Transform::poseChanged() { owner_->poseChanged(); }

// ---- Component ----

Transform& Component::transform() const { return object_->transform(); }
void Component::watchPose() { object_->watchPose(); }
Engine& Component::engine() const { return object_->engine(); }

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this), id_(engine.nextObjectId()) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->behaviour_ = dynamic_cast<Behaviour*>(component.get());
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // The hook runs once the component is linked and owned, so onAdded may use transform() or
    // watchPose(); the engine hears of a behaviour only after that.
    raw->onAdded();
    if (raw->behaviour_) engine_->behaviourAdded(*raw->behaviour_);
}

// Marks this object and everything above it, so a move anywhere up the chain reaches the
// watchers. The marks stay when a watcher goes (a needless call costs little).
void GameObject::watchPose() {
    poseWatched_ = true;
    // Stopping at the first marked ancestor relies on everything above a marked object being
    // marked too; setParent restores that after a move.
    for (GameObject* o = this; o && !(o != this && o->transform_.watched_); o = o->parent_) o->transform_.watched_ = true;
}

// Both lists are walked live, so an onPoseChanged hook must not add components here or reshape
// this object's children.
void GameObject::poseChanged() {
    if (poseWatched_)
        for (const auto& c : components_) c->onPoseChanged();
    for (const auto& c : children_)
        if (c->transform_.watched_) c->poseChanged();
}

void GameObject::setActive(bool active) {
    if (dead_ || activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

void GameObject::refreshHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged state ends the walk: switching on a parent leaves a child with activeSelf_
    // false, and all below it, untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_->activationChanged(*this, now);
    // Callbacks may reshape the tree: walk a copy and skip what died meanwhile. The copies sit on
    // one shared stack (each level above the one that called it), so a warm toggle allocates nothing.
    static std::vector<GameObject*> copies;
    const std::size_t first = copies.size();
    for (const auto& c : children_) copies.push_back(c.get());
    const std::size_t last = copies.size();
    // Indexes rather than iterators, since nested calls push onto the same vector and may
    // reallocate it; each trims it back to its own start before returning.
    for (std::size_t i = first; i < last; ++i)
        if (!copies[i]->dead_) copies[i]->refreshHierarchy();
    copies.resize(first);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || dead_) return;
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // self holds the ownership between the two homes; erasing before this move would destroy
        // the object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = engine_->releaseRoot(*this);
    }
    parent_ = parent;
    // Makes every cached world position stale, even in trees this move didn't touch; each is
    // worked out again when next asked for.
    ++Transform::links_;
    if (parent) {
        persistent_ = false;
        parent->children_.push_back(std::move(self));
    } else {
        engine_->adoptRoot(std::move(self));
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    if (transform_.watched_) {
        // New ancestors need the mark, or later moves above would not reach the watchers below.
        // Without keepWorld no setter has run, so the call that follows is their only notice.
        for (GameObject* o = parent_; o && !o->transform_.watched_; o = o->parent_) o->transform_.watched_ = true;
        poseChanged();
    }
    refreshHierarchy();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->dead_ || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // A sibling of the same name gets its turn when this one lacks the rest: for "a/b" with
        // two children named a, the second is searched if the first has no b.
        if (auto* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace platform
