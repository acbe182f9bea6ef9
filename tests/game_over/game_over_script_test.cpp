// The game-over panel in the real game scene: its sequence, the celebration of a new best, the
// continue offer and its timing, the final buttons and where they go, the way back from the other
// screens, and leaving the panel.
#include "flow/game_over_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow/button_continue_script.h"
#include "flow/double_coins_script.h"
#include "game_over/game_over_fixture.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"

namespace {

// Loses runs in the loaded game scene and follows the panel's state number to check what shows,
// what pays and where each button leads. The usual path is openGameScene, then loseRun, then
// stepping until a state is reached. States 0 to 3 darken the screen and open the banner, 10 to 13
// are the continue offer, and 20 to 22 bring in the final buttons, which answer in 22. Variables
// and AdsControl hold values that outlast a scene load, so tests that loop over cases set the ones
// they depend on again after opening the scene.
class GameOverTest : public testing_support::GameOverFixture {
protected:
    // Every state the panel passes through until `last`, in order, without repeats.
    std::vector<int> statesUntil(int last, int maxFrames = 900) {
        // The list starts with the state at the time of the call, so it is never empty. One look
        // per frame means a state entered and left within a single step would not be listed. On a
        // timeout the states seen so far come back, and the caller's comparison fails with the
        // path in its message.
        std::vector<int> seen{panel().state};
        for (int i = 0; i < maxFrames && panel().state != last; ++i) {
            step();
            if (panel().state != seen.back()) seen.push_back(panel().state);
        }
        return seen;
    }
    float localX(const platform::GameObject* o) const { return o->transform().localPosition().x; }
};

TEST_F(GameOverTest, TheSequenceDarkensOpensTheBannerThenShowsTheFinalButtons) {
    openGameScene("nofill");
    loseRun(12, 0, 30);
    EXPECT_TRUE(game().canvasGameOver->activeSelf());
    EXPECT_FLOAT_EQ(panel().fond->color().a, 0);
    EXPECT_FLOAT_EQ(panel().screenBandeau->transform().localPosition().x, -200);
    step(120);
    EXPECT_EQ(panel().state, 0) << "waits 121 physics steps, also in the death slow motion";
    // With no video to offer, the path goes from 3 straight to 20 and skips the continue states 10
    // to 13.
    EXPECT_EQ(statesUntil(22), (std::vector<int>{0, 1, 2, 3, 20, 21, 22}));
    EXPECT_FLOAT_EQ(panel().fond->color().a, 0.5f);
    EXPECT_FLOAT_EQ(panel().screenBandeau->transform().localPosition().x, 0);
    // The opened size is read rather than written as a number; the rule checked is that width and
    // height end equal, so the banner is not left stretched.
    const float full = panel().screenBandeau->transform().localScale().x;
    EXPECT_FLOAT_EQ(panel().screenBandeau->transform().localScale().y, full);
    EXPECT_TRUE(panel().partiePlay->activeSelf());
    EXPECT_TRUE(panel().coinsUI->activeSelf());
    // buttonDoubleCoins reaches full size even here, with no video and no coins. What hides that
    // offer is the scale of the object carrying DoubleCoinsScript, checked in the label test
    // below.
    for (auto* o : {panel().buttonQuit, panel().buttonRestart, panel().buttonDoubleCoins, panel().buttons})
        EXPECT_EQ(o->transform().localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_TRUE(panel().buttonScreenshot->pressTint());
}

TEST_F(GameOverTest, ANewOrEqualBestIsCelebratedAndSubmittedOnce) {
    struct Case {
        const char* name;
        int score, best;
        bool celebrated;
    };
    // loseRun stores the best before the death, so a new best looks like score equal to best, as
    // in 7 and 7. Equality alone is not enough: 0 against 0 is not celebrated.
    const Case cases[] = {
        {"first game over, no score", 0, 0, false},
        {"first game over with a score", 7, 7, true},
        {"equal to the best", 40, 40, true},
        {"below the best", 5, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace keeps growing from case to case, so it is emptied here for the count of 0 or 1
        // leaderboard events to belong to this run alone.
        platform::Trace::clearRecorded();
        openGameScene("nofill");
        // Cleared by hand because a celebrated case leaves it true, and the check at the end must
        // read what this run did.
        Variables::instance->newHighScoreFait = false;
        loseRun(c.score, 0, c.best);
        ASSERT_TRUE(stepUntilState(22));
        EXPECT_EQ(panel().cotillons->activeSelf(), c.celebrated);
        EXPECT_EQ(platform::Trace::recorded("leaderboard").size(), c.celebrated ? 1u : 0u);
        EXPECT_EQ(Variables::instance->newHighScoreFait, c.celebrated);
    }
}

TEST_F(GameOverTest, TheContinueIsOfferedOnlyWithAHeldVideoAndOncePerRun) {
    struct Case {
        const char* name;
        const char* ads;
        bool continued;
        bool offered;
    };
    // Both conditions are needed: the last case has a video at hand and is still refused, because
    // the run was already continued.
    const Case cases[] = {
        {"video held", "fill", false, true},
        {"no video", "nofill", false, false},
        {"already continued", "fill", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGameScene(c.ads);
        // Set either way in each case, so that no case depends on the flag left by the one before.
        if (c.continued) AdsControl::instance->setDejaContinued();
        else AdsControl::instance->resetDejaContinued();
        loseRun(3, 0, 50);
        // Each path is followed to the first state that tells them apart for good: 12 is the open
        // offer, 20 the start of the final buttons.
        const auto states = statesUntil(c.offered ? 12 : 20);
        ASSERT_GE(states.size(), 2u);
        if (c.offered) {
            EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 10, 11, 12}));
            EXPECT_TRUE(panel().partieContinue->activeSelf());
        } else {
            EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 20}));
            EXPECT_FALSE(panel().partieContinue->activeSelf());
        }
    }
}

