/*
 * Answers the score board's HTTP requests and turns each outcome into a status with a JSON body.
 * The constructor builds the store, the verifier and the HTTP server and registers the handlers;
 * bind() must then succeed before listen() can serve. A submission goes through the token check,
 * the rate count, the body checks, the replay and the storing in that order, and the first step
 * that fails answers and ends it. Handlers run on a pool of threads and share the store and the
 * verifier.
 */
#include "score_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>

#include "player_tokens.h"
#include "server_common.h"

namespace scoreserver {
namespace {

using json = nlohmann::json;

constexpr int kDefaultTop = 10;
constexpr int kMaxTop = 100;
constexpr int kRowsAround = 2;

using servercommon::printable;
using servercommon::utcStamp;

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

void fail(httplib::Response& res, int status, const std::string& reason) { answer(res, status, {{"error", reason}}); }

// The cause, which can name the Redis host and port, goes to stderr only; the client gets a fixed
// text and a time to wait.
void storeDown(httplib::Response& res, const std::string& reason) {
    std::fprintf(stderr, "quillmoor-score-server: %s\n", reason.c_str());
    res.set_header("Retry-After", "30");
    fail(res, 503, "the score store is unavailable; try again later");
}

// Over a per-minute limit: the count starts again with the next minute.
void tooMany(httplib::Response& res, const std::string& reason) {
    res.set_header("Retry-After", "60");
    fail(res, 429, reason);
}

json rowJson(const BoardRow& row) { return {{"rank", row.rank}, {"player", row.player}, {"score", row.score}}; }

// Whole minutes since the system clock's epoch: 125 seconds after it gives 2. A steady clock would
// not do, as its start differs between machines, and servers sharing the Redis counters must
// number the minutes alike.
std::int64_t wallClockMinute() {
    using namespace std::chrono;
    return duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

// Set before routing and read by the logger. One thread carries a request through both, so a value
// per thread needs no lock.
thread_local std::chrono::steady_clock::time_point requestStart;

constexpr const char* kSendAsBytes = "send the recording as application/octet-stream";

// A body sent as a form would be read as one (its fields mixed with the query's).
bool isForm(const httplib::Request& req) {
    return req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

// The checks come before the conversion, so std::stoll sees 1 to 18 digits and cannot throw. With
// a limit of 3, "007" gives 7, while "", "-5" and "1000" give nullopt.
std::optional<std::int64_t> plainNumber(const std::string& text, std::size_t digits) {
    constexpr std::size_t kMostDigits = 18;  // any number of 18 digits fits in 64 bits
    if (text.empty() || text.size() > std::min(digits, kMostDigits) ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

std::string accessLogLine(const std::string& client, const std::string& method, const std::string& path, int status,
                          std::size_t bodyBytes, double milliseconds) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1fms", milliseconds);
    return utcStamp() + " " + printable(client) + " \"" + printable(method, 16) + " " + printable(path) + "\" " +
           std::to_string(status) + " " + std::to_string(bodyBytes) + " " + ms;
}

// options_ is declared first and so initialised first; the later members read it because the
// parameter has been moved from. The verifier's queue holds 16 runs for each worker, so 2 workers
// leave room for 32 waiting.
ScoreServer::ScoreServer(Options options)
    : options_(std::move(options)),
      store_(ScoreStore::Options{options_.redisHost, options_.redisPort, options_.prefix}),
      verifier_(RunVerifier::Options{options_.program, options_.resources, options_.workers, options_.workers * 16}),
      server_(std::make_unique<httplib::Server>()) {
    route();
}

ScoreServer::~ScoreServer() {
    stop();
    verifier_.stop();
}

std::int64_t ScoreServer::currentMinute() const {
    return options_.currentMinute ? options_.currentMinute() : wallClockMinute();
}

void ScoreServer::route() {
    auto& s = *server_;
    // A submission holds its thread until the verdict comes. With two threads as the least, one
    // waiting replay still leaves a thread for other requests.
    const int threads = std::max(2, options_.threads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_tcp_nodelay(true);
    s.set_payload_max_length(options_.maxBodyBytes);
    // Setting a callback replaces the library's own, so its defaults are applied by hand. The
    // socket is remembered because bind() calls listen() on it again.
    s.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listening_ = sock;
    });
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Failures the library answers itself (a body over the limit, no such path) get a reason too.
    s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Answers the handlers made through fail() already carry their reason and must not be
        // overwritten.
        if (!res.body.empty()) return;
        if (res.status == 413 && isForm(req))  // the library caps form bodies at 8 KB
            fail(res, 415, kSendAsBytes);
        else if (res.status == 413)
            fail(res, 413, "the recording is larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
        else if (res.status == 404)
            fail(res, 404, "no such address");
        else if (res.status == 400)
            fail(res, 400, "a malformed request (a POST needs its Content-Length)");
        else
            fail(res, res.status, "the request cannot be served");
    });

    s.Post("/players", [this](const httplib::Request& req, httplib::Response& res) {
        auto count = store_.countRegistration(req.remote_addr, currentMinute());
        if (!count.ok()) return storeDown(res, count.down);
        // The count includes this request: with a limit of 10 the tenth passes and the eleventh
        // gets 429.
        if (*count.value > options_.registrationsPerMinute)
            return tooMany(res, "more than " + std::to_string(options_.registrationsPerMinute) +
                                    " registrations from this address in a minute; try again later");
        // An id already taken gives false, not an error, so another is drawn, three times at most.
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto player = makePlayer();
            if (!player) return fail(res, 500, "the server's random source failed");
            auto added = store_.addPlayer(player->id, player->salt, player->hash);
            if (!added.ok()) return storeDown(res, added.down);
            if (*added.value) return answer(res, 201, {{"id", player->id}, {"token", player->token}});
        }
        fail(res, 500, "no free player id was found");
    });

    s.Post("/scores", [this](const httplib::Request& req, httplib::Response& res) {
        const auto bearer = parseBearer(req.get_header_value("Authorization"));
        if (!bearer) return fail(res, 401, "an \"Authorization: Bearer TOKEN\" header is needed");
        auto secret = store_.player(bearer->id);
        if (!secret.ok()) return storeDown(res, secret.down);
        if (!secret.value) return fail(res, 401, "unknown player");
        if (!secretMatches(bearer->secret, secret.value->salt, secret.value->hash))
            return fail(res, 401, "wrong token");

        // Counted after the token check, so requests with a wrong token leave the player's count
        // alone, and before the body checks, so submissions refused there count too.
        auto count = store_.countSubmission(bearer->id, currentMinute());
        if (!count.ok()) return storeDown(res, count.down);
        if (*count.value > options_.submissionsPerMinute)
            return tooMany(res, "more than " + std::to_string(options_.submissionsPerMinute) +
                                    " submissions in a minute; try again later");
        if (isForm(req)) return fail(res, 415, kSendAsBytes);
        const auto claim = plainNumber(req.get_param_value("score"), 12);
        if (!claim) return fail(res, 400, "the claimed score is missing or not a whole number (?score=N)");
        if (req.body.empty()) return fail(res, 400, "the body holds no recording");

        auto pending = verifier_.submit(req.body, bearer->id);
        if (!pending) {
            res.set_header("Retry-After", "5");
            return fail(res, 503, "every replay worker is busy; try again later");
        }
        const Verdict verdict = pending->get();
        if (!verdict.ok) return fail(res, 422, verdict.reason);
        if (verdict.score != *claim)
            return fail(res, 422, "the replay scores " + std::to_string(verdict.score) + ", not the claimed " +
                                      std::to_string(*claim));

        // The digest covers the exact bytes of the body, so the same recording sent again gives
        // 409 and leaves the board as it was.
        auto stored = store_.store(bearer->id, verdict.score, sha256Hex(req.body));
        if (!stored.ok()) return storeDown(res, stored.down);
        if (*stored.value == Stored::AlreadyCounted) return fail(res, 409, "this run was already counted");
        // With 0 rows around, only the player's own row is fetched. Its score is the best so far:
        // a run of 700 after one of 900 answers score 700, best 900. If the lookup fails the
        // answer is still 200, without best and rank, since the run is already counted and a retry
        // would meet 409.
        auto rank = store_.rank(bearer->id, 0);
        json body = {{"score", verdict.score}, {"frames", verdict.frames}};
        if (rank.ok() && rank.value) {
            body["best"] = rank.value->own.score;
            body["rank"] = rank.value->own.rank;
        }
        answer(res, 200, body);
    });

    s.Get("/leaderboard", [this](const httplib::Request& req, httplib::Response& res) {
        int top = kDefaultTop;
        if (req.has_param("top")) {
            // Three digits admit "100" but also "999", so the range is checked as well.
            const auto n = plainNumber(req.get_param_value("top"), 3);
            if (!n || *n < 1 || *n > kMaxTop)
                return fail(res, 400, "top must be a whole number from 1 to " + std::to_string(kMaxTop));
            top = static_cast<int>(*n);
        }
        auto rows = store_.top(top);
        if (!rows.ok()) return storeDown(res, rows.down);
        json list = json::array();
        for (const auto& row : *rows.value) list.push_back(rowJson(row));
        answer(res, 200, {{"rows", list}});
    });

    s.Get(R"(/players/([^/]+)/rank)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        if (!isPlayerId(id)) return fail(res, 404, "no such player");
        auto rank = store_.rank(id, kRowsAround);
        if (!rank.ok()) return storeDown(res, rank.down);
        if (!rank.value) return fail(res, 404, "no score yet");
        json around = json::array();
        for (const auto& row : rank.value->around) around.push_back(rowJson(row));
        answer(res, 200, {{"player", id}, {"rank", rank.value->own.rank}, {"score", rank.value->own.score},
                          {"around", around}});
    });

