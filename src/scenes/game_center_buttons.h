// The leaderboard and achievements buttons: a pair on the start screen ("ButtonLeaderboard",
// "ButtonAchievements") and a pair on the game-over panel ("ButtonLeaderboardGameOver",
// "ButtonAchievementsGameOver"), bound to the scene's GameCenterScript.
#pragma once

#include "platform/engine.h"

class GameOverScript;

namespace scenes {

namespace gamecenter {
inline constexpr const char* kLeaderboard = "ButtonLeaderboard";
inline constexpr const char* kAchievements = "ButtonAchievements";
inline constexpr const char* kLeaderboardGameOver = "ButtonLeaderboardGameOver";
inline constexpr const char* kAchievementsGameOver = "ButtonAchievementsGameOver";
}  // namespace gamecenter

// Beside the start screen's row of buttons (`row`, laid out along x at its own y): the right one's
// centre at (x, y) in the row, the left one mirrored, `width` wide.
void addStartScreenGameCenterButtons(platform::Engine& engine, platform::GameObject& row, float x = 0.4f, float y = 0.2f,
                                     float width = 0.15f);
// In the game-over panel's final buttons (`play`, the group the panel shows when final), along its
// bottom row at `rowY`.
void addGameOverGameCenterButtons(platform::Engine& engine, platform::GameObject& play, GameOverScript& panel,
                                  float rowY);

}  // namespace scenes
