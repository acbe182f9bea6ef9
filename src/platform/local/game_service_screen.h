// The local game service's own screens, drawn by the engine over the game: the leaderboard table
// and the achievements grid, each on a panel with a close button, over a dimmed backdrop that
// keeps touches away from the game. They live under the persistent root, so a scene change
// behind them does not take them away.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace platform {

class Text;

// "25 Dec 2026" in local time.
std::string formatServiceDate(std::int64_t secondsSince1970);

class GameServiceScreen {
public:
    static constexpr const char* kRootName = "GameServiceScreen";
    static constexpr const char* kCloseButtonName = "GameServiceClose";

    struct Row {
        int rank = 0;
        std::string score;
        std::int64_t date = 0;
        std::string player;  // a shared board names its players instead of dating the scores
        bool own = false;    // the player's own row on a shared board, highlighted
    };
    struct Cell {
        int index = 0;  // picks the badge picture
        std::string title;
        std::string description;
        std::int64_t unlockDate = 0;  // 0 while locked
    };

    GameServiceScreen(Engine& engine, const std::string& title, std::function<void()> onClose);
    ~GameServiceScreen();
    GameServiceScreen(const GameServiceScreen&) = delete;
    GameServiceScreen& operator=(const GameServiceScreen&) = delete;

    void showLeaderboard(const std::vector<Row>& rows);
    void showAchievements(const std::vector<Cell>& cells);
    // One line at the foot of the panel (why a shared board is not shown, for one).
    void showNote(const std::string& note);

    bool alive() const;

private:
    GameObject& object(const std::string& name, GameObject& parent, Vec3 at);
    Text& text(const std::string& name, GameObject& parent, Vec3 at, Vec2 size, float px, const std::string& value);
    void markOwnRow(GameObject& row, Vec2 bandSize);

    Engine& engine_;
    GameObject* root_ = nullptr;
    GameObject* body_ = nullptr;  // the panel's inside, under the title
    float bodyHeight_ = 0;
};

}  // namespace platform
