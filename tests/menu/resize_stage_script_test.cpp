// The stage pieces of the shop: a stage frame that takes its size once, a stage card that shows
// its owned picture, and the highlight of the starting stage.
#include "menu/resize_stage_script.h"

#include <gtest/gtest.h>

#include "menu/cartes_decors_script.h"
#include "menu/menu_fixture.h"
#include "menu/selected_stage_script.h"
#include "platform/resources.h"

namespace {

// The pieces are built by hand inside the loaded menu and driven through the stage prices, where
// zero means owned and a positive price means still for sale. Each test first steps with a price
// set, to show that nothing changes early, then sets it to zero and expects the change one frame
// later.
class StagePiecesTest : public testing_support::MenuFixture {};

TEST_F(StagePiecesTest, AFrameTakesItsFinalSizeOnceItsStageIsOwned) {
    vars().decoPrices[2] = 4;
    auto& frame = engine.createObject("Frame");
    frame.addComponent<platform::RectTransform>(platform::Vec2{0.1f, 0.1f});
    auto& resize = frame.addComponent<ResizeStageScript>();
    resize.quel = 2;
    resize.width = 0.3f;
    resize.height = 0.5f;
    // With stage 2 still priced at 4, the frame must keep its width of 0.1 although its final size
    // is already filled in.
    step(2);
    EXPECT_FALSE(resize.ready);
    EXPECT_EQ(frame.getComponent<platform::RectTransform>()->sizeDelta().x, 0.1f);
    vars().decoPrices[2] = 0;
    step();
    EXPECT_TRUE(resize.ready);
    EXPECT_EQ(frame.getComponent<platform::RectTransform>()->sizeDelta(), (platform::Vec2{0.3f, 0.5f}));
    // A different size is forced from outside after the script is done. If the script wrote its
    // size every frame, the width would return to 0.3.
    frame.getComponent<platform::RectTransform>()->setSizeDelta({0.2f, 0.2f});
    step();
    EXPECT_EQ(frame.getComponent<platform::RectTransform>()->sizeDelta().x, 0.2f) << "done once";
}

TEST_F(StagePiecesTest, AStageCardShowsItsOwnedPictureOnceTheStageIsOwnedAndTheHighlightMarksTheStart) {
    vars().decoPrices[4] = 2;
    auto& card = engine.createObject("StageCard");
    // Two different pictures are needed, or the comparisons before and after the purchase could
    // not tell them apart.
    const auto placed = platform::Resources::load("Stages/0");
    const auto owned = platform::Resources::load("Stages/4");
    card.addComponent<platform::SpriteRenderer>(placed);
    auto& decor = card.addComponent<CartesDecorsScript>();
    decor.quelle = 4;
    decor.sprite = owned;
    auto& mark = engine.createObject("StageHighlight");
    mark.addComponent<platform::Image>();
    // The mark is given the index of the starting stage, so its image is expected to be enabled
    // without any selection being made.
    mark.addComponent<SelectedStageScript>().quelleCarte = vars().quelleDecoOriginale;
    step(2);
    EXPECT_TRUE(card.getComponent<platform::SpriteRenderer>()->sprite() == placed);
    EXPECT_TRUE(mark.getComponent<platform::Image>()->enabled());
    vars().decoPrices[4] = 0;
    step();
    EXPECT_TRUE(card.getComponent<platform::SpriteRenderer>()->sprite() == owned);
}

}  // namespace
