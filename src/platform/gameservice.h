// The game service, shaped like a mobile game-services client: sign the player in, read the
// player's own entry of a leaderboard, report a score, report an achievement's progress, and show
// the service's own leaderboard and achievements screens.
//
// Every answer runs on the main thread, at the start of a frame, in the order the service
// produced it; none runs inside the call that asked for it. Reports made while the player is not
// signed in are refused (their callback says so) and are not kept.
//
// The product's service is the local one (platform/local/local_game_service.h): one player on one
// machine, its records in the private data folder. Tests may install a service of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class SignInStatus { Success, Canceled, NetworkError, InternalError };

const char* signInStatusName(SignInStatus status);

// Where the rows of a score query start: at the best score, or around the player's own entry.
enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

struct LeaderboardEntry {
    int rank = 0;  // 1 for the best
    std::int64_t value = 0;
    std::string formattedValue;  // the value as the service shows it
    std::int64_t date = 0;       // when the score was set, seconds since 1970 (UTC)
    std::string playerName;
};

struct LeaderboardScores {
    bool ok = false;                              // false: the query failed (signed out, unknown id)
    std::optional<LeaderboardEntry> playerScore;  // the signed-in player's own entry, if any
    std::vector<LeaderboardEntry> rows;           // the rows asked for
};

class GameService {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ScoresCallback = std::function<void(const LeaderboardScores&)>;
    using ResultCallback = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void authenticate(SignInCallback done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            LeaderboardCollection collection, LeaderboardTimeSpan timeSpan, ScoresCallback done) = 0;
    // `done` may be empty: the result is then dropped.
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) = 0;
    // Progress in per cent; 100 unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double percent, ResultCallback done) = 0;
    virtual void showLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void showAchievementsUI() = 0;
};

// The service of this run: the one installed last, or nullptr when none is (bare engine tests).
GameService* gameService();
// Installs `service` (nullptr removes it). The caller keeps ownership.
void setGameService(GameService* service);

// The ids the service assigned to this game, from the build settings: "leaderboardId", and the
// comma-separated "achievementIds" in the order of the game's achievement indexes.
std::string leaderboardId();
std::vector<std::string> achievementIds();
// The index of `id` among achievementIds(), or -1.
int achievementIndex(const std::string& id);

}  // namespace platform
