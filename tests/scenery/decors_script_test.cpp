#include "scenery/decors_script.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace scenery_tests {
namespace {

using platform::GameObject;

class DecorsScriptTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scenes::addVariablesObject(engine);
        step();
    }

    // A selector over seven inactive stage trees, woken with the state object's stage.
    DecorsScript& selector(int stage) {
        Variables::instance->quelleDeco = stage;
        auto& o = engine.createObject("Decors");
        o.setActive(false);
        auto& d = o.addComponent<DecorsScript>();
        GameObject** fields[] = {&d.deco0, &d.deco1, &d.deco2, &d.deco3, &d.deco4, &d.deco5, &d.deco6};
        for (int i = 0; i < 7; ++i) {
            auto& root = engine.createObject("Deco" + std::to_string(i));
            root.setActive(false);
            *fields[i] = &root;
        }
        o.setActive(true);
        step();
        return d;
    }
};

TEST_F(DecorsScriptTest, OnlyTheCurrentStagesSceneryIsSwitchedOn) {
    for (int stage : {0, 2, 6, 7, -1}) {
        SCOPED_TRACE(stage);
        DecorsScript& d = selector(stage);
        const GameObject* roots[] = {d.deco0, d.deco1, d.deco2, d.deco3, d.deco4, d.deco5, d.deco6};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(roots[i]->activeSelf(), i == stage);
        EXPECT_EQ(d.currentRoot(), stage >= 0 && stage <= 6 ? roots[stage] : nullptr);
    }
}

}  // namespace
}  // namespace scenery_tests
