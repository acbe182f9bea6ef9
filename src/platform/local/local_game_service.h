// The product's game service: local, offline, for one player on one machine. Sign-in succeeds
// unless the headless driver's `service fail` says otherwise; the leaderboard keeps the player's
// ten best scores with their dates and the achievements their unlock dates, in one file of the
// private data folder (GameServiceStore). Its two screens and the unlock banner are drawn by the
// engine over the game; the back key closes a screen and is not seen by the game.
//
// Every answer is queued and delivered at the start of a frame, in order, on the main thread.
// Reports while signed out are refused and dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/gameservice.h"
#include "platform/local/game_service_store.h"

namespace platform {

class AchievementBanner;
class GameServiceScreen;

class LocalGameService : public EngineModule, public GameService {
public:
    static constexpr const char* kPlayerName = "You";

    explicit LocalGameService(Engine& engine);
    ~LocalGameService() override;

    void authenticate(SignInCallback done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardCollection collection, LeaderboardTimeSpan timeSpan, ScoresCallback done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) override;
    void reportProgress(const std::string& achievementId, double percent, ResultCallback done) override;
    void showLeaderboardUI(const std::string& leaderboardId) override;
    void showAchievementsUI() override;

    void beginFrame() override;

    // The leaderboard screen opened now: `fill` lays out its rows (another service's board).
    void openLeaderboardScreen(const std::function<void(GameServiceScreen&)>& fill);
    // This device's board, opened now, with a note at its foot.
    void openLeaderboardWithNote(const std::string& leaderboardId, const std::string& note);

    // false: sign-in fails from now on and the player is signed out; true: sign-in works again.
    void setReachable(bool reachable);
    bool screenShowing() const;
    const AchievementBanner& banner() const { return *banner_; }
    // Where the dates come from (seconds since 1970); the wall clock unless a test sets one.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

private:
    void post(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
    void answer(const ResultCallback& done, bool success);
    GameServiceStore& store();
    void openLeaderboard(const std::string& leaderboardId);
    void openAchievements();
    void closeScreen();

    Engine& engine_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> delivering_;
    GameServiceStore store_;
    bool loaded_ = false;
    bool signedIn_ = false;
    bool reachable_ = true;
    std::unique_ptr<GameServiceScreen> screen_;
    bool closeRequested_ = false;
    std::unique_ptr<AchievementBanner> banner_;
    std::function<std::int64_t()> clock_;
};

}  // namespace platform
