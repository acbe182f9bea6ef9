/*
 * Links the match and the menus to the platform's game service. start signs in, and a successful
 * sign-in leads through GestionOnlineScore to onScores, which hands the online best to Variables.
 * During a match the gestion methods raise the counters, write them back to Variables and test
 * them against thresholds; Set then records an unlocked achievement and reports it. Everything
 * still works locally when no service is installed, since each use of it is guarded.
 */
#include "online/game_center_script.h"

#include <charconv>
#include <limits>

#include "audio/sounds_control.h"
#include "flow/game_over_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/trace.h"
#include "rewards/ads_control.h"
#include "state/variables.h"

GameCenterScript* GameCenterScript::instance = nullptr;

namespace {

// Entry i of a table belongs to achievement first + i: scores use indices 0 to 2, baskets 3 to 5
// and beheaded zombies 6 to 8.
constexpr std::array<int, 3> kScoreThresholds{100, 300, 600};
constexpr std::array<int, 3> kTotalThresholds{100, 300, 900};

Variables* vars() { return Variables::instance; }
platform::GameService* service() { return platform::gameService(); }

// Wraps a service callback so that it runs only while the object owning `alive` exists. The lambda
// keeps a weak pointer, so a pending answer neither prolongs that object's life nor reaches a dead
// one.
template <class Self, class Fn>
auto whileAlive(const std::shared_ptr<Self*>& alive, Fn fn) {
    return [weak = std::weak_ptr<Self*>(alive), fn](const auto& answer) {
        if (auto self = weak.lock()) fn(**self, answer);
    };
}

}  // namespace

void GameCenterScript::awake() {
    instance = this;
    androidLeaderboard = platform::leaderboardId();
    platform::driverHooks().dumpState["GameCenterScript"] = [this] { return dumpState(); };
}

void GameCenterScript::onDestroy() {
    // A newer bridge may already have replaced this one; the instance pointer and the dump hook
    // are then its own and must stay. Otherwise the hook has to go, because it captures `this`.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("GameCenterScript");
}

void GameCenterScript::start() {
    if (auto* s = service())
        s->authenticate(whileAlive(alive_, [](GameCenterScript& self, platform::SignInStatus status) {
            self.ProcessAuthentication(status);
        }));
    // The counters continue from these saved values. Counting before this copy is made would hand
    // Variables totals restarted from 0.
    if (auto* v = vars()) {
        achievements = v->achievements;
        totalShoots = v->totalShoots;
        totalZombies = v->totalZombiesKilled;
    }
}

// ---------------------------------------------------------------- sign-in and the online best

void GameCenterScript::ProcessAuthentication(platform::SignInStatus status) {
    if (status == platform::SignInStatus::Success) GestionOnlineScore();
}

void GameCenterScript::GestionOnlineScore() {
    leaderboardID = androidLeaderboard;
    auto* s = service();
    if (!s) return;
    s->loadScores(leaderboardID, platform::LeaderboardStart::PlayerCentered, 1, platform::LeaderboardCollection::Public,
                  platform::LeaderboardTimeSpan::AllTime,
                  whileAlive(alive_, [](GameCenterScript& self, const platform::LeaderboardScores& scores) {
                      self.onScores(scores);
                  }));
}

void GameCenterScript::onScores(const platform::LeaderboardScores& scores) {
    // A failed query, or a player without an entry on the board, leaves the known best untouched.
    if (!scores.ok || !scores.playerScore) return;
    const auto value = readFormattedScore(scores.playerScore->formattedValue);
    if (!value) {
        platform::logWarning("leaderboard: the best score \"" + scores.playerScore->formattedValue +
                             "\" is not a whole number; ignored");
        return;
    }
    bestOnlineScore = *value;
    // A score of 0 (or less) says nothing; one beyond the game's range is held at its top.
    if (bestOnlineScore <= 0 || !vars()) return;
    const std::int64_t top = std::numeric_limits<int>::max();
    vars()->setOnlineScore(static_cast<int>(std::min(bestOnlineScore, top)));
}

