// The online score server: players register, submit the recordings of their runs, and read the
// shared board. A score is kept only when its run replays to it (RunVerifier); the board lives in
// Redis (ScoreStore), so any number of these servers can stand side by side behind one address.
//
//   POST /players               a new player: 201 {"id", "token"}; the token is shown only now
//   POST /scores?score=N        Authorization: Bearer TOKEN; the body is the run's recording
//   GET  /leaderboard?top=N     the N best (1..100, 10 unless given): {"rows": [{rank, player, score}]}
//   GET  /players/ID/rank       {"rank", "score", "player", "around": [rows]}; 404 before a first score
//
// Failures answer {"error": "why"}: 400 a bad request, 401 no, unknown or wrong token, 404 no such
// thing, 409 a run already counted, 413 a body over the limit, 415 a body sent as a form, 422 a run that does not replay to
// its claim, 429 too many submissions by a player or registrations from one client address in a
// minute, 503 Redis down or every verifier busy.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "run_verifier.h"
#include "score_store.h"

namespace httplib {
class Server;
}

namespace scoreserver {

struct Options {
    std::string bind = "127.0.0.1";
    int port = 8740;  // 0: any free port
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    std::string prefix = "qm";
    int workers = 2;   // replays at once
    int threads = 32;  // HTTP connections served at once
    std::string program;    // this program, for the replays' child processes
    std::string resources;  // the game's content
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    int submissionsPerMinute = 10;   // by one player
    int registrationsPerMinute = 10;  // from one client address (the connection's, never a header)
    bool accessLog = true;
    // The minute the per-minute limits count in (empty: the wall clock's); tests hold it still.
    std::function<std::int64_t()> currentMinute;
};

class ScoreServer {
public:
    explicit ScoreServer(Options options);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    int bind();      // the port bound, or -1
    bool listen();   // serves until stop()
    void stop();
    int port() const { return port_; }

private:
    void route();
    std::int64_t currentMinute() const;
    Options options_;
    ScoreStore store_;
    RunVerifier verifier_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    int listening_ = -1;
};

// A whole decimal number of at most `digits` digits (the claimed score, the board's length), or
// nullopt for anything else.
std::optional<std::int64_t> plainNumber(const std::string& text, std::size_t digits);

// One access-log line: time, client, request (path only: no query, no headers, so never a
// token), status, body size, milliseconds.
std::string accessLogLine(const std::string& client, const std::string& method, const std::string& path, int status,
                          std::size_t bodyBytes, double milliseconds);

}  // namespace scoreserver
