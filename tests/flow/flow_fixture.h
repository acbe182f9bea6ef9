// Boots the real game headless for the screen-flow tests: every scene by its name, a fresh data
// folder, helpers to step until something holds, start a run, strike the walkers of a salvo and
// read the transition overlay and the stage-change object.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/canvas_level_up_script.h"
#include "flow/canvas_transition_script.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "play/game_control.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace flow_tests {

// One stage's pictures still on their way, as a browser that fetches them while the game runs
// reports them, until arrive(); the paths asked about are kept.
class LateStage {
public:
    explicit LateStage(int stage) : stage_(std::to_string(stage)) {
        platform::Resources::setArrivalCheck([this](std::string_view path) {
            asked_.emplace_back(path);
            return arrived_ || !(startsWith(path, "Decors/Deco" + stage_) || startsWith(path, "Fonds/Fond" + stage_));
        });
    }
    ~LateStage() { platform::Resources::setArrivalCheck(nullptr); }
    LateStage(const LateStage&) = delete;
    LateStage& operator=(const LateStage&) = delete;

    void arrive() { arrived_ = true; }
    bool askedFor(const std::string& path) const { return std::find(asked_.begin(), asked_.end(), path) != asked_.end(); }

private:
    static bool startsWith(std::string_view path, const std::string& folder) { return path.rfind(folder, 0) == 0; }

    std::string stage_;
    bool arrived_ = false;
    std::vector<std::string> asked_;
};

class FlowFixture : public testing_support::GameFixture {
protected:
    // The game scene as a reload with `code` brings it up: the state object and the stage-change
    // object exist first (the first scene made them), then the code is set and the scene loads.
    void loadGameWith(int code) {
        loadScene("FirstScene");
        vars().GDPRconsent = true;
        vars().setReload(code);
        loadScene("GameScene");
    }

    CanvasTransitionScript& overlay() { return *CanvasTransitionScript::instance; }
    CanvasLevelUpScript& levelUp() { return *CanvasLevelUpScript::instance; }
    GameControl& game() { return *GameControl::instance; }
    Variables& vars() { return *Variables::instance; }

    // Steps until the condition holds (tested before each frame); returns the frames stepped, or
    // -1 when it never held within `maxFrames`.
    int stepUntil(const std::function<bool()>& done, int maxFrames, double frameSeconds = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            engine.frame(frameSeconds);
        }
        return done() ? maxFrames : -1;
    }

    bool panelsOpen() const { return !overlayPanelShown(); }
    bool overlayPanelShown() const {
        auto* o = CanvasTransitionScript::instance;
        return o && o->left && o->left->activeSelf();
    }
    float leftX() { return overlay().left->transform().localPosition().x; }
    float cloudX() { return overlay().leftNuages->transform().localPosition().x; }
    platform::Color panelColour() { return overlay().left->getComponent<platform::Image>()->color(); }

    static int count(const std::string& event) { return static_cast<int>(platform::Trace::recorded(event).size()); }
    static int scenesLoaded(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::Trace::recorded("scene"))
            if (e.value("name", "") == name) ++n;
        return n;
    }

    // A tap on the start screen, then frames until the run is being played.
    bool startRun() {
        tap(0, 0);
        return stepUntil([&] { return game().gameState == 1; }, 120) >= 0;
    }

    // Plays the salvo under way as a careful player would: strikes each zombie as it walks into
    // the middle of the strike zone, until `done` holds or the match is lost.
    bool playUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!GameControl::instance || game().gameState == 10) return false;
            if (zombieAboutToBeInZone()) {
                platform::InputState::pointerDown(0, worldToScreen(0, 0));
                step();
                platform::InputState::pointerUp(0, worldToScreen(0, 0));
            }
            step();
        }
        return done();
    }

    bool zombieAboutToBeInZone() {
        if (!GameControl::instance) return false;
        for (platform::GameObject* walker : game().zomb) {
            if (!walker->activeInHierarchy()) continue;
            auto* body = walker->getComponent<platform::Rigidbody2D>();
            if (!body || body->velocity().x <= 0) continue;  // struck walkers fly back
            const float next = walker->transform().position().x + body->velocity().x / 60.0f;
            if (next > 0.16f && next < 0.24f) return true;
        }
        return false;
    }
};

}  // namespace flow_tests
