// The score server against a real redis-server of its own: players register, real recordings of
// the game are replayed before their scores count, forged and repeated runs change nothing, bad
// tokens and limits are refused with reasons, and Redis going away and coming back is survived.
#include "score_server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/online/player_file.h"
#include "platform/recording.h"

namespace {

using namespace score_server_testing;

// These tests send HTTP requests to an in-process score server and check the status, the reason
// and what the leaderboard shows afterwards. The suite first records two runs by starting the game
// itself and orders them, so that low_ scores less than high_. Each test then starts its own
// server through ServerFixture, registers a player, passes the token to submit and reads the
// outcome from board() or the rank route. The fixture holds the clock at one minute, so within a
// test the per-minute counts only grow.
struct RecordedRun {
    std::string recording;
    std::int64_t score = 0;
};

// A headless autoplayed run of the game, recorded, with the best score its trace shows.
// The status of a registration sent from the loopback address `from` (127.0.0.2 is another
// client to the server), or 0 when it got no answer.
int registerFrom(const char* from, int port, const std::string& extraHeaders = "") {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return 0;
    // Zeroed structures leave the local port at 0, so the kernel picks a free one.
    sockaddr_in local{}, server{};
    local.sin_family = server.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    int status = 0;
    // The bind has to come before the connect: it fixes the source address, which is what the
    // server tells clients apart by.
    if (bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
        // Extra headers are spliced in between complete lines, so each one must bring its own
        // "\r\n".
        const std::string request = "POST /players HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n" +
                                    extraHeaders + "Connection: close\r\n\r\n";
        // At most 63 of the 64 zeroed bytes are filled, so the text stays terminated for atoi.
        // MSG_WAITALL keeps a status line that arrives in pieces from being read too early.
        // "HTTP/1.1 201" is 12 characters with the code at index 9, so more than 12 received bytes
        // means that the code is complete.
        char reply[64] = {};
        if (send(sock, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size()) &&
            recv(sock, reply, sizeof reply - 1, MSG_WAITALL) > 12)
            status = std::atoi(reply + 9);  // "HTTP/1.1 201 ..."
    }
    // Reached after a failed bind, connect or send too, with the status still 0.
    close(sock);
    return status;
}

// Plays the game in a child process, waits for it to end, then reads back the files it wrote. The
// seed is part of every file name, so several runs can share one folder, and each run has a data
// directory to itself. A failed run is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
RecordedRun recordRun(const TempFolder& dir, int seed, long frames) {
    const std::string name = "run" + std::to_string(seed);
    const std::string cmd = testing_support::binaryPath() + " --headless --autoplay --seed " + std::to_string(seed) +
                            " --frames " + std::to_string(frames) + " --trace " + dir.file(name + ".jsonl") +
                            " --data-dir " + dir.file(name + "-data") + " --record " + dir.file(name + ".qrec");
    std::string output;
    EXPECT_EQ(testing_support::runCommand(cmd, &output), 0) << output;
    RecordedRun run;
    run.recording = readText(dir.file(name + ".qrec"));
    // The score is the highest one among the "basket" events. A run without any keeps 0, which
    // SetUp rejects.
    for (const auto& e : testing_support::only(testing_support::readTrace(dir.file(name + ".jsonl")), "basket"))
        run.score = std::max(run.score, e["score"].get<std::int64_t>());
    return run;
}

// Adds the two recorded runs to the server fixture. They are static because making them means
// playing the game twice; tests treat them as read-only and work on copies.
class ScoreServerTest : public ServerFixture {
protected:
    // Without Redis nothing is recorded and the three pointers stay null, which is why SetUp must
    // not touch them in a skipped test.
    static void SetUpTestSuite() {
        if (!RedisProcess::available()) return;
        runs_ = new TempFolder;
        low_ = new RecordedRun(recordRun(*runs_, 3, 1500));
        high_ = new RecordedRun(recordRun(*runs_, 5, 3000));
        // Only the pointers trade places. Equal scores pass through here and are caught in SetUp.
        if (low_->score > high_->score) std::swap(low_, high_);
    }
    // Deleting null does nothing, so this also holds when no run was recorded.
    static void TearDownTestSuite() {
        delete low_;
        delete high_;
        delete runs_;
    }
    void SetUp() override {
        ServerFixture::SetUp();
        // GTEST_SKIP in the base class returns only from the base's SetUp, so the skip has to be
        // checked again before low_ is dereferenced.
        if (IsSkipped()) return;
        ASSERT_GT(low_->score, 0) << "the short run scored nothing";
        // The ranking tests need a strict order; with equal scores neither run would clearly lead.
        ASSERT_GT(high_->score, low_->score) << "the two runs scored the same";
    }