// Drops commas, spaces and apostrophes, then demands that the whole rest parses. "1 234" gives
// 1234, while "1.2K", an empty text or a number beyond 64 bits gives none, so an abbreviated score
// is never taken for a small one.
std::optional<std::int64_t> GameCenterScript::readFormattedScore(const std::string& formatted) {
    std::string digits;
    for (char c : formatted)
        if (c != ',' && c != ' ' && c != '\'') digits += c;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- achievements

void GameCenterScript::checkThresholds(int value, int first, const std::array<int, 3>& thresholds) {
    // Stops after one unlock, so a jump over several thresholds is worked off over later calls. A
    // first score of 350 unlocks index 0 now, and index 1 on the next call with a score of at
    // least 300.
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
    // Saved before the threshold test, so Variables already holds the new total when an
    // achievement is recorded.
    if (vars()) vars()->setTotalShoots(totalShoots);
    checkThresholds(totalShoots, 3, kTotalThresholds);
}

void GameCenterScript::gestionZombiesKilled() {
    totalZombies += 1;
    if (vars()) vars()->setTotalZombies(totalZombies);
    checkThresholds(totalZombies, 6, kTotalThresholds);
}

void GameCenterScript::Set(int quel) {
    // Marked and saved before reporting: checkThresholds skips the index from now on, even if it
    // has no id or the report fails.
    achievements[static_cast<std::size_t>(quel)] = true;
    if (vars()) vars()->setAchievements(achievements);
    platform::Trace::event("achievement", {{"index", quel}});
    const auto ids = platform::achievementIds();
    // The settings may list fewer ids than there are achievements, or leave some empty; neither
    // case may index past the end or send an empty id.
    if (quel < static_cast<int>(ids.size()) && !ids[static_cast<std::size_t>(quel)].empty())
        Submit(ids[static_cast<std::size_t>(quel)]);
    else
        platform::logWarning("achievement " + std::to_string(quel) + " has no id in the settings; not reported");
}

void GameCenterScript::Submit(const std::string& id) {
    // Editor runs unlock achievements locally but do not report them.
    if (vars() && vars()->isEditor()) return;
    if (auto* s = service()) s->reportProgress(id, 100, {});
}

// ---------------------------------------------------------------- leaderboard

void GameCenterScript::reportBestScore() {
    const int best = vars() ? vars()->bestScore : 0;
    platform::Trace::event("leaderboard", {{"score", best}});
    if (auto* s = service()) s->reportScore(best, androidLeaderboard, {});
}

void GameCenterScript::SubmitHighScore() { reportBestScore(); }

// ---------------------------------------------------------------- buttons

bool GameCenterScript::buttonsDeaf() const {
    // Clicks are ignored until the splash has finished and while an ad covers the screen.
    return !platform::Input::splashFinished() || (AdsControl::instance && AdsControl::instance->adsVisible);
}

void GameCenterScript::ClickButtonLeaderboard() {
    if (buttonsDeaf()) return;
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    // Sends the current best before opening the board, which also makes up for an earlier report
    // that was dropped.
    reportBestScore();
    if (auto* s = service()) s->showLeaderboardUI(androidLeaderboard);
}

void GameCenterScript::ClickButtonAchievementsIntro() {
    if (buttonsDeaf()) return;
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (auto* s = service()) s->showAchievementsUI();
}

void GameCenterScript::ClickButtonLeaderboardGameOver() {
    // The splash and ad checks and the click sound come from ClickButtonLeaderboard;
    // ClickButtonAchievements below does these steps itself.
    if (gameOverScript && gameOverScript->clickOk()) ClickButtonLeaderboard();
}

void GameCenterScript::ClickButtonAchievements() {
    if (!gameOverScript || !gameOverScript->clickOk() || buttonsDeaf()) return;
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (auto* s = service()) s->showAchievementsUI();
}

// ---------------------------------------------------------------- state dump

nlohmann::ordered_json GameCenterScript::dumpState() const {
    nlohmann::ordered_json j;
    j["achievements"] = achievements;
    j["totalShoots"] = totalShoots;
    j["totalZombies"] = totalZombies;
    j["androidLeaderboard"] = androidLeaderboard;
    j["leaderboardID"] = leaderboardID;
    j["bestOnlineScore"] = bestOnlineScore;
    const auto* s = service();
    // Reads false when there is no service at all.
    j["signedIn"] = s && s->isAuthenticated();
    return j;
}
