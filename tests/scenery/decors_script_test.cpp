/*
 * Checks the script that shows one of seven scenery trees by stage number and passes the disco and
 * slow-motion switches on to it. Two builders set the stage, build the trees and run a frame:
 * selector makes bare roots, enough to see which one is switched on, and scenery makes the full
 * trees, so a switch can be followed down to single elements. The second fixture uses the bare
 * roots with the picture preloader on and asks which pictures were requested. There the disco bar
 * has to be set before the trees are built, because its level then decides what is asked for at
 * once.
 */
#include "scenery/decors_script.h"

#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "scenery/deco_root_scripts.h"
#include "scenery_fixture.h"
#include "scenes/scenery_layout.h"

namespace scenery_tests {
namespace {

using platform::GameObject;
using platform::PicturePreloader;

class DecorsScriptTest : public SceneryFixture {
protected:
    // A selector over seven inactive stage trees, woken with the state object's stage.
    DecorsScript& selector(int stage) {
        onStage(stage);
        auto& o = engine.createObject("Decors");
        // Off before the script is added, so the script wakes at setActive(true) below, once its
        // seven fields are filled.
        o.setActive(false);
        auto& d = o.addComponent<DecorsScript>();
        GameObject** fields[] = {&d.deco0, &d.deco1, &d.deco2, &d.deco3, &d.deco4, &d.deco5, &d.deco6};
        for (int i = 0; i < 7; ++i) {
            auto& root = engine.createObject("Deco" + std::to_string(i));
            // The roots start off, so one found on later was switched on by the script.
            root.setActive(false);
            *fields[i] = &root;
        }
        o.setActive(true);
        step();
        return d;
    }

