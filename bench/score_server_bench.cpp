// The score server under load on loopback, against a private redis-server: 10,000 players
// registered, then 100 clients for 60 s: half submit real recordings of the game for their own
// players in turn (every one replayed by the server before it counts), half read the board and
// their players' ranks. Every request must be answered; afterwards the board must hold
// exactly each player's best accepted score, nothing lost and nothing more. Reports requests per
// second, the 99th-percentile latencies of reads and of verified submissions, and the Redis
// memory per player.
//   build/release/bench/score_server_bench     (QUILLMOOR_LOAD_SECONDS, QUILLMOOR_LOAD_WORKERS to change)
#include <benchmark/benchmark.h>
#include <hiredis/hiredis.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/recording.h"
#include "platform/storage.h"
#include "score_server.h"
#include "support/loopback.h"
#include "support/redis_process.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Must stay a multiple of kClients. With 10,050 players, client 60 would step from 9,960 to 10,060
// % 10,050 = 10 and start using client 10's players.
constexpr int kPlayers = 10000;
constexpr int kClients = 100;

// Text that atoi reads as zero or less falls back, so an empty, non-numeric or negative setting
// means the default; "8x" still reads as 8.
int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// One recording kept in parsed form, so that each submission can alter a copy of it, with the
// score that is claimed for it in the request.
struct Run {
    platform::ParsedRecording parsed;
    std::int64_t score = 0;
};

// Real runs of the game, autoplayed headless and recorded, with their best scores.
std::vector<Run> recordRuns(const testing_support::TempFolder& dir) {
    std::vector<Run> runs;
    const int seeds[] = {3, 5, 7, 9, 11, 13};
    // The runs differ in seed and length, from 600 frames for the first to 600 + 240 * 5 = 1,800
    // for the last. One that fails or leaves no recording is passed over, so fewer than six may
    // come back.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "run" + std::to_string(i);
        const std::string cmd = std::string(QUILLMOOR_BENCH_GAME) + " --headless --autoplay --seed " +
                                std::to_string(seeds[i]) + " --frames " + std::to_string(600 + 240 * i) +
                                " --trace " + dir.file(name + ".jsonl") + " --data-dir " + dir.file(name) +
                                " --record " + dir.file(name + ".qrec") + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) continue;
        Run run;
        auto bytes = platform::Storage::readFile(dir.file(name + ".qrec"));
        if (!bytes) continue;
        run.parsed = platform::readRecording(*bytes);
        // The largest score among the trace's basket events; a run without such an event keeps 0.
        for (const auto& e : testing_support::only(testing_support::readTrace(dir.file(name + ".jsonl")), "basket"))
            run.score = std::max(run.score, e["score"].get<std::int64_t>());
        runs.push_back(std::move(run));
    }
    return runs;
}

