// The game-over panel as a player sees it on each phone shape: every button and the banner on the
// screen, no two buttons touching (the share button at the top of its pulse included), every
// button standing on the panel's card so no walker passes behind it, the banner clear of the
// hoop's backboard; and a pop-up or the polaroid offer opened over the final buttons keeps them
// out of reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/canvas_pop_up_script.h"
#include "flow/double_coins_script.h"
#include "rewards/gift_coins_script.h"
#include "snapshots/canvas_pola_script.h"
#include "game_over/game_over_fixture.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace {

using platform::GameObject;

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

Box boxOf(const platform::RectTransform& rect) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : rect.worldCorners()) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

struct Shape {
    const char* name;
    int width, height;
};

class GameOverLayoutTest : public testing_support::GameOverFixture, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        GameOverFixture::SetUp();
        platform::Screen::setSize(GetParam().width, GetParam().height);
        halfHeight = 0.5f * static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width);
    }

    // A run started with a tap, so the start screen has gone as in play.
    void startRun() {
        openGameScene("fill");
        tap(0, 0);
        step(30);
        ASSERT_EQ(game().gameState, 1);
    }

    // A run with coins, lost with a video at hand, the continue declined: the final panel with
    // every button, double coins included.
    void reachFinalPanel() {
        startRun();
        loseRun(12, 3, 30);
        ASSERT_TRUE(stepUntilState(12));
        panel().clickNothanks();
        ASSERT_TRUE(stepUntilState(22));
    }

    // The panel's buttons a player can tap now, by object name.
    std::vector<std::pair<std::string, Box>> buttons() const {
        std::vector<std::pair<std::string, Box>> out;
        for (auto* b : GameControl::instance->canvasGameOver->getComponentsInChildren<platform::Button>()) {
            auto& o = b->gameObject();
            if (o.transform().localScale().x == 0 || o.name() == "Fond") continue;
            if (auto* rect = o.getComponent<platform::RectTransform>()) out.push_back({o.name(), boxOf(*rect)});
        }
        return out;
    }

    Box boxNamed(const char* name) const {
        GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? boxOf(*o->getComponent<platform::RectTransform>()) : Box{};
    }

    float halfHeight = 0;
};

TEST_P(GameOverLayoutTest, TheFinalButtonsStandApartOnTheCardInsideTheScreen) {
    reachFinalPanel();
    const Box screen{-0.5f, -halfHeight, 0.5f, halfHeight};
    const Box card = boxNamed("PlayCarte");
    EXPECT_TRUE(card.inside(screen));
    // Both sizes of the share button's pulse.
    for (float pulse : {1.0f, 1.2f}) {
        panel().buttonShare->transform().setLocalScale({pulse, pulse, 1});
        const auto all = buttons();
        ASSERT_GE(all.size(), 10u);
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i].first);
            EXPECT_TRUE(all[i].second.inside(card)) << "off the card, over the walkers' lane";
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].second.overlaps(all[j].second)) << "touches " << all[j].first;
        }
    }
}

TEST_P(GameOverLayoutTest, TheBannerIsOnScreenAndClearOfTheBackboard) {
    reachFinalPanel();
    const Box ribbon = boxNamed("BandeauImage");
    EXPECT_GE(ribbon.left, -0.5f);
    EXPECT_LE(ribbon.right, 0.5f);
    EXPECT_LE(ribbon.top, halfHeight);
    GameObject* board = engine.find("Panneau");
    ASSERT_NE(board, nullptr);
    const auto p = board->transform().position();
    const auto size = board->getComponent<platform::BoxCollider2D>()->size();
    // The drawn board is a little wider than its collider.
    const Box drawn{p.x - size.x / 2 - 0.03f, p.y - size.y / 2, p.x + size.x / 2 + 0.03f, p.y + size.y / 2 + 0.01f};
    EXPECT_FALSE(ribbon.overlaps(drawn));
    EXPECT_FALSE(boxNamed("BandeauPlaque").overlaps(drawn));
    const Box plaque = boxNamed("BandeauPlaque");
    EXPECT_LE(plaque.top, ribbon.top);
    EXPECT_GE(plaque.bottom, boxNamed("PlayCarte").top) << "the score stands above the buttons' card";
}

