/*
 * Puts leaderboard and achievements buttons on the start screen and on the game-over panel, all
 * four through one helper that binds a GameCenterScript method to the click. The script is looked
 * up while the layout runs, so it has to exist before either function is called.
 */
#include "scenes/game_center_buttons.h"

#include "online/game_center_script.h"
#include "scenes/game_over_rows.h"
#include "scenes/panel_builders.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;
using namespace panels;

namespace {

// The script pointer is captured once, here. With no GameCenterScript in the scene the button is
// still drawn, but pressing it does nothing.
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

void addStartScreenGameCenterButtons(Engine& engine, GameObject& row, float x, float y, float width) {
    // Smaller than the row's own buttons, at its two ends.
    roundButton(engine, row, gamecenter::kLeaderboard, "buttonLeaderboard", {-x, y, 0}, width,
                &GameCenterScript::ClickButtonLeaderboard);
    // With the default x and width the outer edge is 0.4 + 0.075 = 0.475 from the row's middle.
    roundButton(engine, row, gamecenter::kAchievements, "buttonAchievements", {x, y, 0}, width,
                &GameCenterScript::ClickButtonAchievementsIntro);
}

void addGameOverGameCenterButtons(Engine& engine, GameObject& play, GameOverScript& panel, float rowY) {
    // Gives the script its way back to the panel; without a script the two buttons are still
    // added.
    if (auto* bridge = engine.findObjectOfType<GameCenterScript>()) bridge->gameOverScript = &panel;
    // The left two of the panel's bottom row; the screenshot button closes it on the right.
    roundButton(engine, play, gamecenter::kLeaderboardGameOver, "buttonLeaderboard", {-kServiceStep, rowY, 0},
                kServiceButton, &GameCenterScript::ClickButtonLeaderboardGameOver);
    roundButton(engine, play, gamecenter::kAchievementsGameOver, "buttonAchievements", {0, rowY, 0}, kServiceButton,
                &GameCenterScript::ClickButtonAchievements);
}

}  // namespace scenes
