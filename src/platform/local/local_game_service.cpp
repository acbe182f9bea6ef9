/*
 * Serves sign-in, scores and achievements from a store on this machine. Requests change state at
 * once, but their answers and the opening of screens asked for by the game go into queue_, which
 * beginFrame() delivers. Reports pass the sign-in and id checks, then reach the store, which is
 * saved only when it changed. Screens ask to be closed through closeRequested_, and beginFrame()
 * acts on it before the queue runs, so a screen opened by the queue is not closed by an earlier
 * request.
 */
#include "platform/local/local_game_service.h"

#include <algorithm>
#include <ctime>

#include "platform/driver.h"
#include "platform/input.h"
#include "platform/local/achievement_banner.h"
#include "platform/local/achievement_catalogue.h"
#include "platform/local/game_service_screen.h"
#include "platform/log.h"
#include "platform/time.h"

namespace platform {

LocalGameService::LocalGameService(Engine& engine)
    : engine_(engine),
      banner_(std::make_unique<AchievementBanner>(engine)),
      clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {
    setGameService(this);
    driverHooks().service = [this](bool reachable) { setReachable(reachable); };
}

// The hook and the queued functions capture this, so both are cleared here; pending answers are
// dropped.
LocalGameService::~LocalGameService() {
    driverHooks().service = nullptr;
    if (gameService() == this) setGameService(nullptr);
    queue_.clear();
}

GameServiceStore& LocalGameService::store() {
    // Read on first use, once the data folder of the run is known.
    if (!loaded_) {
        store_.load();
        loaded_ = true;
    }
    return store_;
}

void LocalGameService::answer(const ResultCallback& done, bool success) {
    if (done) post([done, success] { done(success); });
}

// signedIn_ changes before the callback is delivered. A successful sign-in also loads the store,
// so the file is read here and not at the first report.
void LocalGameService::authenticate(SignInCallback done) {
    signedIn_ = reachable_;
    if (signedIn_) store();
    else log("game service: sign-in failed, the service cannot be reached");
    const SignInStatus status = signedIn_ ? SignInStatus::Success : SignInStatus::NetworkError;
    if (done) post([done, status] { done(status); });
}

void LocalGameService::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                  LeaderboardCollection /*collection*/, LeaderboardTimeSpan /*timeSpan*/,
                                  ScoresCallback done) {
    if (!done) return;
    LeaderboardScores result;
    if (!signedIn_ || leaderboardId != platform::leaderboardId()) {
        post([done, result] { done(result); });
        return;
    }
    // One player: every row is the player's own, the best one is the player's entry, and a
    // query centred on the player starts there.
    result.ok = true;
    const auto& scores = store().scores(leaderboardId);
    // With 10 scores kept, a rowCount of 25 gives 10 rows and a negative one gives none.
    const int rows = std::clamp(rowCount, 0, static_cast<int>(scores.size()));
    // Runs over at least the first score even when no rows are wanted, so playerScore is still
    // filled. This relies on the store listing the best score first.
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        LeaderboardEntry entry{i + 1, scores[i].value, std::to_string(scores[i].value), scores[i].date, kPlayerName};
        if (i == 0) result.playerScore = entry;
        if (i < rows) result.rows.push_back(entry);
    }
    (void)start;
    post([done, result] { done(result); });
}

void LocalGameService::reportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) {
    if (!signedIn_) return answer(done, false);
    if (leaderboardId != platform::leaderboardId()) {
        logWarning("game service: no leaderboard \"" + leaderboardId + "\"; the score is not kept");
        return answer(done, false);
    }
    if (score < 0) return answer(done, false);
    bool ok = true;
    // When addScore() returns false nothing is written and the report still succeeds; a failed
    // save turns the answer to false.
    if (store().addScore(leaderboardId, score, clock_())) ok = store().save();
    answer(done, ok);
}

