// The online game service: the shared leaderboard of the score server (tools/score-server), the
// local service for everything else. It registers once and keeps the player's id and token in
// the private data folder (readable by the owner only); at a new best score it sends the run's
// recording, which the server replays before it counts the score. Scores it could not send (no
// network, the server or its store down, too many at once) wait in the data folder and go out
// later. The leaderboard screen shows the shared board, or the local one with a note saying why.
//
// Sign-in is the local service's: the game plays the same with or without the server. What the
// server answers and the game sees (registration, the player's rank, the board) goes through
// the recorded network, so a replay gets the same answers on the same frames; uploads stay out
// of recordings and a replay never sends them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gameservice.h"
#include "platform/http.h"
#include "platform/local/game_service_screen.h"
#include "platform/local/local_game_service.h"
#include "platform/online/player_file.h"

namespace platform {

class OnlineGameService : public EngineModule, public GameService {
public:
    static constexpr const char* kPendingFolder = "pending-scores";
    static constexpr double kRetrySeconds = 60;
    static constexpr double kExitWaitSeconds = 10;

    explicit OnlineGameService(Engine& engine);
    ~OnlineGameService() override;

    void authenticate(SignInCallback done) override;
    bool isAuthenticated() const override { return local_.isAuthenticated(); }
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardCollection collection, LeaderboardTimeSpan timeSpan, ScoresCallback done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) override;
    void reportProgress(const std::string& achievementId, double percent, ResultCallback done) override;
    void showLeaderboardUI(const std::string& leaderboardId) override;
    void showAchievementsUI() override { local_.showAchievementsUI(); }

    void beginFrame() override;

    LocalGameService& local() { return local_; }
    const std::optional<OnlinePlayer>& player() const { return player_; }
    int pendingCount() const;

private:
    struct Waiting {
        std::shared_ptr<HttpRequest> request;
        std::function<void(const HttpRequest&)> then;
    };
    std::string server() const;
    std::shared_ptr<HttpRequest> send(const std::string& path, HttpOptions options,
                                      std::function<void(const HttpRequest&)> then);
    void loadPlayer();
    void registerPlayer();
    void keepRun(std::int64_t score);
    void uploadNext();
    void finishUpload(bool sendNext);
    std::optional<std::vector<GameServiceScreen::Row>> sharedRows(const HttpRequest& board) const;
    void openSharedBoard(const std::vector<GameServiceScreen::Row>& rows);
    void openLocalBoard(const std::string& leaderboardId, const std::string& note);

    LocalGameService local_;
    std::optional<OnlinePlayer> player_;
    bool playerLoaded_ = false;
    bool registering_ = false;
    std::shared_ptr<HttpRequest> registration_;
    std::int64_t sentBest_ = 0;         // the best score sent or known on the server
    std::optional<std::int64_t> claim_;  // a new best whose run goes out once its frame is written
    std::vector<Waiting> waiting_;
    std::shared_ptr<HttpRequest> upload_;
    std::string uploadFile_;
    double retryIn_ = 0;
};

}  // namespace platform
