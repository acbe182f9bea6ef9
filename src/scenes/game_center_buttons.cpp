#include "scenes/game_center_buttons.h"

#include <algorithm>

#include "online/game_center_script.h"
#include "scenes/panel_builders.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;
using namespace panels;

namespace {

void roundButton(Engine& engine, GameObject& parent, const char* name, const char* picture, Vec3 at, float width,
                 void (GameCenterScript::*click)()) {
    auto& o = child(engine, name, parent, at);
    const auto sprite = ui(picture);
    GameCenterScript* bridge = engine.findObjectOfType<GameCenterScript>();
    addButton(o, sprite, sizeAtWidth(sprite, width, {width, width * 1.1f}), [bridge, click] {
        if (bridge) (bridge->*click)();
    });
}

}  // namespace

void addStartScreenGameCenterButtons(Engine& engine, GameObject& row) {
    // Smaller than the row's own buttons, at its two ends.
    roundButton(engine, row, gamecenter::kLeaderboard, "buttonLeaderboard", {-0.4f, 0.2f, 0}, 0.15f,
                &GameCenterScript::ClickButtonLeaderboard);
    roundButton(engine, row, gamecenter::kAchievements, "buttonAchievements", {0.4f, 0.2f, 0}, 0.15f,
                &GameCenterScript::ClickButtonAchievementsIntro);
}

void addGameOverGameCenterButtons(Engine& engine, GameObject& play, GameOverScript& panel, float h) {
    if (auto* bridge = engine.findObjectOfType<GameCenterScript>()) bridge->gameOverScript = &panel;
    // A second row under the screens' buttons, level with the screenshot button on the right and
    // lifted with it on short screens.
    const float y = std::max(-0.64f, -h + 0.09f);
    roundButton(engine, play, gamecenter::kLeaderboardGameOver, "buttonLeaderboard", {-0.1f, y, 0}, 0.14f,
                &GameCenterScript::ClickButtonLeaderboardGameOver);
    roundButton(engine, play, gamecenter::kAchievementsGameOver, "buttonAchievements", {0.1f, y, 0}, 0.14f,
                &GameCenterScript::ClickButtonAchievements);
}

}  // namespace scenes
