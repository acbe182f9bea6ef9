/*
 * Drives the multiplier label by calling activation directly on the booted scene. A normal call
 * raises the value by one up to ten, while a disco call changes only the text. The last case needs
 * a running match, because it watches the label's active state while frames go by.
 */
#include "match_fixture.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"
#include "play/multiplicateur_script.h"

namespace play_tests {
namespace {

TEST_F(MatchFixture, MultiplierRunsToTenAndIsFirstShownAtTwo) {
    auto& multi = *game().multiplicateurScript;
    const std::string before = multi.text->text();
    multi.activation(false);
    EXPECT_EQ(multi.multi, 1);
    EXPECT_EQ(multi.text->text(), before) << "the first basket of a run shows nothing new";
    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10};
    for (int m : expected) {
        multi.activation(false);
        EXPECT_EQ(multi.multi, m);
        EXPECT_EQ(multi.text->text(), "+" + std::to_string(m));
        // Green drops by a tenth per step: 0.7 at a value of 3, and 0 at 10, which leaves pure
        // red.
        EXPECT_NEAR(multi.text->color().g, 1 - m / 10.0f, 1e-6);
    }
    EXPECT_EQ(multi.text->color(), (platform::Color{1, 0, 0, 1}));
    multi.resetMulti();
    EXPECT_EQ(multi.multi, 0);
    EXPECT_EQ(multi.text->text(), "+10") << "a reset changes nothing on screen";
}

TEST_F(MatchFixture, DiscoBasketsShowTenAndFeedNothing) {
    auto& multi = *game().multiplicateurScript;
    multi.multi = 3;
    multi.activation(true);
    EXPECT_EQ(multi.multi, 3);
    EXPECT_EQ(multi.text->text(), "+10");
    EXPECT_EQ(game().barreDiscoScript->energie, 0);
    // The disco call left the value at 3, so this one raises it to 4 and the gauge goes from 0 to
    // 4.
    multi.activation(false);
    EXPECT_EQ(game().barreDiscoScript->energie, 4) << "a normal basket feeds the gauge its new value";
}

TEST_F(MatchFixture, TheMultiplierHidesAtTheEndOfItsAnimation) {
    startMatch();  // the in-match overlay is up
    auto& multi = *game().multiplicateurScript;
    multi.multi = 1;
    multi.activation(false);  // the second basket of a run plays "MultiplicateurGo"
    EXPECT_TRUE(multi.gameObject().activeSelf());
    step(90);
    EXPECT_FALSE(multi.gameObject().activeSelf());
}

}  // namespace
}  // namespace play_tests
