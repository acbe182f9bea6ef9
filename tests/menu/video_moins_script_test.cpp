// The "one video less" badge.
#include "menu/video_moins_script.h"

#include <gtest/gtest.h>

#include "menu/feedback_fixture.h"
#include "platform/animation.h"
#include "platform/ui.h"

namespace {

// Plays the badge's animation through up() and reads the animator's state, the badge's scale and
// the text's alpha: from Idle at scale 0 it pops in, fades and returns to Idle.
class VideoMoinsTest : public testing_support::FeedbackFixture {
protected:
    platform::Animator& animator() const { return *videoMoins->animator; }
    float badgeScale() const { return videoMoins->transform().localScale().x; }
    float textAlpha() const {
        return videoMoins->gameObject().findChild("Text")->getComponent<platform::Text>()->color().a;
    }
};

TEST_F(VideoMoinsTest, RestsHiddenUntilAVideoIsCounted) {
    step(30);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_EQ(badgeScale(), 0);
}

TEST_F(VideoMoinsTest, UpPopsTheBadgeInThenFadesItAndRestsAgain) {
    videoMoins->up();
    step(20);
    EXPECT_EQ(animator().currentState(), "VideoMoinsUp");
    EXPECT_GT(badgeScale(), 0.9f);
    EXPECT_EQ(textAlpha(), 1);
    step(60);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_EQ(badgeScale(), 0);
}

TEST_F(VideoMoinsTest, AnotherVideoDuringTheAnimationStartsItAgain) {
    videoMoins->up();
    step(50);
    videoMoins->up();
    // This is 80 frames after the first up(), when the test above finds the badge idle again. Only
    // a restart at frame 50 explains that it still plays.
    step(30);
    EXPECT_EQ(animator().currentState(), "VideoMoinsUp");
    EXPECT_EQ(textAlpha(), 1) << "restarted, so not fading yet";
}

}  // namespace
