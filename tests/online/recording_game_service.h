// A game service for tests: records every call and keeps the answers until the test gives them.
#pragma once

#include <string>
#include <vector>

#include "platform/gameservice.h"

namespace testing_support {

// Installs itself as the global service for its lifetime. Calls from the game fill the public
// lists and counters, and the test plays the server by calling answerSignIn() and answerScores()
// when it chooses.
class RecordingGameService : public platform::GameService {
public:
    struct Report {
        std::string id;
        double value = 0;
    };

    RecordingGameService() : previous_(platform::gameService()) { platform::setGameService(this); }
    // Puts back the service found at construction, so nested recorders must be destroyed in
    // reverse order.
    ~RecordingGameService() override { platform::setGameService(previous_); }

    void authenticate(SignInCallback done) override {
        ++signIns;
        // Only the latest callback is kept; a second sign-in before an answer replaces the first.
        pendingSignIn = std::move(done);
    }
    bool isAuthenticated() const override { return signedIn; }
    void loadScores(const std::string& id, platform::LeaderboardStart start, int rows, platform::LeaderboardCollection,
                    platform::LeaderboardTimeSpan span, ScoresCallback done) override {
        // A query reuses Report, with the number of rows as its value.
        queries.push_back({id, static_cast<double>(rows)});
        lastStart = start;
        lastSpan = span;
        pendingScores = std::move(done);
    }
    // The result callback is dropped, so code under test gets no answer to a report.
    void reportScore(std::int64_t score, const std::string& id, ResultCallback) override {
        scores.push_back({id, static_cast<double>(score)});
    }
    void reportProgress(const std::string& id, double percent, ResultCallback) override {
        progress.push_back({id, percent});
    }
    void showLeaderboardUI(const std::string& id) override { leaderboardScreens.push_back(id); }
    void showAchievementsUI() override { ++achievementScreens; }

    // Answers the last sign-in, then (on success) the score query it led to with `formatted`.
    void answerSignIn(platform::SignInStatus status) {
        // Set before the callback runs, since that callback may ask isAuthenticated().
        signedIn = status == platform::SignInStatus::Success;
        // Moved out before the call, so a callback that signs in again can store a new one without
        // replacing the function being run.
        auto done = std::move(pendingSignIn);
        if (done) done(status);
    }
    void answerScores(const platform::LeaderboardScores& result) {
        auto done = std::move(pendingScores);
        if (done) done(result);
    }
    // Builds a successful answer whose only row is the player's own entry.
    static platform::LeaderboardScores ownEntry(const std::string& formatted) {
        platform::LeaderboardScores r;
        r.ok = true;
        r.playerScore = platform::LeaderboardEntry{1, 0, formatted, 0, "You"};
        r.rows.push_back(*r.playerScore);
        return r;
    }

    int signIns = 0;
    bool signedIn = false;
    SignInCallback pendingSignIn;
    ScoresCallback pendingScores;
    // These two mean something only after loadScores() has been called.
    platform::LeaderboardStart lastStart = platform::LeaderboardStart::TopScores;
    platform::LeaderboardTimeSpan lastSpan = platform::LeaderboardTimeSpan::Daily;
    std::vector<Report> queries, scores, progress;
    std::vector<std::string> leaderboardScreens;
    int achievementScreens = 0;

private:
    platform::GameService* previous_;
};

}  // namespace testing_support
