// Game objects in a tree, each with a transform and components looked up by type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace platform {

class Behaviour;
class Engine;
class GameObject;
class Rigidbody2D;

// Position, z rotation in degrees and scale, local to the parent; world values are derived.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;  // world z rotation in degrees
    void setRotation(float worldDegrees);
    // setPosition then, when `turn`, setRotation, as one change (for the physics' write-back).
    void setPose(Vec3 world, bool turn, float worldDegrees);
    Vec3 lossyScale() const;

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }

    Transform* parent() const;
    GameObject& gameObject() const { return *owner_; }

    // Bumped whenever this transform is set; backends (physics) use it to notice moves by the game.
    std::uint64_t changeCount() const { return changes_; }

private:
    friend class GameObject;
    void touch() {
        ++changes_;
        if (watched_) poseChanged();
    }
    void poseChanged();
    GameObject* owner_;
    bool watched_ = false;  // a component of this object or of one below it wants to hear of moves
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t changes_ = 0;
    // The world position as last worked out, and what the chain looked like then: the sum of the
    // change counts from here to the root (each only grows, so the sum changes with any set
    // along a chain) and the re-parenting count (the chain itself is the same while it stands).
    mutable Vec3 worldPosition_{};
    mutable std::uint64_t worldChanges_ = 0;
    mutable std::uint64_t worldLinks_ = 0;  // 0: never worked out
    static inline std::uint64_t links_ = 1;  // bumped by every re-parenting
};

// Base of everything attached to an object. Backends override the hooks to keep their own
// registries (renderers, bodies, audio channels) in step with the object's life.
class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    // This component as a Behaviour, or null: what a dynamic_cast gives, without its cost in the
    // loops that run every frame.
    Behaviour* asBehaviour() const { return behaviour_; }
    // This component as a Rigidbody2D, or null (the physics asks for every collider's body).
    virtual Rigidbody2D* asRigidbody2D() { return nullptr; }

protected:
    Component() = default;
    virtual void onAdded() {}
    // The object's active-in-hierarchy state changed (or the behaviour was enabled/disabled).
    virtual void onActiveInHierarchyChanged(bool /*active*/) {}
    // Last call before the component is freed (object destroyed or scene unloaded).
    virtual void onBeforeFree() {}
    // The object's world pose may have changed: its transform or an ancestor's was set, or it
    // or an ancestor moved to another parent. Heard only after watchPose().
    virtual void onPoseChanged() {}
    void watchPose();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // set when attached
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Marked for destruction at the end of the frame, or already gone.
    bool destroyed() const { return destroyPending_ || dead_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene). Local values are kept unless
    // keepWorld is true, in which case they are recomputed so the world pose stays.
    void setParent(GameObject* parent, bool keepWorld = false);
    std::vector<GameObject*> children() const;
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    // Direct child by name, or a path "a/b/c".
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::uint64_t id() const { return id_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void refreshHierarchy();
    void watchPose();
    void poseChanged();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& c : children_) c->collectInChildren(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;
    bool poseWatched_ = false;  // some component here hears of moves (transform_.watched_ covers those below too)
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
