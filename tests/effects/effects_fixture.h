// Boots the game scene headless for the disco and play-effect tests: the real layout, modules and
// pool, a fresh data folder, and helpers to start a match, keep the field quiet and fill the gauge.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"
#include "play/boule_et_facette_script.h"
#include "play/fond_disco_script.h"
#include "play/fond_ralenti_script.h"
#include "play/game_control.h"
#include "play/object_pooler.h"
#include "play/play_rules.h"
#include "scenes/game_scene.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace effects_tests {

class EffectsFixture : public testing_support::GameFixture {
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
        ASSERT_TRUE(stepUntil([] { return play::overlayAcceptsTaps(); }, 120));
    }

    void TearDown() override {
        platform::Time::setTimeScale(1);
        GameFixture::TearDown();
    }

    GameControl& game() { return *GameControl::instance; }
    Variables& vars() { return *Variables::instance; }
    ObjectPooler& pool() { return *ObjectPooler::instance; }
    BarreDiscoScript& barre() { return *game().barreDiscoScript; }
    FondDiscoScript& fondDisco() { return *barre().fondDiscoScript; }
    BouleEtFacetteScript& facettes() { return *barre().bouleEtFacetteScript; }
    platform::SpriteRenderer& mainBackground() { return *fondDisco().SpriteRendererFondPrincipal; }
    float gaugeFill() { return barre().scaleInterne->transform().localScale().y; }

    // A tap on the start screen starts the match; returns once play has begun.
    void startMatch() {
        ASSERT_TRUE(stepUntil([] { return play::overlayAcceptsTaps(); }, 120));
        tap(0, -0.55f);
        ASSERT_TRUE(stepUntil([&] { return game().gameState == 1; }, 120));
    }

    // Walkers, heads, coins and drops back in the pool and no walker left to release, so nothing
    // reaches the character or scores while a case runs.
    void quietField() {
        for (const char* tag : {"Zombie0", "Zombie1", "Zombie2", "Girl", "Head", "Coin"})
            for (auto* o : pool().pooledObjects)
                if (o->compareTag(tag)) o->setActive(false);
        game().tailleSalve = 0;
    }

    // Steps until the condition holds (checked before each frame); false when it never did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Steps frames with the field kept quiet.
    void stepQuiet(int frames) {
        for (int i = 0; i < frames; ++i) {
            quietField();
            step();
        }
    }

    // A run of `n` ordinary baskets, from a broken run (the multiplier back at 0). The score goes
    // back to 0, so no stage threshold is passed while a case runs.
    void basketRun(int n) {
        game().panierRate();
        for (int i = 0; i < n; ++i) game().panierMarque(false, 0);
        game().score = 0;
    }

    // A full gauge that has become ready, with the field quiet.
    void readyGauge() {
        basketRun(8);
        for (int i = 0; i < 120 && !barre().ready; ++i) stepQuiet(1);
        ASSERT_TRUE(barre().ready);
    }

    static std::vector<nlohmann::ordered_json> events(const std::string& name) {
        return platform::Trace::recorded(name);
    }
};

}  // namespace effects_tests