    // Returns the player's id and then the token that submit sends. Both are empty when the server
    // gave no answer.
    std::pair<std::string, std::string> registerPlayer() {
        auto res = client->Post("/players");
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 201) << res->body;
        const auto body = json::parse(res->body);
        return {body["id"], body["token"]};
    }
    // The claim travels in the query and the recording in the body, so a test can claim a score
    // other than the one the recording leads to. The result is empty if no answer came.
    httplib::Result submit(const std::string& token, const std::string& recording, std::int64_t claim) {
        httplib::Headers headers = {{"Authorization", "Bearer " + token}};
        return client->Post(("/scores?score=" + std::to_string(claim)).c_str(), headers, recording,
                            "application/octet-stream");
    }
    // The short run's recording with its header changed by `edit`.
    static std::string edited(const std::function<void(platform::RecordingHeader&)>& edit) {
        // The stored bytes are parsed afresh on each call, so an edit never reaches low_ itself.
        auto parsed = platform::readRecording(low_->recording);
        edit(parsed.header);
        return platform::encodeRecording(parsed);
    }

    static TempFolder* runs_;
    static RecordedRun* low_;
    static RecordedRun* high_;
};

TempFolder* ScoreServerTest::runs_ = nullptr;
RecordedRun* ScoreServerTest::low_ = nullptr;
RecordedRun* ScoreServerTest::high_ = nullptr;

TEST_F(ScoreServerTest, AReplayedRunCountsAndASecondPlayerAboveItLeadsTheBoard) {
    const auto [first, firstToken] = registerPlayer();
    auto res = submit(firstToken, low_->recording, low_->score);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body)["rank"], 1);

    auto rank = client->Get(("/players/" + first + "/rank").c_str());
    ASSERT_TRUE(rank && rank->status == 200);
    EXPECT_EQ(json::parse(rank->body)["rank"], 1);
    EXPECT_EQ(json::parse(rank->body)["score"], low_->score);

    const auto [second, secondToken] = registerPlayer();
    res = submit(secondToken, high_->recording, high_->score);
    ASSERT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    const json rows = board();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["player"], second);
    EXPECT_EQ(rows[0]["score"], high_->score);
    EXPECT_EQ(rows[1]["player"], first);
    // Asked again after the second submission: the same player, first a moment ago, must now be
    // second without having sent anything.
    rank = client->Get(("/players/" + first + "/rank").c_str());
    const json mine = json::parse(rank->body);
    EXPECT_EQ(mine["rank"], 2);
    ASSERT_EQ(mine["around"].size(), 2u);  // the rows around the player's own
    EXPECT_EQ(mine["around"][0]["player"], second);
}

// The refused submissions come before the accepted one on purpose. The 200 that follows shows that
// a refused claim does not use up the recording.
TEST_F(ScoreServerTest, ForgedAndRepeatedRunsChangeNothing) {
    const auto [id, token] = registerPlayer();
    // The true run, claiming more than it scored.
    auto res = submit(token, low_->recording, low_->score + 50);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    // The reason has to name the score the replay reached, not the claimed one, which is 50
    // higher.
    EXPECT_NE(reason(res).find("the replay scores " + std::to_string(low_->score)), std::string::npos) << res->body;
    // A recording edited to have been played on another seed: its frames no longer lead to its score.
    res = submit(token, edited([](platform::RecordingHeader& h) { h.seed += 1; }), low_->score);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_NE(reason(res).find("does not reproduce"), std::string::npos) << res->body;
    EXPECT_TRUE(board().empty());

    ASSERT_EQ(submit(token, low_->recording, low_->score)->status, 200);
    res = submit(token, low_->recording, low_->score);  // the same run again
    EXPECT_EQ(res->status, 409);
    // A lower run after a higher one leaves the best alone.
    ASSERT_EQ(submit(token, high_->recording, high_->score)->status, 200);
    const auto [other, otherToken] = registerPlayer();
    (void)other;
    // This player has submitted nothing before, so the 409 shows that a recording counts once
    // across all players, not once per player.
    EXPECT_EQ(submit(otherToken, high_->recording, high_->score)->status, 409) << "someone else's run";
    const json rows = board();
    // Two runs were accepted, but the board keeps one row per player, with the best score.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["score"], high_->score);
}