    if (options_.accessLog) {
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            static std::mutex mutex;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
            const std::string line = accessLogLine(req.remote_addr, req.method, req.path, res.status, req.body.size(), ms);
            // Requests on several threads can end together. The line is built before the lock,
            // which covers only the writing, and the flush makes it appear at once when stdout is
            // a file or a pipe.
            std::lock_guard lock(mutex);
            std::fprintf(stdout, "%s\n", line.c_str());
            std::fflush(stdout);
        });
    }
}

// Port 0 lets the system choose, and port_ then holds the number it gave. After a failure port_ is
// -1, which keeps listen() from serving.
int ScoreServer::bind() {
    if (options_.port == 0)
        port_ = server_->bind_to_any_port(options_.bind);
    else
        port_ = server_->bind_to_port(options_.bind, options_.port) ? options_.port : -1;
    // The library has already made the socket listen with its own backlog. The second listen()
    // asks for the system's largest one, so a burst of connections can wait to be accepted.
    if (port_ <= 0)
        port_ = -1;
    else if (listening_ >= 0)
        ::listen(listening_, SOMAXCONN);
    return port_;
}

// Returns false at once when bind() has not succeeded; otherwise it blocks, so stop() has to come
// from another thread.
bool ScoreServer::listen() { return port_ > 0 && server_->listen_after_bind(); }

void ScoreServer::stop() {
    if (server_) server_->stop();
}

}  // namespace scoreserver
