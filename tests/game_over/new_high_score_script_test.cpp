// The in-play new-best badge: never in the first scoring run, at most once per run, grows, shakes
// while the match is played and shrinks away.
#include "flow/new_high_score_script.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "platform/ui.h"

namespace {

class NewHighScoreTest : public testing_support::GameOverFixture {
protected:
    platform::GameObject* badgeObject() {
        for (auto* root : engine.roots())
            if (auto* o = root->findChild("NewHighScore")) return o;
        return nullptr;
    }
    NewHighScoreScript& badge() { return *badgeObject()->getComponent<NewHighScoreScript>(); }

    // A scene whose state object already holds `best` when the badge starts.
    void openWithBest(int best) {
        loadScene("GameScene");
        Variables::instance->bestScore = best;
        Variables::instance->setReload(1);  // a new run: clears the run's new-best mark
        loadScene("GameScene");
        Variables::instance->GDPRconsent = true;
        step(40);
    }
};

TEST_F(NewHighScoreTest, NeverInTheFirstScoringRun) {
    openWithBest(0);
    EXPECT_TRUE(Variables::instance->newHighScoreFait);
    ASSERT_NE(badgeObject(), nullptr);
    EXPECT_FALSE(badgeObject()->activeSelf());
}

TEST_F(NewHighScoreTest, GrowsShakesAndShrinksOnceWhenTheBestIsPassed) {
    openWithBest(10);
    ASSERT_TRUE(badgeObject()->activeSelf());
    EXPECT_EQ(badge().bestScore, 10);
    EXPECT_FALSE(badge().image->enabled());
    game().score = 10;
    step(3);
    EXPECT_EQ(badge().state, 0) << "equal is not yet a new best";
    game().score = 11;
    step();
    EXPECT_EQ(badge().state, 1);
    EXPECT_TRUE(Variables::instance->newHighScoreFait);
    step(6);
    EXPECT_EQ(badge().state, 2);
    EXPECT_TRUE(badge().image->enabled());
    EXPECT_EQ(badge().transform().localScale(), (platform::Vec3{0.8f, 0.9f, 1}));

    // It shakes only while the match is played.
    EXPECT_EQ(game().gameState, 1);
    game().gestionPause();
    step(30);
    EXPECT_EQ(badge().temps, 0);
    game().gestionPause();
    bool moved = false;
    for (int i = 0; i < 59; ++i) {
        step();
        const auto p = badge().transform().localPosition();
        EXPECT_LE(std::abs(p.x), 0.005f);
        EXPECT_LE(std::abs(p.y), 0.0025f);
        moved = moved || p.x != 0 || p.y != 0;
        EXPECT_GE(badge().move, 3);
        EXPECT_LE(badge().move, 6);
    }
    EXPECT_TRUE(moved);
    for (int i = 0; i < 20 && badge().state != 3; ++i) step();
    EXPECT_EQ(badge().state, 3);
    EXPECT_FALSE(badge().image->enabled());
    EXPECT_EQ(badge().transform().localScale(), (platform::Vec3{0.8f, 0, 1}));

    game().score = 40;
    step(10);
    EXPECT_EQ(badge().state, 3) << "at most once per run";
}

TEST_F(NewHighScoreTest, AContinuedRunThatAlreadyShowedItShowsItNoMore) {
    openWithBest(10);
    game().score = 12;
    step();
    ASSERT_TRUE(Variables::instance->newHighScoreFait);
    Variables::instance->setReload(2);
    loadScene("GameScene");
    EXPECT_FALSE(badgeObject()->activeSelf());
}

}  // namespace
