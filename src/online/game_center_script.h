// The bridge to the online game service: counts baskets and beheaded zombies over all matches and
// unlocks the nine achievements. The service client itself comes with the online scores; until then
// the unlocks are kept in the game-wide state only.
#pragma once

#include <array>

#include "platform/engine.h"

class GameCenterScript : public platform::Behaviour {
public:
    std::array<bool, 9> achievements{};
    int totalShoots = 0;
    int totalZombies = 0;

    void start() override;

    void gestionTotalPaniers();
    void gestionScore(int score);
    void gestionZombiesKilled();
    // Reports the best score to the leaderboard (the game-over panel, on a new best).
    void SubmitHighScore();

private:
    void Set(int quel);
    // At most one of the three achievements of a counter, the first whose threshold is reached.
    void checkThresholds(int value, int first, const std::array<int, 3>& thresholds);
};
