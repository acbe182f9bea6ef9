// Boots the game scene headless for the match tests: the real layout and modules, a fresh data
// folder, helpers to start a match, hold walkers where a case needs them and tap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/canvas_level_up_script.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/trace.h"
#include "play/game_control.h"
#include "play/object_pooler.h"
#include "play/play_rules.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace play_tests {

class MatchFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadScene(scenes::kGameScene);
        ASSERT_NE(GameControl::instance, nullptr);
        acceptTermsAndWaitForTheOverlay();
        platform::Trace::clearRecorded();
    }

    // As a player on a first launch: the terms pop-up is accepted, the transition panels open.
    void acceptTermsAndWaitForTheOverlay() {
        platform::EventSystem::queueClick("PopUpButtonRight");
        step();
        stepUntil([] { return play::overlayAcceptsTaps(); }, 120);
        ASSERT_TRUE(play::overlayAcceptsTaps());
    }

    GameControl& game() { return *GameControl::instance; }
    Variables& vars() { return *Variables::instance; }
    ObjectPooler& pool() { return *ObjectPooler::instance; }

    // A tap on the start screen starts the match; returns once play has begun.
    void startMatch() {
        stepUntil([] { return play::overlayAcceptsTaps(); }, 120);
        tap(0, 0);
        stepUntil([&] { return game().gameState == 1; }, 120);
        ASSERT_EQ(game().gameState, 1);
    }

    // Steps until the condition holds (checked before each frame); false when it never did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    platform::GameObject& walker(std::size_t index) { return *game().zomb.at(index); }
    float xOf(platform::GameObject& o) { return o.transform().position().x; }
    platform::Rigidbody2D& body(platform::GameObject& o) { return *o.getComponent<platform::Rigidbody2D>(); }

    // Holds a walker still at a point (velocity 0), as if it stood there.
    void holdAt(platform::GameObject& o, float x, float y = -0.177f) {
        body(o).setPosition({x, y});
        body(o).setVelocity({0, 0});
    }

    // Steps until walker `index` stands at or beyond x at its update; the next frame's update sees
    // it one physics step further.
    bool walkUntil(std::size_t index, float x, int maxFrames = 600) {
        return stepUntil([&] {
            auto& w = walker(index);
            return xOf(w) + body(w).velocity().x / 60.0f >= x;
        }, maxFrames);
    }

    // The finger goes down for the next frame and up the frame after (two frames are stepped).
    void tapNextFrame(float x = 0, float y = 0) {
        const auto screen = worldToScreen(x, y);
        platform::InputState::pointerDown(0, screen);
        step();
        platform::InputState::pointerUp(0, screen);
        step();
    }

    // Every walker and head back in the pool (a clean field between cases).
    void clearField() {
        for (auto* o : pool().pooledObjects) o->setActive(false);
    }

    static std::vector<nlohmann::ordered_json> events(const std::string& name) {
        return platform::Trace::recorded(name);
    }
    static int count(const std::string& name) { return static_cast<int>(platform::Trace::recorded(name).size()); }
};

}  // namespace play_tests
