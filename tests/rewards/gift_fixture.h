// The real game scene, headless, on its start screen, with the time endpoint answered by the
// driver's stand-in (`time N` / `time off`) and helpers to follow the gift button.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/canvas_pop_up_script.h"
#include "platform/driver.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "rewards/ads_control.h"
#include "rewards/gift_coins_script.h"
#include "rewards/gift_script.h"
#include "rewards/time_manager.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace testing_support {

class GiftFixture : public GameFixture {
protected:
    static constexpr long kServerTime = 200'000'000;

    void SetUp() override {
        platform::Settings::resetToDefaults();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        platform::Settings::resetToDefaults();
    }

    // The game scene with the endpoint answering `serverTime` (none: unreachable).
    void openGameScene(std::optional<long> serverTime = kServerTime) {
        serverSays(serverTime);
        loadScene("GameScene");
        Variables::instance->GDPRconsent = true;
        closePopUp();
        step(3);
    }

    void serverSays(std::optional<long> seconds) { platform::driverHooks().time(seconds); }

    void closePopUp() {
        if (CanvasPopUpScript::instance && CanvasPopUpScript::instance->popUp)
            CanvasPopUpScript::instance->popUp->setActive(false);
    }
    bool popUpShows(const std::string& type) const {
        auto* p = CanvasPopUpScript::instance;
        return p && p->popUp && p->popUp->activeInHierarchy() && p->type == type;
    }

    GiftScript& gift() {
        auto* script = engine.findObjectOfType<GiftScript>();
        EXPECT_NE(script, nullptr);
        return *script;
    }
    std::string label() { return gift().timeLabel ? gift().timeLabel->text() : "<no label>"; }

    // The player's press on the gift button, delivered with the next frame.
    void pressGift() {
        ASSERT_TRUE(platform::EventSystem::queueClick("ButtonGift"));
        step();
    }

    // Steps until the label reads `text` (true) or `maxFrames` passed (false).
    bool stepUntilLabel(const std::string& text, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && label() != text; ++i) step();
        return label() == text;
    }

    bool stepUntilShowerEnds(int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (GiftCoinsScript::instance && GiftCoinsScript::instance->state == 6) return true;
            step();
        }
        return false;
    }

    int coins() const { return Variables::instance->coins; }
};

}  // namespace testing_support
