// The white flash over the screen when something is bought or unlocked.
#include "menu/validation_script.h"

#include <gtest/gtest.h>

#include "menu/feedback_fixture.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace {

// Checks the flash from start to rest: death() makes the image opaque white, plays the tada and
// sets the fading state, then each frame takes 0.035 off the alpha until the image is disabled and
// the state is 0 again.
class ValidationTest : public testing_support::FeedbackFixture {
protected:
    float alpha() const { return validation->image->color().a; }
    int tadas() const {
        int n = 0;
        for (const auto& e : platform::Trace::recorded("sound")) n += e["key"] == "tada";
        return n;
    }
};

TEST_F(ValidationTest, CoversTheScreensHeightAndIsHiddenAtRest) {
    const auto scale = validation->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1);
    // Evaluated from left to right in float, so 1920 / 1080 is no integer division and gives about
    // 1.778.
    EXPECT_NEAR(scale.y, 2 * 0.5f * 1920 / 1080, 1e-4f);
    EXPECT_FALSE(validation->image->enabled());
    EXPECT_EQ(validation->state, 0);
}

TEST_F(ValidationTest, FlashesOpaqueWhiteWithTheTadaAndFadesInTwentyNineFrames) {
    validation->death();
    EXPECT_EQ(validation->state, ValidationScript::kFading);
    EXPECT_TRUE(validation->image->enabled());
    EXPECT_EQ(validation->image->color(), (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(tadas(), 1);
    step(28);
    EXPECT_NEAR(alpha(), 0.02f, 1e-4f) << "28 steps of 0.035";
    EXPECT_TRUE(validation->image->enabled());
    // The 29th step would take 0.02 to -0.015, so the alpha is held at exactly 0.
    step();
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(validation->state, 0);
    EXPECT_FALSE(validation->image->enabled());
}

TEST_F(ValidationTest, ASecondPurchaseDuringTheFadeFlashesFullyAgain) {
    validation->death();
    step(10);
    // Ten steps have left the alpha at 0.65. Without the return to 1 the image would be gone after
    // 19 more steps, not 29.
    validation->death();
    EXPECT_EQ(alpha(), 1);
    step(28);
    EXPECT_TRUE(validation->image->enabled());
    step();
    EXPECT_FALSE(validation->image->enabled());
    EXPECT_EQ(tadas(), 2);
}

}  // namespace