    // The game's own seven trees, as the game scene lays them out.
    DecorsScript& scenery(int stage) {
        onStage(stage);
        auto& plateau = engine.createObject("Plateau");
        auto& d = scenes::addScenery(engine, plateau);
        step();
        return d;
    }
};

TEST_F(DecorsScriptTest, OnlyTheCurrentStagesSceneryIsSwitchedOn) {
    // 0 and 6 are the ends of the range, 2 lies inside it, 7 and -1 fall just outside; for those
    // two, i == stage never holds, so all seven roots must be off.
    for (int stage : {0, 2, 6, 7, -1}) {
        SCOPED_TRACE(stage);
        DecorsScript& d = selector(stage);
        const GameObject* roots[] = {d.deco0, d.deco1, d.deco2, d.deco3, d.deco4, d.deco5, d.deco6};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(roots[i]->activeSelf(), i == stage);
        // The range test also guards the index: roots[7] or roots[-1] would read outside the
        // array.
        EXPECT_EQ(d.currentRoot(), stage >= 0 && stage <= 6 ? roots[stage] : nullptr);
    }
}

TEST_F(DecorsScriptTest, SwitchesReachEveryElementOfTheCurrentStageOnly) {
    DecorsScript& d = scenery(4);
    auto* lab = d.deco4->getComponent<Deco4Script>();
    auto* court = d.deco3->getComponent<Deco3Script>();
    ASSERT_TRUE(lab && court);
    d.activationDisco();
    EXPECT_TRUE(lab->deco4HorizonScript->marcheDisco);
    EXPECT_EQ(lab->deco4BrumeH0->teinte.vecCouleur, decor::TeinteDecor::kDisco);
    EXPECT_EQ(lab->deco4Lumiere->teinte.vecCouleur, decor::TeinteDecor::kDisco);
    EXPECT_EQ(lab->deco4PandaPepereScript->alpha, 0.9f);
    EXPECT_FALSE(court->deco3HorizonScript->marcheDisco) << "another stage's tree is left alone";

    d.activationRalenti();  // both on: each element keeps them apart
    EXPECT_TRUE(lab->deco4HorizonScript->marcheDisco);
    EXPECT_TRUE(lab->deco4HorizonScript->marcheRalenti);
    EXPECT_EQ(lab->deco4BrumeB1Script->teinte.vecCouleur, decor::TeinteDecor::kRalenti);
    d.descativationRalenti();
    EXPECT_FALSE(lab->deco4HorizonScript->marcheRalenti);
    // The disco is still on here, yet this element is expected at kBlanc, not back at kDisco.
    EXPECT_EQ(lab->deco4PandaDeboutScript->teinte.vecCouleur, decor::TeinteDecor::kBlanc);
    d.desactivationDisco();
    EXPECT_FALSE(lab->deco4HorizonScript->marcheDisco);
}

TEST_F(DecorsScriptTest, EveryRootHasItsWholeListWired) {
    for (int stage = 0; stage < 7; ++stage) {
        SCOPED_TRACE(stage);
        DecorsScript& d = scenery(stage);
        std::size_t reached = 0, listed = 0;
        // Generic because each root script is its own type. The tuple from elements() is unpacked
        // into pointers: listed grows by their number, reached by the non-null ones, so five
        // fields with one left null would give 5 and 4.
        auto count = [&](auto* root) {
            std::apply(
                [&](auto*... e) {
                    listed += sizeof...(e);
                    ((reached += e != nullptr), ...);
                },
                root->elements());
        };
        switch (stage) {
            case 0: count(d.deco0->getComponent<Deco0Script>()); break;
            case 1: count(d.deco1->getComponent<Deco1Script>()); break;
            case 2: count(d.deco2->getComponent<Deco2Script>()); break;
            case 3: count(d.deco3->getComponent<Deco3Script>()); break;
            case 4: count(d.deco4->getComponent<Deco4Script>()); break;
            case 5: count(d.deco5->getComponent<Decor5Script>()); break;
            default: count(d.deco6->getComponent<Decor6Script>()); break;
        }
        EXPECT_EQ(reached, listed) << "every field of the root is wired";
        // Switched off before the next pass builds another full set in the same engine.
        d.gameObject().setActive(false);
    }
}

TEST_F(DecorsScriptTest, OutsideTheSevenStagesNothingShowsAndTheSwitchesDoNothing) {
    DecorsScript& d = scenery(9);
    EXPECT_EQ(d.currentRoot(), nullptr);
    d.activationDisco();
    d.activationRalenti();
    const GameObject* roots[] = {d.deco0, d.deco1, d.deco2, d.deco3, d.deco4, d.deco5, d.deco6};
    for (const auto* root : roots) EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(d.deco3->getComponent<Deco3Script>()->deco3HorizonScript->marcheDisco);
    EXPECT_FALSE(d.deco0->getComponent<Deco0Script>()->avantPlan->marcheRalenti);
    // Switching off has no current tree to go to either; these two calls only have to return.
    d.desactivationDisco();
    d.descativationRalenti();
}

// In a window the stage asks for its pictures as the scene loads, and for those of its disco or its
// slow motion when that mood is coming (or starts); at once for the disco when the run carries on
// with its disco bar past half way.
class DecorsScriptAsksTest : public DecorsScriptTest {
protected:
    // Switched on before any test builds its trees, since the first requests are made while they
    // wake.
    void SetUp() override {
        DecorsScriptTest::SetUp();
        PicturePreloader::instance().setEnabled(true);  // as a window's renderer does
    }
    void TearDown() override {
        // The preloader is one shared instance, so leaving it on would carry over into later
        // tests.
        PicturePreloader::instance().setEnabled(false);
        DecorsScriptTest::TearDown();
    }
    // Out of 30, half way is 15: the tests take 14 as just short of it and 15 as enough.
    void discoBar(int energy) {
        Variables::instance->levelDisco = 30;
        Variables::instance->energieDisco = energy;
    }
    // Whether the picture was asked for (its pixels are there to take); taking it forgets it.
    static bool asked(const char* picture) {
        const platform::Sprite sprite = platform::Resources::load(picture);
        // valid() comes first because the texture is dereferenced next; a picture that cannot be
        // loaded counts as not asked for.
        return sprite.valid() && PicturePreloader::instance().take(*sprite.texture()).has_value();
    }
};

TEST_F(DecorsScriptAsksTest, ForTheStageAtOnceAndForEachMoodWhenItIsComing) {
    discoBar(14);
    DecorsScript& d = selector(6);
    EXPECT_TRUE(asked("Fonds/Fond6/0"));
    EXPECT_TRUE(asked("Decors/Deco6/backS"));
    // Time passing with the bar at 14 must not bring in either mood's pictures.
    step(120);
    EXPECT_FALSE(asked("Fonds/Fond6/2"));
    EXPECT_FALSE(asked("Fonds/Fond6/1"));

    d.discoBientot();
    EXPECT_TRUE(asked("Fonds/Fond6/2"));
    EXPECT_TRUE(asked("Decors/Deco6/backD"));
    EXPECT_FALSE(asked("Decors/Deco6/backR"));
    d.ralentiBientot();
    EXPECT_TRUE(asked("Fonds/Fond6/1"));
    EXPECT_TRUE(asked("Decors/Deco6/backR"));
}

TEST_F(DecorsScriptAsksTest, ForTheDiscoAtOnceWhenTheBarIsPastHalfWayOrAMoodStarts) {
    discoBar(15);
    selector(6);
    EXPECT_TRUE(asked("Fonds/Fond6/2"));
    EXPECT_FALSE(asked("Fonds/Fond6/1"));

    discoBar(0);
    DecorsScript& d = selector(4);
    EXPECT_FALSE(asked("Fonds/Fond4/2"));
    // No ralentiBientot came before, so the switch itself has to ask. The roots are bare, so no
    // element could have done it.
    d.activationRalenti();
    EXPECT_TRUE(asked("Fonds/Fond4/1"));
    d.activationDisco();
    EXPECT_TRUE(asked("Fonds/Fond4/2"));
}

}  // namespace
}  // namespace scenery_tests
