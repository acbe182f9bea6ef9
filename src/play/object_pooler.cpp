#include "play/object_pooler.h"

#include "platform/log.h"

using platform::GameObject;

ObjectPooler* ObjectPooler::instance = nullptr;

void ObjectPooler::awake() {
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
    if (!copy->compareTag(item.objectToPool))
        platform::logWarningOnce("ObjectPooler: prefab " + item.objectToPool + " builds objects tagged " + copy->tag());
    copy->setActive(false);
    return copy;
}

GameObject* ObjectPooler::GetPooledObject(const std::string& tag) {
    setUp();  // an object of the scene may ask before the pooler woke
    for (GameObject* copy : pooledObjects)
        if (!copy->activeInHierarchy() && copy->compareTag(tag)) return copy;
    for (const ObjectPoolItem& item : itemsToPool) {
        if (item.objectToPool != tag || !item.shouldExpand) continue;
        GameObject* copy = makeCopy(item);
        if (!copy) return nullptr;
        pooledObjects.push_back(copy);
        return copy;
    }
    return nullptr;
}
