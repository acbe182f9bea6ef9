// The bridge to the game service: signs the player in at every load of the game scene, reads the
// player's best score back from the leaderboard (so a reinstalled game recovers it), counts
// baskets and beheaded zombies over all matches, unlocks the nine achievements and opens the
// service's leaderboard and achievements screens. Reports are fire-and-forget: what the service
// refuses (signed out, unreachable) is dropped, and an unlocked achievement is never sent again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/gameservice.h"

class GameOverScript;

class GameCenterScript : public platform::Behaviour {
public:
    static GameCenterScript* instance;
    static constexpr int kAchievements = 9;

    std::array<bool, kAchievements> achievements{};
    int totalShoots = 0;   // baskets over all matches
    int totalZombies = 0;  // zombies beheaded over all matches
    GameOverScript* gameOverScript = nullptr;
    std::string androidLeaderboard;  // the leaderboard id of the build settings
    std::string leaderboardID;       // the id of the last score query
    std::int64_t bestOnlineScore = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The match: once per basket before the score is raised, once per basket with the new score,
    // once per beheaded zombie.
    void gestionTotalPaniers();
    void gestionScore(int score);
    void gestionZombiesKilled();
    // Reports the best score to the leaderboard (the game-over panel, on a new best).
    void SubmitHighScore();

    // Buttons. The start screen's leaderboard and achievements; the game-over panel's two act
    // only once the panel takes clicks.
    void ClickButtonLeaderboard();
    void ClickButtonAchievementsIntro();
    void ClickButtonLeaderboardGameOver();
    void ClickButtonAchievements();

    void ProcessAuthentication(platform::SignInStatus status);
    void GestionOnlineScore();

    // The service's formatted score as a whole number ("1,234" reads 1234); none when it is not one.
    static std::optional<std::int64_t> readFormattedScore(const std::string& formatted);

    // Every field by its own name, for --dump-state.
    nlohmann::ordered_json dumpState() const;

private:
    void Set(int quel);
    void Submit(const std::string& id);
    // At most one of the three achievements of a counter, the first whose threshold is reached.
    void checkThresholds(int value, int first, const std::array<int, 3>& thresholds);
    void reportBestScore();
    bool buttonsDeaf() const;
    void onScores(const platform::LeaderboardScores& scores);

    // Answers of the service hold this weakly: they are ignored once this scene's bridge went.
    std::shared_ptr<GameCenterScript*> alive_ = std::make_shared<GameCenterScript*>(this);
};
