/*
 * Exercises the pool on a bare engine with two small prefabs that carry little more than a tag.
 * Asking for a copy reserves nothing: the caller takes it by activating it and gives it back by
 * deactivating it. When no copy is free, the pool item decides whether one more is made or null
 * comes back.
 */
#include "play/object_pooler.h"
#include "support/engine_fixture.h"

namespace play_tests {
namespace {

using platform::GameObject;

class ObjectPoolerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* tag : {"Head", "Coin"}) {
            // The tag is captured by value because the factory is called later, when the loop
            // variable is gone.
            engine.registerPrefab(tag, [tag](platform::Engine& e) -> GameObject& {
                auto& o = e.createObject(tag);
                o.setTag(tag);
                return o;
            });
        }
    }

    ObjectPooler& makePool(std::vector<ObjectPoolItem> items) {
        auto& o = engine.createObject("Pool");
        auto& pool = o.addComponent<ObjectPooler>();
        pool.itemsToPool = std::move(items);
        // The items must be set before this step, since the pool is filled from them during it;
        // callers read the copies straight afterwards.
        step();
        return pool;
    }
};

TEST_F(ObjectPoolerTest, SetUpMakesInactiveCopiesInOrder) {
    auto& pool = makePool({{"Head", 2, true}, {"Coin", 1, true}});
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    EXPECT_TRUE(pool.pooledObjects[0]->compareTag("Head"));
    EXPECT_TRUE(pool.pooledObjects[2]->compareTag("Coin"));
    for (auto* o : pool.pooledObjects) EXPECT_FALSE(o->activeSelf());
}

TEST_F(ObjectPoolerTest, AnInactiveCopyIsReturnedUntilItIsActivated) {
    auto& pool = makePool({{"Head", 2, true}});
    GameObject* a = pool.GetPooledObject("Head");
    EXPECT_EQ(pool.GetPooledObject("Head"), a) << "still inactive: the same copy";
    a->setActive(true);
    GameObject* b = pool.GetPooledObject("Head");
    EXPECT_NE(b, a);
    a->setActive(false);
    EXPECT_EQ(pool.GetPooledObject("Head"), a) << "given back by deactivating it";
}

TEST_F(ObjectPoolerTest, GrowsOneCopyPerRequestWhenEveryCopyIsBusy) {
    auto& pool = makePool({{"Head", 1, true}});
    pool.GetPooledObject("Head")->setActive(true);
    GameObject* extra = pool.GetPooledObject("Head");
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
    extra->setActive(true);
    // The result is not needed: both copies are busy, so the request alone adds a third.
    pool.GetPooledObject("Head");
    EXPECT_EQ(pool.pooledObjects.size(), 3u) << "the copies stay for the rest of the scene";
}

TEST_F(ObjectPoolerTest, ACopyUnderAnInactiveParentCountsAsFree) {
    auto& pool = makePool({{"Head", 1, true}});
    GameObject* copy = pool.GetPooledObject("Head");
    auto& holder = engine.createObject("Holder");
    copy->setParent(&holder);
    copy->setActive(true);
    // The copy's own flag stays on, yet it is inactive through its parent, and that is what the
    // pool goes by.
    holder.setActive(false);
    EXPECT_EQ(pool.GetPooledObject("Head"), copy);
}

TEST_F(ObjectPoolerTest, UnknownTagsAndFixedPoolsYieldNothing) {
    auto& pool = makePool({{"Head", 1, false}});
    EXPECT_EQ(pool.GetPooledObject("Zombie9"), nullptr);
    EXPECT_EQ(pool.GetPooledObject("head"), nullptr) << "tags are case-sensitive";
    // The item's last value is false, so once its single copy is busy the pool answers null
    // instead of growing.
    pool.GetPooledObject("Head")->setActive(true);
    EXPECT_EQ(pool.GetPooledObject("Head"), nullptr) << "may not expand";
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
}

TEST_F(ObjectPoolerTest, ASecondPoolerRemovesItself) {
    auto& first = makePool({});
    auto& o = engine.createObject("Pool2");
    o.addComponent<ObjectPooler>();
    step();
    EXPECT_EQ(ObjectPooler::instance, &first);
    EXPECT_FALSE(engine.isAlive(&o));  // gone at the end of the frame; never touch it again
}

}  // namespace
}  // namespace play_tests