TEST_P(GameOverLayoutTest, TheContinueOfferStandsOnItsCard) {
    startRun();
    loseRun(12, 3, 30);
    ASSERT_TRUE(stepUntilState(12));
    step(200);  // the decline button has grown in
    const Box card = boxNamed("ContinueCarte");
    for (const char* name : {"ButtonContinue", "ButtonNoThanks"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(boxNamed(name).inside(card));
    }
    EXPECT_FALSE(boxNamed("ButtonContinue").overlaps(boxNamed("ButtonNoThanks")));
}

// The card holds the decline button's place from the offer's first frame: the court never shows
// under a short card where the button is about to come.
TEST_P(GameOverLayoutTest, TheContinueCardHoldsTheDeclineButtonsPlaceThroughoutTheOffer) {
    startRun();
    loseRun(12, 3, 30);
    ASSERT_TRUE(stepUntilState(12));
    GameObject* decline = panel().buttonNoThanks;
    const auto* declineRect = decline->getComponent<platform::RectTransform>();
    int framesBefore = 0, framesWith = 0;
    for (int frame = 0; panel().state == 12 && frame < 400; ++frame, step()) {
        SCOPED_TRACE(frame);
        const Box card = boxNamed("ContinueCarte");
        EXPECT_TRUE(boxNamed("ButtonContinue").inside(card));
        EXPECT_TRUE(boxNamed("BarreFond").inside(card));
        // The button at its full size, as it will stand once grown, whether it shows yet or not.
        const Box place = boxOf(*declineRect);
        const float halfHeight = declineRect->sizeDelta().y / 2, halfWidth = declineRect->sizeDelta().x / 2;
        const float middleY = (place.top + place.bottom) / 2, middleX = (place.left + place.right) / 2;
        EXPECT_TRUE((Box{middleX - halfWidth, middleY - halfHeight, middleX + halfWidth, middleY + halfHeight}.inside(card)));
        ++(decline->activeSelf() ? framesWith : framesBefore);
    }
    EXPECT_GT(framesBefore, 60);
    EXPECT_GT(framesWith, 60);
}

TEST_P(GameOverLayoutTest, APopUpOverTheFinalButtonsKeepsThemOutOfReach) {
    reachFinalPanel();
    CanvasPopUpScript::instance->Active("RATE");
    step();
    // The quit button lies clear of the dialog's own buttons on every shape: only the dimmed
    // blocker is over it, and a press there lands on the blocker.
    const Box quit = boxNamed("ButtonQuit");
    const auto at = worldToScreen((quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2);
    platform::InputState::pointerDown(0, at);
    step();
    EXPECT_EQ(platform::EventSystem::currentSelectedGameObject(), engine.find("PopUpBlocker"));
    platform::InputState::pointerUp(0, at);
    EXPECT_FALSE(stepUntilSceneLoad(60)) << "the quit button under the dialog was taken";
    EXPECT_TRUE(CanvasPopUpScript::instance->popUp->activeSelf());
    // Closed, the dialog gives the row back.
    CanvasPopUpScript::instance->popUp->setActive(false);
    step();
    platform::InputState::pointerDown(0, at);
    step();
    EXPECT_EQ(platform::EventSystem::currentSelectedGameObject(), panel().buttonQuit);
    platform::InputState::pointerUp(0, at);
    step();
}

TEST_P(GameOverLayoutTest, ThePolaroidOfferOverTheFinalButtonsKeepsThemOutOfReach) {
    reachFinalPanel();
    ASSERT_NE(CanvasPolaScript::instance, nullptr);
    CanvasPolaScript::instance->ActivePola();
    step(60);
    ASSERT_TRUE(CanvasPolaScript::instance->pola->activeSelf());
    // A press anywhere on a final button lands on the offer (its backdrop or its own buttons).
    for (const auto& [name, box] : buttons()) {
        SCOPED_TRACE(name);
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            const auto at = worldToScreen(box.left + fx * (box.right - box.left), (box.top + box.bottom) / 2);
            platform::Button* hit = platform::EventSystem::hitTest(at);
            EXPECT_TRUE(hit == nullptr || !hit->gameObject().getComponentInParent<GameOverScript>())
                << "the game-over button " << hit->gameObject().name() << " takes the press";
        }
    }
    // A real tap on the restart button leaves the offer showing and the scene in place.
    const Box restart = boxNamed("ButtonRestart");
    const auto at = worldToScreen((restart.left + restart.right) / 2, (restart.top + restart.bottom) / 2);
    platform::InputState::pointerDown(0, at);
    step();
    platform::InputState::pointerUp(0, at);
    EXPECT_FALSE(stepUntilSceneLoad(30)) << "the restart button under the offer was taken";
    EXPECT_TRUE(CanvasPolaScript::instance->pola->activeSelf());
}

// The doubled coins' amount grows in the room the double-coins button leaves, clear of the
// restart button that moves to the middle, and of every other button.
TEST_P(GameOverLayoutTest, TheDoubledCoinsAmountKeepsClearOfTheButtons) {
    reachFinalPanel();
    DoubleCoinsScript::instance->coinsPartie = 123;
    AdsControl::instance->donneDoubleCoins();
    GiftCoinsScript& shower = *GiftCoinsScript::instance;
    for (int i = 0; i < 300 && shower.state < 3; ++i) step();
    ASSERT_EQ(shower.state, 3) << "the amount has grown";
    ASSERT_EQ(shower.textCoins->text(), "123");
    const Box amount = boxNamed("GiftAmount");
    EXPECT_TRUE(amount.inside(boxNamed("PlayCarte")));
    for (const auto& [name, box] : buttons()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(amount.overlaps(box)) << "the amount covers it";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameOverLayoutTest,
                         testing::Values(Shape{"NineBySixteen", 1080, 1920}, Shape{"NineByTwenty", 1080, 2400},
                                         Shape{"ThreeByFour", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
