// The real game scene, headless, with helpers to lose a run and follow the game-over panel.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "flow/canvas_pop_up_script.h"
#include "flow/game_over_script.h"
#include "platform/driver.h"
#include "platform/settings.h"
#include "play/game_control.h"
#include "rewards/ads_control.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace testing_support {

class GameOverFixture : public GameFixture {
protected:
    void SetUp() override {
        platform::Settings::resetToDefaults();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        platform::Settings::resetToDefaults();
    }

    // The game scene on its start screen, terms accepted, with an ad loaded unless `ads` says
    // otherwise ("nofill").
    void openGameScene(const std::string& ads = "fill") {
        platform::driverHooks().ads(ads);
        loadScene("GameScene");
        Variables::instance->GDPRconsent = true;
        if (CanvasPopUpScript::instance && CanvasPopUpScript::instance->popUp)
            CanvasPopUpScript::instance->popUp->setActive(false);
        step(40);  // the controller asks for the video after half a second
    }

    GameControl& game() { return *GameControl::instance; }
    GameOverScript& panel() { return *GameControl::instance->gameOverScript; }

    // A run that scored `score` and won `coins` is eaten.
    void loseRun(int score, int coins, int best) {
        Variables::instance->bestScore = best;
        game().score = score;
        game().coinsPartie = coins;
        if (game().gameState == 0) game().lancementPartie();
        game().death(0.4f, 0, 0.3f, -0.177f);
    }

    // Steps until the panel reaches `state` (true) or `maxFrames` passed (false).
    bool stepUntilState(int state, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (panel().state == state) return true;
            step();
        }
        return panel().state == state;
    }

    // Steps until a scene load shows in the trace.
    bool stepUntilSceneLoad(int maxFrames = 300) {
        const std::size_t before = platform::Trace::recorded("scene").size();
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (platform::Trace::recorded("scene").size() > before) return true;
        }
        return false;
    }
};

}  // namespace testing_support
