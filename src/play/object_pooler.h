// Ready-made inactive copies of the objects that come and go many times in a scene, so a running
// match creates nothing once the pool has warmed up. A copy is free exactly when it is not active
// in the hierarchy; callers activate what they get and give it back by deactivating it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "play/object_pool_item.h"

class ObjectPooler : public platform::Behaviour {
public:
    static ObjectPooler* instance;

    std::vector<ObjectPoolItem> itemsToPool;
    std::vector<platform::GameObject*> pooledObjects;

    void awake() override;
    void onDestroy() override;

    // A free copy with this tag, or a new one when the item may expand; inactive either way.
    // nullptr when no item serves the tag (or none may grow while every copy is busy).
    platform::GameObject* GetPooledObject(const std::string& tag);

private:
    void setUp();
    platform::GameObject* makeCopy(const ObjectPoolItem& item);
    const std::vector<platform::GameObject*>& copiesTagged(const std::string& tag);
    bool setUpDone_ = false;
    // The copies by tag, in the pool's order (a copy keeps its prefab's tag): a request looks
    // through its own kind only. `indexed_` copies of the pool are in it.
    std::vector<std::pair<std::string, std::vector<platform::GameObject*>>> byTag_;
    std::size_t indexed_ = 0;
};
