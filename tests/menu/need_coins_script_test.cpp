// The coin counter's red blink when coins are short.
#include "menu/need_coins_script.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/feedback_fixture.h"
#include "platform/ui.h"

namespace {

constexpr platform::Color kRed{1, 0, 0, 1};

class NeedCoinsTest : public testing_support::FeedbackFixture {
protected:
    platform::Color textColour() const { return needCoins->text->color(); }

    // The red spans of the next `frames` frames as "start-end" frame numbers after the click.
    std::string redSpans(int frames) {
        std::string spans;
        int start = -1;
        for (int i = 0; i <= frames; ++i) {
            const bool red = textColour() == kRed;
            if (red && start < 0) start = i;
            if (!red && start >= 0) {
                spans += std::to_string(start) + "-" + std::to_string(i) + " ";
                start = -1;
            }
            step();
        }
        return spans;
    }
};

TEST_F(NeedCoinsTest, IsWiredToTheCounterAndIdleInItsOwnColours) {
    ASSERT_NE(needCoins, nullptr);
    ASSERT_NE(needCoins->image, nullptr);
    ASSERT_NE(needCoins->text, nullptr);
    EXPECT_EQ(needCoins->etape, NeedCoinsScript::kIdle);
    EXPECT_EQ(needCoins->image->color(), platform::Color::white());
    EXPECT_EQ(textColour(), (platform::Color{1, 225 / 255.0f, 0, 1}));
}

TEST_F(NeedCoinsTest, BlinksRedThreeTimesAThirdOfASecondEachThenRestsIdle) {
    needCoins->clignote();
    EXPECT_EQ(needCoins->image->color(), kRed);
    // Each step waits until at least 0.33 s of game time passed: 20 frames at 60 per second.
    EXPECT_EQ(redSpans(110), "0-20 40-60 80-100 ");
    EXPECT_EQ(needCoins->etape, NeedCoinsScript::kIdle);
    EXPECT_EQ(needCoins->image->color(), platform::Color::white());
}

TEST_F(NeedCoinsTest, ASecondClickDuringTheBlinkStartsAgainAtRedWithAFullSequence) {
    needCoins->clignote();
    step(45);  // in the second red span
    step(20);  // normal again
    ASSERT_NE(textColour(), kRed);
    needCoins->clignote();
    EXPECT_EQ(needCoins->etape, 0);
    EXPECT_EQ(redSpans(110), "0-20 40-60 80-100 ");
}

TEST_F(NeedCoinsTest, WithoutACounterNothingIsAddedAndNothingBreaks) {
    auto& bare = engine.createObject("Bare");
    EXPECT_EQ(scenes::addNeedCoins(bare), nullptr);
    auto& loose = bare.addComponent<NeedCoinsScript>();  // no image, no text wired
    step();
    loose.clignote();
    step(120);
    EXPECT_EQ(loose.etape, NeedCoinsScript::kIdle);
}

}  // namespace
