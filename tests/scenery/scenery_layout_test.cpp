/*
 * Checks the scenery from its layout text to the finished screen. The reader tests pass JSON text
 * straight in and look at the placements that come out, and for bad text also at the recorded
 * warning. A second check loads every picture the elements name. The on-screen tests load the real
 * game scene at several screen sizes, pick out the renderers that sit below the DecorsScript
 * object, and check where they hang and how high they reach. The last one starts the moods from
 * the play side's backdrop scripts, so it covers the link from play to scenery.
 */
#include "scenes/scenery_layout.h"

#include <gmock/gmock.h>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/trace.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "play/fond_disco_script.h"
#include "play/fond_ralenti_script.h"
#include "scenery/deco_root_scripts.h"
#include "scenery/decors_script.h"
#include "scenery/scenery_elements.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace scenery_tests {
namespace {

using scenes::readSceneryLayout;

// The first entry gives every value, the second leaves out the order, and the third has only a
// name, so its layer and order must come from the defaults.
TEST(SceneryLayoutReader, ReadsPlacementsWithTheirDefaults) {
    const auto placements = readSceneryLayout(R"({"elements":[
        {"name":"terre","position":[0,-0.43],"layer":"Default","order":10},
        {"name":"avantPlan","position":[0.5,-0.86],"layer":"AvantPlan1"},
        {"name":"Toucan"}]})",
                                              "test");
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].order, 10);
    EXPECT_EQ(placements[1].position.x, 0.5f);
    EXPECT_EQ(placements[1].layer, "AvantPlan1");
    EXPECT_EQ(placements[2].layer, "Default");
    EXPECT_EQ(placements[2].order, 0);
}

// A layout text with something wrong in it, and how many placements must still come out.
struct BadLayout {
    const char* text;
    std::size_t kept;
};
class SceneryLayoutBadInput : public ::testing::TestWithParam<BadLayout> {};

TEST_P(SceneryLayoutBadInput, KeepsWhatItCanAndSaysWhy) {
    // The warnings are expected, so the log is kept quiet and they are read from the recorded
    // trace, emptied first of what earlier tests left.
    platform::setLogQuiet(true);
    platform::Trace::setRecording(true);
    platform::Trace::clearRecorded();
    // The text's address gives each case its own source name, so a warning that holds it belongs
    // to this case.
    const std::string source = "bad" + std::to_string(reinterpret_cast<std::uintptr_t>(GetParam().text)) + ".json";
    const auto placements = readSceneryLayout(GetParam().text, source);
    EXPECT_EQ(placements.size(), GetParam().kept);
    const auto warnings = platform::Trace::recorded("warning");
    ASSERT_FALSE(warnings.empty());
    EXPECT_THAT(warnings.front()["text"].get<std::string>(), testing::HasSubstr(source));
    platform::Trace::setRecording(false);
    platform::setLogQuiet(false);
}

// Text that is broken as a whole, or has no elements array, keeps 0. A bad entry costs only
// itself: [3,{"name":"a"}] keeps 1. A layer of 5 and an order of 1.5 each drop their entry, so
// that pair keeps 0.
INSTANTIATE_TEST_SUITE_P(
    SceneryLayout, SceneryLayoutBadInput,
    ::testing::Values(BadLayout{"", 0}, BadLayout{"{\"elements\":[", 0}, BadLayout{"[1,2]", 0},
                      BadLayout{"{}", 0}, BadLayout{"{\"elements\":{}}", 0},
                      BadLayout{"{\"elements\":[3,{\"name\":\"a\"}]}", 1},
                      BadLayout{"{\"elements\":[{\"position\":[0,0]},{\"name\":\"a\"}]}", 1},
                      BadLayout{"{\"elements\":[{\"name\":\"\"},{\"name\":\"a\"}]}", 1},
                      BadLayout{"{\"elements\":[{\"name\":\"a\",\"position\":[0]},{\"name\":\"b\"}]}", 1},
                      BadLayout{"{\"elements\":[{\"name\":\"a\",\"position\":[\"x\",0]}]}", 0},
                      BadLayout{"{\"elements\":[{\"name\":\"a\",\"layer\":5},{\"name\":\"b\",\"order\":1.5}]}", 0},
                      BadLayout{"\xff\xfe{\"elements\":[]}", 0},
                      // Found by fuzzing: a coordinate beyond a float's range became infinity.
                      BadLayout{"{\"elements\":[{\"name\":\"a\",\"position\":[1e300,0]},{\"name\":\"b\"}]}", 1}));

