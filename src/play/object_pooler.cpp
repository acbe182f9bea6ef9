/*
 * Hands out inactive copies of prefabs by tag. setUp() builds the configured copies once, on
 * waking or at the first request; GetPooledObject() then looks for a free copy through the index
 * kept by copiesTagged(), and makes a new one if the item allows it. A copy counts as free when it
 * is inactive, so switching an object off returns it to the pool.
 */
#include "play/object_pooler.h"

#include <algorithm>

#include "platform/log.h"

using platform::GameObject;

ObjectPooler* ObjectPooler::instance = nullptr;

void ObjectPooler::awake() {
    // The first pooler stays; a later one is destroyed before it builds any copies.
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    setUp();
}

void ObjectPooler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ObjectPooler::setUp() {
    if (setUpDone_) return;
    setUpDone_ = true;
    pooledObjects.clear();
    for (const ObjectPoolItem& item : itemsToPool)
        for (int i = 0; i < item.amountToPool; ++i)
            if (GameObject* copy = makeCopy(item)) pooledObjects.push_back(copy);
}

GameObject* ObjectPooler::makeCopy(const ObjectPoolItem& item) {
    GameObject* copy = engine().instantiate(item.objectToPool, &gameObject());
    if (!copy) {
        platform::logWarningOnce("ObjectPooler: no prefab named " + item.objectToPool);
        return nullptr;
    }
    // Copies are indexed by their own tag, so one tagged differently is not found under the
    // prefab's name.
    if (!copy->compareTag(item.objectToPool))
        platform::logWarningOnce("ObjectPooler: prefab " + item.objectToPool + " builds objects tagged " + copy->tag());
    copy->setActive(false);
    return copy;
}

const std::vector<GameObject*>& ObjectPooler::copiesTagged(const std::string& tag) {
    // The pool filled again: indexed afresh.
    if (pooledObjects.size() < indexed_ || (indexed_ > 0 && pooledObjects.front() != byTag_.front().second.front())) {
        byTag_.clear();
        indexed_ = 0;
    }
    // Starts where the last call stopped, so a request normally indexes only copies added since.
    for (; indexed_ < pooledObjects.size(); ++indexed_) {
        GameObject* copy = pooledObjects[indexed_];
        auto kind = std::find_if(byTag_.begin(), byTag_.end(), [&](const auto& k) { return copy->compareTag(k.first); });
        if (kind == byTag_.end()) kind = byTag_.insert(byTag_.end(), {copy->tag(), {}});
        kind->second.push_back(copy);
    }
    for (auto& [kindTag, copies] : byTag_)
        if (kindTag == tag) return copies;
    static const std::vector<GameObject*> none;
    return none;
}

// The copy comes back inactive; until the caller activates it, the same one may be handed out
// again.
GameObject* ObjectPooler::GetPooledObject(const std::string& tag) {
    setUp();  // an object of the scene may ask before the pooler woke
    for (GameObject* copy : copiesTagged(tag))
        if (!copy->activeInHierarchy()) return copy;
    for (const ObjectPoolItem& item : itemsToPool) {
        if (item.objectToPool != tag || !item.shouldExpand) continue;
        GameObject* copy = makeCopy(item);
        if (!copy) return nullptr;
        pooledObjects.push_back(copy);
        return copy;
    }
    return nullptr;
}