long long redisMemory(int port) {
    redisContext* c = redisConnect("127.0.0.1", port);
    // -1 stands for a failed connection, command or lookup, so a caller can tell it from a real
    // figure.
    long long used = -1;
    if (c && !c->err) {
        auto* r = static_cast<redisReply*>(redisCommand(c, "INFO memory"));
        if (r && r->type == REDIS_REPLY_STRING) {
            const std::string info = r->str;
            // The colon belongs to the search: it keeps used_memory_human and its like from
            // matching. The 12 added below is the length of "used_memory:", and atoll stops at the
            // line end, so "used_memory:1048576" gives 1048576.
            const auto at = info.find("used_memory:");
            if (at != std::string::npos) used = std::atoll(info.c_str() + at + 12);
        }
        if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return used;
}

// MEMORY USAGE of one key, in bytes (-1 when it cannot be read).
long long keyMemory(int port, const std::string& key) {
    redisContext* c = redisConnect("127.0.0.1", port);
    long long used = -1;
    if (c && !c->err) {
        // SAMPLES 0 makes Redis measure every element of a nested value instead of estimating from
        // a few, which matters for a large sorted set. A missing key answers nil, not an integer,
        // and leaves -1.
        auto* r = static_cast<redisReply*>(redisCommand(c, "MEMORY USAGE %s SAMPLES 0", key.c_str()));
        if (r && r->type == REDIS_REPLY_INTEGER) used = r->integer;
        if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return used;
}

// Reads the whole sorted set straight from Redis, so the check does not rely on the server's own
// answers. A failed connection gives an empty map, and each accepted score then counts as lost.
std::map<std::string, std::int64_t> wholeBoard(int port) {
    std::map<std::string, std::int64_t> board;
    redisContext* c = redisConnect("127.0.0.1", port);
    if (c && !c->err) {
        // The reply is a flat array of member, score, member, score, hence the step of two and the
        // test that a score follows the member.
        auto* r = static_cast<redisReply*>(redisCommand(c, "ZREVRANGE qm:{board} 0 -1 WITHSCORES"));
        for (std::size_t i = 0; r && i + 1 < r->elements; i += 2)
            board[r->element[i]->str] = std::atoll(r->element[i + 1]->str);
        if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return board;
}

// Takes its own copy because it sorts. The index is p times the size, cut to a whole number: 10
// samples at 0.50 give index 5, the sixth smallest. The cap keeps p = 1 inside the vector, and no
// samples give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each client thread fills its own tally without a lock; the tallies are added up once the threads
// have been joined.
struct ClientTally {
    // Latencies in milliseconds; submissions holds only those answered with 200.
    std::vector<double> reads, submissions;
    // busy counts 503 answers, not submissions: one submission turned away three times adds three.
    long unanswered = 0, busy = 0, refused = 0;
    std::map<std::string, long> refusals;  // "status reason" → how many
    std::map<std::string, std::int64_t> accepted;  // player → best score the server accepted
};

// Sets up the recordings, Redis and the server in that order, giving up with a message if one is
// not available. Then it registers the players, runs the load, compares the board in Redis with
// what the clients were told, and reports the counters.
void BM_ScoreServerUnderLoad(benchmark::State& state) {
    testing_support::clearProxies();
    if (!testing_support::RedisProcess::available()) {
        state.SkipWithError("redis-server is not installed (scripts/setup installs it)");
        return;
    }
    testing_support::TempFolder dir;
    const auto runs = recordRuns(dir);
    if (runs.size() < 2) {
        state.SkipWithError("the game did not record its runs");
        return;
    }
    // Declared before the server and so destroyed after it, which keeps the RedisProcess object in
    // existence for as long as the server object.
    testing_support::RedisProcess redis;
    if (!redis.start()) {
        state.SkipWithError("redis-server did not start");
        return;
    }
    scoreserver::Options options;
    // Port 0 lets the system choose a free port; the number is asked for after bind.
    options.port = 0;
    options.redisPort = redis.port();
    options.workers = envNumber("QUILLMOOR_LOAD_WORKERS", 8);
    // Each client waits for an answer before it sends again, so at most 100 requests are open at
    // once, below these 128 threads.
    options.threads = kClients + 28;
    options.program = QUILLMOOR_BENCH_SCORE_SERVER;
    options.resources = QUILLMOOR_BENCH_RESOURCES;
    options.accessLog = false;
    options.registrationsPerMinute = kPlayers;  // every player registers from this one address
    scoreserver::ScoreServer server(options);
    if (server.bind() <= 0) {
        state.SkipWithError("cannot bind a loopback port");
        return;
    }
    // listen holds its thread until the server is stopped. The early returns all come before this
    // line, so none leaves a running thread behind.
    std::thread serving([&server] { server.listen(); });
    const int port = server.port();
    const int seconds = envNumber("QUILLMOOR_LOAD_SECONDS", 60);

    for (auto _ : state) {
        // Registration, 16 at a time.
        const long long emptyMemory = redisMemory(redis.port());
        // Sized in advance: each registrar writes only the elements whose index it drew, so the
        // vector needs no lock and must not grow meanwhile.
        std::vector<std::pair<std::string, std::string>> players(kPlayers);
        std::atomic<int> next{0}, registrationFailures{0};
        const auto registrationStart = Clock::now();
        std::vector<std::thread> registrars;
        for (int t = 0; t < 16; ++t)
            registrars.emplace_back([&] {
                httplib::Client client("127.0.0.1", port);
                // The shared counter hands out each index once, so a quick thread simply takes
                // more of them; a thread ends when it draws 10,000 or above.
                for (int i = next++; i < kPlayers; i = next++) {
                    auto res = client.Post("/players");
                    if (!res || res->status != 201) {
                        ++registrationFailures;
                        continue;
                    }
                    const auto body = json::parse(res->body);
                    players[static_cast<std::size_t>(i)] = {body["id"], body["token"]};
                }
            });
        for (auto& t : registrars) t.join();
        const double registrationSeconds = millisSince(registrationStart) / 1000;
        // Taken before any score is sent, so the rise since emptyMemory belongs to registration
        // alone.
        const long long registeredMemory = redisMemory(redis.port());

        // The load: each client owns every 100th player.
        std::vector<ClientTally> tallies(kClients);
        // Shared by all submitters, so no two submissions get the same number and the recordings
        // are used in turn.
        std::atomic<long> serial{0};
        const auto loadStart = Clock::now();
        // Looked at only between requests: one begun just before the deadline still runs to its
        // end.
        const auto deadline = loadStart + std::chrono::seconds(seconds);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                auto& tally = tallies[static_cast<std::size_t>(c)];
                httplib::Client client("127.0.0.1", port);
                // A submission is answered only after its replay, and 50 clients submit at once,
                // so the wait can be long. A timeout here would be counted as unanswered.
                client.set_read_timeout(300, 0);
                int mine = c;
                // Even clients submit and odd ones read, 50 of each.
                const bool submitter = c % 2 == 0;
                while (Clock::now() < deadline) {
                    const auto& [id, token] = players[static_cast<std::size_t>(mine)];
                    // Client 3 goes through players 3, 103, 203 up to 9,903 and then back to 3. id
                    // and token are already bound to the current player, so moving on here does
                    // not change them.
                    mine = (mine + kClients) % kPlayers;
                    if (!submitter) {
                        const auto start = Clock::now();
                        auto res = mine % 2 ? client.Get(("/players/" + id + "/rank").c_str())
                                            : client.Get("/leaderboard?top=100");
                        // A 404 counts as an answered read and its time is kept; no response or
                        // any other status counts as unanswered.
                        if (!res || (res->status != 200 && res->status != 404)) ++tally.unanswered;
                        else tally.reads.push_back(millisSince(start));
                        continue;
                    }
                    // A run of its own: the same play with a file of its own in the data folder.
                    const long n = serial++;
                    const Run& run = runs[static_cast<std::size_t>(n) % runs.size()];
                    // A copy, because the recordings are shared by all client threads and must
                    // stay as they are.
                    auto parsed = run.parsed;
                    // With six recordings, submissions 1 and 7 carry the same play; this entry,
                    // load/1.txt or load/7.txt, is what makes their bodies differ.
                    parsed.header.files.push_back({"load/" + std::to_string(n) + ".txt", std::to_string(n)});
                    const std::string body = platform::encodeRecording(parsed);
                    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
                    const std::string path = "/scores?score=" + std::to_string(run.score);
                    for (;;) {  // a busy server is tried again, as the game does
                        // Restarted on each attempt, so the latency covers the accepted request
                        // only, not earlier 503 answers or the pauses after them.
                        const auto start = Clock::now();
                        auto res = client.Post(path.c_str(), headers, body, "application/octet-stream");
                        if (!res) {
                            ++tally.unanswered;
                            break;
                        }
                        // The retry does not look at the deadline; it goes on until the server
                        // gives some other answer or none.
                        if (res->status == 503) {
                            ++tally.busy;
                            std::this_thread::sleep_for(std::chrono::milliseconds(200));
                            continue;
                        }
                        if (res->status == 200) {
                            tally.submissions.push_back(millisSince(start));
                            // A player's turn can come round again with another recording, so the
                            // best is kept: 12 and then 9 leaves 12. A first entry starts from 0.
                            tally.accepted[id] = std::max(tally.accepted[id], run.score);
                        } else {
                            ++tally.refused;
                            // Status and body together form the key, so equal refusals are counted
                            // as one line of the report.
                            ++tally.refusals[std::to_string(res->status) + " " + res->body];
                        }
                        break;
                    }
                }
            });
        for (auto& t : clients) t.join();
        // Measured after the last client has finished, so the rates divide by the time really
        // spent, including requests that ran past the deadline.
        const double loadSeconds = millisSince(loadStart) / 1000;

        ClientTally all;
        for (auto& t : tallies) {
            all.reads.insert(all.reads.end(), t.reads.begin(), t.reads.end());
            all.submissions.insert(all.submissions.end(), t.submissions.begin(), t.submissions.end());
            all.unanswered += t.unanswered;
            all.busy += t.busy;
            all.refused += t.refused;
            for (const auto& [why, n] : t.refusals) all.refusals[why] += n;
            for (const auto& [id, score] : t.accepted) all.accepted[id] = std::max(all.accepted[id], score);
        }
        for (const auto& [why, n] : all.refusals) std::fprintf(stderr, "refused %ld times: %s\n", n, why.c_str());
        const auto board = wholeBoard(redis.port());
        long lost = 0, extra = 0;
        // The comparison is exact: accepted {a: 5, b: 7} against a board of {a: 5, b: 6, c: 1}
        // gives one lost score, b, and one extra, c. A board score higher than the accepted one
        // also counts as lost.
        for (const auto& [id, score] : all.accepted) {
            const auto it = board.find(id);
            lost += it == board.end() || it->second != score;
        }
        for (const auto& [id, score] : board) extra += !all.accepted.count(id);
        const long long scoredMemory = redisMemory(redis.port());
        const long long boardBytes = keyMemory(redis.port(), "qm:{board}");
        const long long runsBytes = keyMemory(redis.port(), "qm:{board}:runs");
        // The first player's hash serves as the sample for player_hash_bytes.
        const long long playerBytes = keyMemory(redis.port(), "qm:player:" + players.front().first);

        // Counts every attempt; registration_failures tells how many of them did not succeed.
        state.counters["registrations_per_s"] = kPlayers / registrationSeconds;
        state.counters["registration_failures"] = registrationFailures.load();
        state.counters["reads_per_s"] = static_cast<double>(all.reads.size()) / loadSeconds;
        state.counters["read_p50_ms"] = percentile(all.reads, 0.50);
        state.counters["read_p99_ms"] = percentile(all.reads, 0.99);
        // Only submissions answered with 200 count here; refused and busy ones have counters of
        // their own.
        state.counters["verified_per_s"] = static_cast<double>(all.submissions.size()) / loadSeconds;
        state.counters["verified_total"] = static_cast<double>(all.submissions.size());
        state.counters["verified_p50_ms"] = percentile(all.submissions, 0.50);
        state.counters["verified_p99_ms"] = percentile(all.submissions, 0.99);
        state.counters["busy_503_retried"] = static_cast<double>(all.busy);
        state.counters["refused"] = static_cast<double>(all.refused);
        state.counters["unanswered"] = static_cast<double>(all.unanswered);
        state.counters["lost_scores"] = static_cast<double>(lost);
        state.counters["extra_scores"] = static_cast<double>(extra);
        state.counters["players_scored"] = static_cast<double>(board.size());
        // Memory: all of Redis per registered player, and key by key.
        state.counters["redis_bytes_per_registration"] = static_cast<double>(registeredMemory - emptyMemory) / kPlayers;
        // Uses the same baseline as the figure above, so it includes the registration share; the
        // difference between the two is what the load added.
        state.counters["redis_bytes_after_load_per_player"] = static_cast<double>(scoredMemory - emptyMemory) / kPlayers;
        state.counters["player_hash_bytes"] = static_cast<double>(playerBytes);
        // An empty board or a load without accepted submissions leaves its counter out instead of
        // dividing by zero.
        if (!board.empty()) state.counters["board_bytes_per_entry"] = static_cast<double>(boardBytes) / static_cast<double>(board.size());
        if (!all.submissions.empty())
            state.counters["run_digest_bytes_each"] = static_cast<double>(runsBytes) / static_cast<double>(all.submissions.size());
    }
    // stop has to come before join, or join would wait for a listen that does not return;
    // destroying the thread unjoined would end the program.
    server.stop();
    serving.join();
}

}  // namespace

// One iteration only: a second would find the first one's scores still on the board and count them
// as extra. Real time is used because the work is done in other threads and processes.
BENCHMARK(BM_ScoreServerUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