TEST(SceneryPictures, EveryPictureEveryElementNamesExists) {
    platform::Resources::setRoot(testing_support::resourcesDir());
    const auto images = decor::imagesDuDecor();
    // Without a floor, an empty or shortened list would let the loop below pass with little
    // checked.
    EXPECT_GE(images.size(), 339u);  // every table row, every frame
    for (const auto& image : images) {
        // No separator is added, so chemin has to begin with its own slash to give a path such as
        // Decors/Deco6/backS.
        const std::string path = "Decors/Deco" + std::to_string(image.stage) + image.chemin;
        EXPECT_TRUE(platform::Resources::load(path).valid()) << image.classe << " needs " << path;
    }
}

// The real game scene on each stage and screen shape.
struct Screen {
    int w, h;
};
class SceneryOnScreen : public testing_support::GameFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The first load provides the state object to write the stage to; the second builds the scene
    // with that stage.
    void onStage(int stage) {
        platform::Screen::setSize(GetParam().w, GetParam().h);
        loadScene("GameScene");
        Variables::instance->quelleDeco = stage;
        loadScene("GameScene");
        step(2);
    }
    static std::vector<platform::SpriteRenderer*> scenery(DecorsScript& decors) {
        std::vector<platform::SpriteRenderer*> out;
        // Climbs from each renderer to the top of its tree. The decors object can appear only once
        // on that path, so no renderer is listed twice.
        for (auto* r : platform::SpriteRenderer::all())
            for (auto* o = &r->gameObject(); o; o = o->parent())
                if (o == &decors.gameObject()) out.push_back(r);
        return out;
    }
};

TEST_P(SceneryOnScreen, EachStageShowsItsWholeTreeAndNothingInFrontOfThePlay) {
    for (int stage = 0; stage < 7; ++stage) {
        SCOPED_TRACE(stage);
        onStage(stage);
        auto* decors = engine.findObjectOfType<DecorsScript>();
        ASSERT_NE(decors, nullptr);
        ASSERT_NE(decors->currentRoot(), nullptr);
        int shown = 0;
        for (auto* r : scenery(*decors)) {
            if (!r->isVisible()) continue;
            ++shown;
            // The renderer has to hang one, two or three levels below the current root; one under
            // another stage's root fails all three tests.
            EXPECT_EQ(r->gameObject().parent()->parent() == decors->currentRoot() ||
                          r->gameObject().parent() == decors->currentRoot() ||
                          r->gameObject().parent()->parent()->parent() == decors->currentRoot(),
                      true);
            // Scenery drawn in front of the walkers stays under the ground they and the blood use.
            if (r->sortingLayerName() != "Default") {
                // b.y + b.h is the top edge. A picture from -1.2 with height 0.6 ends at -0.6 and
                // passes; with height 0.8 it ends at -0.4 and fails.
                const auto b = r->bounds();
                EXPECT_LT(b.y + b.h, -0.47f) << r->gameObject().name() << " covers the walkers' lane";
            }
        }
        // Keeps a stage that shows almost nothing from passing, as the checks in the loop would
        // then hardly run.
        EXPECT_GE(shown, 5);
    }
}

TEST_P(SceneryOnScreen, TheGamesDiscoAndSlowMotionBackdropsReachTheStagesElements) {
    onStage(6);
    auto* halloween = engine.findObjectOfType<Decor6Script>();
    ASSERT_NE(halloween, nullptr);
    auto* disco = engine.findObjectOfType<FondDiscoScript>();
    auto* ralenti = engine.findObjectOfType<FondRalentiScript>();
    ASSERT_TRUE(disco && ralenti);
    disco->activation();
    EXPECT_TRUE(halloween->deco6FrontScript->marcheDisco);
    EXPECT_EQ(halloween->deco6CorbeauD->teinte.vecCouleur, decor::TeinteDecor::kDisco);
    // The disco is still on, so from here both moods run together and the tint checked is the
    // slow-motion one.
    ralenti->activation();
    EXPECT_TRUE(halloween->deco6BackScript->marcheRalenti);
    EXPECT_EQ(halloween->deco6Lueur2Script->teinte.vecCouleur, decor::TeinteDecor::kRalenti);
    disco->desactivation();
    ralenti->desactivation();
    EXPECT_FALSE(halloween->deco6FrontScript->marcheDisco);
    EXPECT_FALSE(halloween->deco6BackScript->marcheRalenti);
    EXPECT_EQ(halloween->deco6NuagesBackScript->teinte.vecCouleur, decor::TeinteDecor::kBlanc);
}

// Width over height is 0.5625, 0.45 and 0.75. The last argument names each case by its size, such
// as 1080x1920, using only letters and digits because GoogleTest rejects most other characters
// there.
INSTANTIATE_TEST_SUITE_P(Scenery, SceneryOnScreen,
                         ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace scenery_tests