TEST_F(ScoreServerTest, BadRequestsAreRefusedWithAReason) {
    const auto [id, token] = registerPlayer();
    // The type comes last and has a default, so a case can leave it out unless it tests the
    // content type.
    struct Case {
        std::string what, authorization, body, claim;
        int status;
        std::string reason;
        std::string type = "application/octet-stream";
    };
    // Built like a real token, from the player's id, a dot and 64 characters, so the refusal is
    // about the secret and not about the form or an unknown id.
    const std::string wrongSecret = id + "." + std::string(64, 'a');
    // Seven cases carry the real token, which stays below the ten submissions allowed in the
    // fixture's single minute. Past ten, a case would get 429 instead of its own status. The
    // oversized body is 2 * 1024 * 1024 + 1 = 2097153 bytes, one more than 2 MiB.
    const std::vector<Case> cases = {
        {"no token", "", "x", "1", 401, "Bearer"},
        {"not a token", "Bearer nonsense", "x", "1", 401, "Bearer"},
        {"unknown player", "Bearer 0123456789abcdef." + std::string(64, 'b'), "x", "1", 401, "unknown player"},
        {"wrong token", "Bearer " + wrongSecret, "x", "1", 401, "wrong token"},
        {"no claim", "Bearer " + token, "x", "", 400, "claimed score"},
        {"not a recording", "Bearer " + token, "not a recording at all", "5", 422, "not a recording"},
        {"over the limit", "Bearer " + token, std::string(2 * 1024 * 1024 + 1, 'q'), "5", 413, "larger than"},
        {"a development run", "Bearer " + token,
         edited([](platform::RecordingHeader& h) { h.settings.emplace_back("development", "true"); }),
         std::to_string(low_->score), 422, "development setting development"},
        {"another player's run", "Bearer " + token,
         edited([](platform::RecordingHeader& h) {
             // The recording then carries a player file with an id other than the submitter's.
             h.files.push_back({platform::kOnlinePlayerFile, platform::formatOnlinePlayer({"00000000deadbeef", ""})});
         }),
         std::to_string(low_->score), 422, "another player"},
        {"a recording sent as a form", "Bearer " + token, low_->recording, std::to_string(low_->score), 415,
         "application/octet-stream", "application/x-www-form-urlencoded"},
        {"another build's run", "Bearer " + token,
         edited([](platform::RecordingHeader& h) { h.gameVersion = "0.0.9"; }), std::to_string(low_->score), 422,
         "recorded by quillmoor 0.0.9"},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        // An empty authorization leaves the header out altogether, and an empty claim does the
        // same to the query parameter.
        if (!c.authorization.empty()) headers.emplace("Authorization", c.authorization);
        const std::string path = c.claim.empty() ? "/scores" : "/scores?score=" + c.claim;
        auto res = client->Post(path.c_str(), headers, c.body, c.type.c_str());
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_NE(reason(res).find(c.reason), std::string::npos) << c.what << ": " << res->body;
    }
    EXPECT_EQ(client->Get("/leaderboard?top=101")->status, 400);
    // The id has the right form but was never registered.
    EXPECT_EQ(client->Get("/players/0123456789abcdef/rank")->status, 404);
    EXPECT_TRUE(board().empty());
}

TEST_F(ScoreServerTest, MoreThanTenSubmissionsAMinuteAreTurnedAway) {
    const auto [id, token] = registerPlayer();
    // The body is no recording and there is no claim, so the first ten are refused as well, with
    // another status. Refused submissions still use up the allowance.
    httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    int limited = 0;
    for (int i = 0; i < 12; ++i)
        limited += client->Post("/scores", headers, "x", "application/octet-stream")->status == 429;
    EXPECT_EQ(limited, 2);  // the eleventh and the twelfth
    auto res = client->Post("/scores", headers, "x", "application/octet-stream");
    EXPECT_EQ(res->status, 429);
    EXPECT_NE(reason(res).find("more than 10"), std::string::npos);
}

TEST_F(ScoreServerTest, MoreThanTenRegistrationsAMinuteFromOneAddressAreTurnedAway) {
    int limited = 0;
    for (int i = 0; i < 12; ++i) limited += client->Post("/players")->status == 429;
    EXPECT_EQ(limited, 2);  // the eleventh and the twelfth
    auto res = client->Post("/players");
    EXPECT_EQ(res->status, 429);
    EXPECT_NE(reason(res).find("more than 10 registrations"), std::string::npos) << res->body;
    EXPECT_EQ(res->get_header_value("Retry-After"), "60");
    // A forwarded-for header names no other client: the connection's address counts.
    EXPECT_EQ(registerFrom("127.0.0.1", server->port(), "X-Forwarded-For: 203.0.113.9\r\n"), 429);
    // Another address has its own count.
    EXPECT_EQ(registerFrom("127.0.0.2", server->port()), 201);
    // Registering alone puts nobody on the board.
    EXPECT_TRUE(board().empty());
}

TEST_F(ScoreServerTest, RedisDownAnswers503AndTheServerRecoversWhenItReturns) {
    const auto [id, token] = registerPlayer();
    ASSERT_EQ(submit(token, low_->recording, low_->score)->status, 200);
    // Only Redis stops; the server keeps running and has to answer for itself.
    redis.stop();
    EXPECT_EQ(client->Get("/leaderboard")->status, 503);
    EXPECT_EQ(client->Post("/players")->status, 503);
    auto res = submit(token, high_->recording, high_->score);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_NE(reason(res).find("unavailable"), std::string::npos);

    // The server was told its Redis port once, in SetUp, so Redis has to come back on that same
    // port.
    ASSERT_TRUE(redis.start());
    // The 503 must not have marked this recording as used, or the answer would be 409. The token
    // dates from before the stop, so the player must have outlived it too.
    ASSERT_EQ(submit(token, high_->recording, high_->score)->status, 200) << "the kept score sent again";
    const json rows = board();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["player"], id);
    EXPECT_EQ(rows[0]["score"], high_->score);
}

}  // namespace