// The bar shrinks from 1 to 0 over 5 seconds, so after 2 seconds it stands at 1 - 2/5 = 0.6, which
// is when the decline button appears. At 60 steps a second these moments are steps 120 and 300.
TEST_F(GameOverTest, DeclineShowsAtBarPointSixAndTheOfferEndsAfterFiveSeconds) {
    openGameScene();
    loseRun(3, 0, 50);
    ASSERT_TRUE(stepUntilState(12));
    EXPECT_FALSE(panel().buttonNoThanks->activeSelf());
    int declineAt = -1, endAt = -1;
    // Counting starts at 1 so that i is the number of steps taken since state 12 was seen. The
    // loop ends on the very step that shows state 13, which is why the path checked afterwards
    // begins with 13.
    for (int i = 1; i <= 400 && endAt < 0; ++i) {
        step();
        if (declineAt < 0 && panel().buttonNoThanks->activeSelf()) declineAt = i;
        if (panel().state == 13) endAt = i;
    }
    EXPECT_NEAR(declineAt, 120, 1) << "2 game seconds";
    EXPECT_NEAR(endAt, 300, 1) << "5 game seconds";
    EXPECT_EQ(panel().barre->transform().localScale().x, 0);
    EXPECT_EQ(panel().buttonNoThanks->transform().localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_EQ(statesUntil(22), (std::vector<int>{13, 20, 21, 22}));
    EXPECT_FALSE(panel().partieContinue->activeSelf());
    EXPECT_EQ(panel().buttonContinue->transform().localScale(), (platform::Vec3{0, 0, 1}));
}

TEST_F(GameOverTest, NoThanksClosesTheOfferAtOnce) {
    openGameScene();
    loseRun(3, 0, 50);
    ASSERT_TRUE(stepUntilState(12));
    // Declining moves the state to 13 within the call, without waiting for a step; from there the
    // final state must come within 60 frames.
    panel().clickNothanks();
    EXPECT_EQ(panel().state, 13);
    EXPECT_TRUE(stepUntilState(22, 60));
}

// Builds a lone button instead of opening the game scene. The script has to find the Image on its
// own object and give it the sprite within one step; the sprites are compared by pointer, so a
// mere lookalike would not pass.
TEST_F(GameOverTest, TheContinueButtonTakesThePictureOfAFreeContinue) {
    auto& o = engine.createObject("Continue");
    auto& image = o.addComponent<platform::Image>();
    image.setSprite(platform::Sprite::fromTexture(platform::Texture::solid(4, 4, platform::Color::black())));
    auto& script = o.addComponent<ButtonContinueScript>();
    script.sprite = platform::Sprite::fromTexture(platform::Texture::solid(8, 2, platform::Color::white()));
    step();
    EXPECT_EQ(image.sprite(), script.sprite);
    EXPECT_EQ(script.image, &image);
}

TEST_F(GameOverTest, FinalButtonsIgnoreTapsBeforeTheFinalStateAndDuringAVideo) {
    openGameScene();
    loseRun(3, 0, 50);
    ASSERT_TRUE(stepUntilState(12));
    // clickOk is the gate for the final buttons: it answers false during the offer, true in state
    // 22, and false again while a video is visible.
    EXPECT_FALSE(panel().clickOk());
    panel().clickQuit();
    panel().clickRestart();
    ASSERT_TRUE(stepUntilState(21));
    panel().clickQuit();
    panel().clickRestart();
    // A restart taken too early would have left 1 here.
    EXPECT_EQ(Variables::instance->reloadState, 0);
    EXPECT_EQ(panel().state, 21);
    ASSERT_TRUE(stepUntilState(22));
    EXPECT_TRUE(panel().clickOk());

    // Raising the flag by hand stands in for a video on screen. The panel's counter temps must
    // then stand still, and a restart click must load no scene.
    AdsControl::instance->adsVisible = true;
    const int temps = panel().temps;
    step(10);
    EXPECT_EQ(panel().temps, temps) << "the sequence holds while a video is on screen";
    EXPECT_FALSE(panel().clickOk());
    panel().clickRestart();
    EXPECT_FALSE(stepUntilSceneLoad(30));
    AdsControl::instance->adsVisible = false;
}

TEST_F(GameOverTest, TheDoubleCoinsLabelAndTheRestartButtonsPlace) {
    struct Case {
        const char* ads;
        int coins;
        float uiScale;
        bool offered;
        const char* label;
    };
    // The offer needs both a video and at least one coin. The label follows the coins alone: with
    // 5 coins and no video it still reads "+5 coins" on a hidden button, and 0 coins give an empty
    // text.
    const Case cases[] = {
        {"fill", 1, 0.8f, true, "+1 coin"},
        {"fill", 2, 0.8f, true, "+2 coins"},
        {"fill", 14, 0, true, "+14 coins"},  // the screen not measured yet: placed as at 1
        {"fill", 0, 0.8f, false, ""},
        {"nofill", 5, 0.8f, false, "+5 coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        openGameScene(c.ads);
        Variables::instance->uiScale = c.uiScale;
        loseRun(3, c.coins, 50);
        ASSERT_TRUE(stepUntilState(22));
        auto* doubleCoins = DoubleCoinsScript::instance;
        ASSERT_NE(doubleCoins, nullptr);
        EXPECT_EQ(doubleCoins->pret, c.offered);
        // The unoffered button is hidden by a zero scale, not by being made inactive.
        EXPECT_EQ(doubleCoins->transform().localScale().x == 0, !c.offered);
        if (doubleCoins->text) {
            EXPECT_EQ(doubleCoins->text->text(), c.label);
        }
        // At a scale of 0.8 the two buttons stand at 0.8 * 0.195 + 0.015 = 0.171 on either side of
        // the middle. A scale of 0 counts as 1 and gives 0.21. With no offer, restart takes the
        // middle.
        const float ui = c.uiScale > 0 ? c.uiScale : 1;
        if (c.offered) {
            EXPECT_FLOAT_EQ(localX(panel().posRestart), ui * 0.195f + 0.015f);
            EXPECT_FLOAT_EQ(localX(panel().posDoubleCoins), -(ui * 0.195f) - 0.015f);
        } else {
            EXPECT_FLOAT_EQ(localX(panel().posRestart), 0);
        }
    }
}

TEST_F(GameOverTest, DoubleCoinsPaysTheRunsCoinsAgainAndCentresRestart) {
    openGameScene();
    Variables::instance->coins = 100;
    loseRun(3, 6, 50);
    ASSERT_TRUE(stepUntilState(22));
    // The driver is switched to "earn" only now, after the panel was reached with a video loaded,
    // so that the click on the button ends in a reward.
    platform::driverHooks().ads("earn");
    ASSERT_TRUE(platform::EventSystem::queueClick("DoubleCoins"));
    for (int i = 0; i < 10 && platform::Trace::recorded("reward").empty(); ++i) step();
    const auto rewards = platform::Trace::recorded("reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["code"], 300);
    // loseRun writes only the run's own counter, so the total is still 100 when the button is
    // pressed, and the reward adds 6. The counter then drops to 0, leaving nothing to pay a second
    // time.
    EXPECT_EQ(Variables::instance->coins, 106);
    EXPECT_EQ(game().coinsPartie, 0);
    EXPECT_EQ(DoubleCoinsScript::instance->transform().localScale(), (platform::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(localX(panel().posRestart), 0);
    step(5);
    EXPECT_EQ(Variables::instance->coins, 106) << "paid once";
}

TEST_F(GameOverTest, TheRatePromptOpensOnTheThirdLaunchUnlessTheGameWasRated) {
    struct Case {
        int launches;
        bool rated;
        bool prompt;
    };
    // Three launches or more open the prompt, unless the game was rated. Opening it sets the
    // launch count back to 0; otherwise the count is left as it was.
    for (const Case c : {Case{3, false, true}, Case{5, false, true}, Case{2, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.launches << (c.rated ? " rated" : ""));
        openGameScene("nofill");
        Variables::instance->combienPartie = c.launches;
        Variables::instance->jeuNote = c.rated;
        // Emptied after the scene has opened, so that only pop-ups from the lost run are counted.
        platform::Trace::clearRecorded();
        loseRun(3, 0, 50);
        ASSERT_TRUE(stepUntilState(22));
        const auto popups = platform::Trace::recorded("popup");
        EXPECT_EQ(popups.size(), c.prompt ? 1u : 0u);
        if (c.prompt) {
            EXPECT_EQ(popups[0]["type"], "RATE");
            EXPECT_EQ(Variables::instance->combienPartie, 0);
        } else {
            EXPECT_EQ(Variables::instance->combienPartie, c.launches);
        }
    }
}

TEST_F(GameOverTest, BackFromAnotherScreenThePanelIsFinalAtOnce) {
    openGameScene();
    loseRun(25, 3, 25);
    ASSERT_TRUE(stepUntilState(22));
    // Four launches would be enough for the rate prompt after an ordinary loss, which gives the
    // check for no pop-up its meaning.
    Variables::instance->combienPartie = 4;
    // The reload value 10 is read by the next scene load, which then starts in gameState 10 with
    // the panel already at 22, so it must be set before loadScene.
    Variables::instance->setReload(10);
    platform::Trace::clearRecorded();
    loadScene("GameScene");
    EXPECT_EQ(game().gameState, 10);
    EXPECT_EQ(panel().state, 22);
    EXPECT_TRUE(panel().partiePlay->activeSelf());
    EXPECT_TRUE(panel().coinsUI->activeSelf());
    EXPECT_FALSE(panel().partieContinue->activeSelf());
    EXPECT_FLOAT_EQ(panel().fond->color().a, 0.5f);
    EXPECT_FLOAT_EQ(panel().screenBandeau->transform().localPosition().x, 0);
    EXPECT_TRUE(panel().cotillons->activeSelf()) << "the run is still the best";
    EXPECT_TRUE(panel().clickOk());
    step(60);
    EXPECT_EQ(panel().state, 22);
    EXPECT_TRUE(platform::Trace::recorded("popup").empty()) << "no rate prompt";
}

TEST_F(GameOverTest, ContinueResumesTheRunAndTheNextGameOverOffersNoContinue) {
    openGameScene();
    // These values are set before the loss, so that finding them again after the reload shows the
    // continue carried them across scenes.
    game().niveau = 7;
    game().vitesseZombie = 0.5232f;
    game().barreDiscoScript->energie = 12;
    loseRun(31, 4, 50);
    ASSERT_TRUE(stepUntilState(12));
    panel().clickContinue();
    panel().clickContinue();  // a second tap while the screen closes changes nothing
    EXPECT_TRUE(AdsControl::instance->getDejaContinued());
    EXPECT_EQ(Variables::instance->reloadState, 2);
    const auto rewards = platform::Trace::recorded("reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["code"], "continue");
    ASSERT_TRUE(stepUntilSceneLoad());
    step(60);
    EXPECT_EQ(game().score, 31);
    EXPECT_EQ(game().coinsPartie, 4);
    EXPECT_EQ(game().niveau, 7);
    EXPECT_FLOAT_EQ(game().vitesseZombie, 0.5232f);
    EXPECT_EQ(game().energieDisco(), 12);
    EXPECT_EQ(game().gameState, 1);

    // The driver still answers "fill", so it is the continued flag, kept through the reload, that
    // sends the panel from 3 to 20.
    loseRun(33, 4, 50);
    EXPECT_EQ(statesUntil(20), (std::vector<int>{0, 1, 2, 3, 20}));
}

TEST_F(GameOverTest, QuitRestartAndTheBackKeyLeaveTheFinalPanel) {
    struct Case {
        const char* name;
        int reload;
    };
    for (const Case c : {Case{"quit", 0}, Case{"restart", 1}, Case{"back key", 0}}) {
        SCOPED_TRACE(c.name);
        openGameScene("nofill");
        AdsControl::instance->setDejaContinued();
        loseRun(3, 0, 50);
        ASSERT_TRUE(stepUntilState(22));
        // 10 is neither expected result, so reading 0 or 1 afterwards proves that the button or
        // key wrote the value.
        Variables::instance->reloadState = 10;
        if (std::string(c.name) == "quit") ASSERT_TRUE(platform::EventSystem::queueClick("ButtonQuit"));
        else if (std::string(c.name) == "restart") ASSERT_TRUE(platform::EventSystem::queueClick("ButtonRestart"));
        else platform::InputState::keyDown(platform::Key::Escape);
        // The click or key takes effect during these steps. No step may come between, because the
        // scene loads already recorded are counted when this call begins.
        ASSERT_TRUE(stepUntilSceneLoad());
        EXPECT_EQ(Variables::instance->reloadState, c.reload);
        EXPECT_FALSE(AdsControl::instance->getDejaContinued()) << "a new run may continue again";
    }
}

TEST_F(GameOverTest, TheShareButtonPulsesInTheFinalState) {
    openGameScene("nofill");
    loseRun(3, 0, 50);
    ASSERT_TRUE(stepUntilState(22));
    std::vector<float> scales;
    for (int i = 0; i < 90; ++i) {
        step();
        const float x = panel().buttonShare->transform().localScale().x;
        // Only changes are kept, so three entries mean the scale switched at least twice in 90
        // frames. The exact comparison below holds because the pulse jumps between 1 and 1.2 with
        // no sizes in between.
        if (scales.empty() || scales.back() != x) scales.push_back(x);
    }
    ASSERT_GE(scales.size(), 3u);
    for (float s : scales) EXPECT_TRUE(s == 1.0f || s == 1.2f) << s;
    EXPECT_NE(scales[0], scales[1]);
}

TEST_F(GameOverTest, HidingTheTopForTheScreenshot) {
    openGameScene("nofill");
    loseRun(3, 0, 50);
    // Shown first so that CacheTop has something to hide. RemetTop does not show it again: tops
    // stays inactive after both calls.
    panel().tops->setActive(true);
    panel().CacheTop();
    EXPECT_FALSE(panel().tops->activeSelf());
    panel().RemetTop();
    EXPECT_FALSE(panel().tops->activeSelf());
}

}  // namespace