void LocalGameService::reportProgress(const std::string& achievementId, double percent, ResultCallback done) {
    if (!signedIn_) return answer(done, false);
    const int index = achievementIndex(achievementId);
    // Checked before the index is used on the catalogue below.
    if (index < 0 || index >= static_cast<int>(kAchievementCatalogue.size())) {
        logWarning("game service: no achievement \"" + achievementId + "\"; the progress is not kept");
        return answer(done, false);
    }
    // A report of 99.9, or a repeat for which unlock() returns false, answers success without a
    // save or a banner.
    bool ok = true;
    // The game's achievements are all-or-nothing: anything short of 100 per cent leaves them locked.
    if (percent >= 100 && store().unlock(achievementId, clock_())) {
        ok = store().save();
        // Announced whether or not the save succeeded; only the answer carries that result.
        banner_->announce(index, kAchievementCatalogue[static_cast<std::size_t>(index)].title);
    }
    answer(done, ok);
}

void LocalGameService::showLeaderboardUI(const std::string& leaderboardId) {
    if (!signedIn_) {
        log("game service: not signed in; the leaderboard is not shown");
        return;
    }
    post([this, leaderboardId] { openLeaderboard(leaderboardId); });
}

void LocalGameService::showAchievementsUI() {
    if (!signedIn_) {
        log("game service: not signed in; the achievements are not shown");
        return;
    }
    post([this] { openAchievements(); });
}

void LocalGameService::openLeaderboard(const std::string& leaderboardId) { openLeaderboardWithNote(leaderboardId, {}); }

void LocalGameService::openLeaderboardWithNote(const std::string& leaderboardId, const std::string& note) {
    std::vector<GameServiceScreen::Row> rows;
    int rank = 0;
    for (const auto& s : store().scores(leaderboardId)) rows.push_back({++rank, std::to_string(s.value), s.date, {}});
    openLeaderboardScreen([&](GameServiceScreen& screen) {
        screen.showLeaderboard(rows);
        if (!note.empty()) screen.showNote(note);
    });
}

void LocalGameService::openLeaderboardScreen(const std::function<void(GameServiceScreen&)>& fill) {
    // The old screen goes first; otherwise the new one would be built while the old still exists.
    screen_.reset();
    // The button only sets a flag, since closing here would destroy the screen inside its own
    // callback.
    screen_ = std::make_unique<GameServiceScreen>(engine_, "LEADERBOARD", [this] { closeRequested_ = true; });
    fill(*screen_);
}

void LocalGameService::openAchievements() {
    std::vector<GameServiceScreen::Cell> cells;
    const auto ids = achievementIds();
    for (std::size_t i = 0; i < kAchievementCatalogue.size(); ++i) {
        const auto& about = kAchievementCatalogue[i];
        // A catalogue entry without a matching id gets date 0 instead of reading past the end of
        // ids.
        const std::int64_t date = i < ids.size() ? store().unlockDate(ids[i]) : 0;
        cells.push_back({static_cast<int>(i), about.title, about.description, date});
    }
    screen_.reset();
    screen_ = std::make_unique<GameServiceScreen>(engine_, "ACHIEVEMENTS", [this] { closeRequested_ = true; });
    screen_->showAchievements(cells);
}

void LocalGameService::closeScreen() {
    screen_.reset();
    // Cleared with the screen, so an old request does not close the next one.
    closeRequested_ = false;
}

bool LocalGameService::screenShowing() const { return screen_ && screen_->alive(); }

void LocalGameService::beginFrame() {
    if (screen_) {
        // The close button was pressed last frame, the back key now, or someone removed the screen.
        if (closeRequested_ || !screen_->alive()) closeScreen();
        else if (Input::getKeyDown(Key::Escape)) {
            InputState::consumeKeyDown(Key::Escape);
            closeScreen();
        }
    }
    // Stepped before the early return, so the banner moves on even when no answers wait; unscaled
    // time keeps it going while the game is paused.
    banner_->step(Time::unscaledDeltaTime());
    if (queue_.empty()) return;
    // Only what was asked before this frame: answers that ask again are answered next frame.
    delivering_.swap(queue_);
    for (auto& fn : delivering_) fn();
    delivering_.clear();
}

// Becoming reachable does not sign the player back in; authenticate() has to be called again.
void LocalGameService::setReachable(bool reachable) {
    reachable_ = reachable;
    if (!reachable) signedIn_ = false;
}

}  // namespace platform
