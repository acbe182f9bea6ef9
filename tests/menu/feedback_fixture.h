// A small selling screen for the purchase feedback: the state object and audio players, the
// screen camera and canvas with its coin counter, the blink, the white flash and the video badge.
#pragma once

#include "menu/need_coins_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "scenes/purchase_feedback_layout.h"
#include "scenes/screen_layout.h"
#include "support/game_fixture.h"

namespace testing_support {

class FeedbackFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.buildDeferred([this] {
            scenes::addLastingObjects(engine);
            scenes::addScreenCamera(engine, {0, 0, 0, 1});
            auto& canvas = scenes::addScreenCanvas(engine, "SHOP", [] {});
            needCoins = scenes::addNeedCoins(canvas);
            videoMoins = &scenes::addVideoMoins(engine, canvas, {0, -0.3f, 0});
            validation = &scenes::addValidationFlash(engine, canvas);
        });
        step();
    }

    NeedCoinsScript* needCoins = nullptr;
    ValidationScript* validation = nullptr;
    VideoMoinsScript* videoMoins = nullptr;
};

}  // namespace testing_support
