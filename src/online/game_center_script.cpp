#include "online/game_center_script.h"

#include "state/variables.h"

namespace {
constexpr std::array<int, 3> kScoreThresholds{100, 300, 600};
constexpr std::array<int, 3> kTotalThresholds{100, 300, 900};
}  // namespace

void GameCenterScript::start() {
    auto* vars = Variables::instance;
    if (!vars) return;
    achievements = vars->achievements;
    totalShoots = vars->totalShoots;
    totalZombies = vars->totalZombiesKilled;
}

void GameCenterScript::checkThresholds(int value, int first, const std::array<int, 3>& thresholds) {
    for (int i = 0; i < 3; ++i) {
        const int index = first + i;
        if (!achievements[static_cast<std::size_t>(index)] && value >= thresholds[static_cast<std::size_t>(i)]) {
            Set(index);
            return;
        }
    }
}

void GameCenterScript::gestionScore(int score) { checkThresholds(score, 0, kScoreThresholds); }

void GameCenterScript::gestionTotalPaniers() {
    totalShoots += 1;
    if (Variables::instance) Variables::instance->setTotalShoots(totalShoots);
    checkThresholds(totalShoots, 3, kTotalThresholds);
}

void GameCenterScript::gestionZombiesKilled() {
    totalZombies += 1;
    if (Variables::instance) Variables::instance->setTotalZombies(totalZombies);
    checkThresholds(totalZombies, 6, kTotalThresholds);
}

void GameCenterScript::Set(int quel) {
    achievements[static_cast<std::size_t>(quel)] = true;
    if (Variables::instance) Variables::instance->setAchievements(achievements);
    platform::Trace::event("achievement", {{"index", quel}});
}

// Until the service client exists the report is only traced, so a run's submissions can be counted.
void GameCenterScript::SubmitHighScore() {
    const int best = Variables::instance ? Variables::instance->bestScore : 0;
    platform::Trace::event("leaderboard", {{"score", best}});
}
