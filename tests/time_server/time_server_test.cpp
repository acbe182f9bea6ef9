// The time endpoint: its clock (own epoch, 32 bits, never backwards), the server in-process under
// 8 client threads, and the real program on a free loopback port, asked by the game's own HTTP
// client and by the game itself, stopped by SIGINT or SIGTERM.
#include "time_server.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "flow/canvas_pop_up_script.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "rewards/gift_script.h"
#include "rewards/time_manager.h"
#include "rewards/time_reply.h"
#include "state/variables.h"
#include "support/game_fixture.h"
#include "support/loopback.h"

namespace {

using timeserver::Clock;
using timeserver::kEpochUnixSeconds;

TEST(TimeServerClock, CountsFromItsOwnEpochAndNeverGoesBackwards) {
    std::int64_t unix = kEpochUnixSeconds + 1000;
    // The clock reads `unix` by reference, so the test moves its source between calls. After the
    // set-back it repeats 1005, the highest value given so far; the source then comes to 1000 + 5
    // + 1 and the count goes on at 1006.
    Clock clock([&unix] { return unix; });
    EXPECT_EQ(clock.now(), 1000);
    unix += 5;
    EXPECT_EQ(clock.now(), 1005);
    unix -= 3600;  // the machine's clock is set back an hour
    EXPECT_EQ(clock.now(), 1005);
    unix += 3600 + 1;
    EXPECT_EQ(clock.now(), 1006);
}

TEST(TimeServerClock, TodaysTimeFitsIn32BitsAndTimesBeyondItsRangeGiveNone) {
    Clock machine;
    const auto now = machine.now();
    ASSERT_TRUE(now.has_value());
    EXPECT_GT(*now, 0);
    // In 2038 Unix seconds leave 32 bits; these do not.
    Clock in2040([] { return std::int64_t{2208988800}; });
    EXPECT_EQ(in2040.now(), 2208988800 - kEpochUnixSeconds);
    // The two ends of the range: ten seconds before the epoch would be negative, and one past the
    // 32-bit maximum would overflow. Each gives no value instead of a wrapped one.
    Clock before([] { return kEpochUnixSeconds - 10; });
    EXPECT_FALSE(before.now().has_value());
    Clock after([] { return kEpochUnixSeconds + std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1; });
    EXPECT_FALSE(after.now().has_value());
}

// Runs the server inside the test process. bind() settles the port first, then listen() blocks on
// a thread of its own while the test talks to it over real sockets.
class InProcessServer : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::clearProxies();
        timeserver::Options options;
        // Port 0 asks the system for a free port; bind() returns the one it got.
        options.port = 0;
        options.accessLog = false;
        server = std::make_unique<timeserver::TimeServer>(options);
        port = server->bind();
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen(); });
        // Gives listen() about a second (500 waits of 2 ms) to come up, so that a server that
        // never starts fails here and not in a test's body.
        for (int i = 0; i < 500 && !server->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server->running());
    }
    void TearDown() override {
        // stop() comes before the join because listen() has to return for the thread to end. The
        // joinable check covers a SetUp that failed before the thread was started.
        server->stop();
        if (thread.joinable()) thread.join();
    }
    std::unique_ptr<timeserver::TimeServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(InProcessServer, AThousandRequestsFromEightThreadsAreAllAnsweredWithRisingWholeSeconds) {
    constexpr int kThreads = 8, kEach = 125;
    std::atomic<int> answered{0}, wrong{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t) {
        clients.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Kept per client, so rising time is checked within one client's replies and not
            // across threads. The two counters are shared and therefore atomic.
            int last = 0;
            for (int i = 0; i < kEach; ++i) {
                // Odd threads ask for the full path and even ones for the root, so both routes are
                // under load together.
                auto res = client.Get(t % 2 ? "/get-time.php" : "/");
                if (!res || res->status != 200) {
                    ++wrong;
                    continue;
                }
                const auto seconds = rewards::parseTimeReply(res->body);
                // Equal seconds are fine, since many requests fall within one second. An
                // unreadable or smaller time counts as wrong but still as answered, while a failed
                // request counts only as wrong.
                if (!seconds || *seconds < last) ++wrong;
                else last = *seconds;
                ++answered;
            }
        });
    }
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered.load(), kThreads * kEach);
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(InProcessServer, OtherPathsAndMethodsAreRefused) {
    httplib::Client client("127.0.0.1", port);
    auto other = client.Get("/get-time.php/../etc");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    auto post = client.Post("/get-time.php", "x", "text/plain");
    ASSERT_TRUE(post);
    // Asks only that the POST does not succeed and leaves the exact status open.
    EXPECT_NE(post->status, 200);
    auto time = client.Get("/get-time.php");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(time->get_header_value("Cache-Control"), "no-store");
}

TEST(TimeServerAccessLog, KeepsOnlyPrintableCharactersOfWhatTheClientSent) {
    const std::string line = timeserver::accessLogLine("127.0.0.1", "GET", "/a\nfake line\x1b[2J", 404, "x");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    // The newline and the escape byte each become '?', so one request stays one log line; the
    // printable "[2J" after the escape is kept.
    EXPECT_NE(line.find("\"GET /a?fake line?[2J\" 404"), std::string::npos) << line;
}

// ---- the program ----

// The server program started with `args`, its standard output read through a pipe.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            // Errors share the pipe with normal output, so the tests read option complaints and
            // log lines the same way.
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(QUILLMOOR_TIME_SERVER)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv failed. _exit ends the forked copy without running the test
            // program's exit handlers or flushing its buffers.
            _exit(127);
        }
        // The parent drops its own copy of the write end; with it open, reads would never come to
        // end of file after the child exits.
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }
    ~ServerProcess() {
        // A failed assertion can leave a test with the child still running, so it is killed here.
        // `waited_` keeps a pid that was already reaped, and may belong to another process by now,
        // from being signalled.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) fclose(output_);
    }

    std::string readLine() {
        char buffer[512];
        // Blocks until a line arrives. End of file gives an empty string, just as an empty line
        // does; readRest() tells the two apart with feof.
        if (!output_ || !fgets(buffer, sizeof buffer, output_)) return {};
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    std::string readRest() {
        std::string all;
        // Runs until the child's end of the pipe is closed, so call it only when the program is
        // about to exit or already has.
        for (std::string line = readLine(); !line.empty() || !feof(output_); line = readLine()) all += line + "\n";
        return all;
    }
    // The port named by the first line, "... listening on http://ADDRESS:PORT/get-time.php".
    int port() {
        first_ = readLine();
        // The last colon is the one before the port, and atoi stops at the slash:
        // ":8123/get-time.php" gives 8123. Without a colon, as when the program printed nothing,
        // the result is -1.
        const auto colon = first_.rfind(':');
        return colon == std::string::npos ? -1 : std::atoi(first_.c_str() + colon + 1);
    }
    const std::string& firstLine() const { return first_; }
    int signalAndWait(int signal) {
        kill(pid_, signal);
        return exitCode();
    }
    int exitCode() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        // Death by a signal gives 128 plus its number, as in a shell: an unhandled SIGTERM reads
        // as 143 and cannot pass for a normal exit with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool waited_ = false;
    std::string first_;
};

// The game's HTTP client, polled as a routine would poll it.
std::shared_ptr<platform::HttpRequest> getAndWait(const std::string& url) {
    auto request = platform::Http::get(url);
    // Waits up to about 10 s; after that the request is handed back unfinished.
    for (int i = 0; i < 5000 && !request->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return request;
}

// The parameter is the signal that stops the server.
class TimeServerProgram : public ::testing::TestWithParam<int> {};

TEST_P(TimeServerProgram, AnswersTheGamesClientLogsEachRequestAndStopsCleanlyOnTheSignal) {
    testing_support::clearProxies();
    platform::Http::setStandIn({});
    ServerProcess server({"--port", "0"});
    const int port = server.port();
    ASSERT_GT(port, 0) << server.firstLine();
    EXPECT_NE(server.firstLine().find("http://127.0.0.1:"), std::string::npos) << "loopback unless told";
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    int last = 0;
    for (const char* path : {"/get-time.php", "/", "/get-time.php"}) {
        const auto reply = getAndWait(base + path);
        ASSERT_TRUE(reply->ok()) << reply->reason();
        const auto seconds = rewards::parseTimeReply(reply->body());
        ASSERT_TRUE(seconds.has_value()) << reply->body();
        EXPECT_GE(*seconds, last);
        last = *seconds;
    }
    EXPECT_EQ(getAndWait(base + "/elsewhere")->error(), platform::HttpError::Status);
    // Four requests were made, so four lines are due; reading a fifth would block while the server
    // runs. The checks search the joined text, so the order of the lines does not matter.
    const std::string log = server.readLine() + "\n" + server.readLine() + "\n" + server.readLine() + "\n" + server.readLine();
    // `last` comes from the third request, again for /get-time.php, and the log line repeats the
    // seconds that were sent.
    EXPECT_NE(log.find("\"GET /get-time.php\" 200 " + std::to_string(last)), std::string::npos) << log;
    EXPECT_NE(log.find("\"GET /\" 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("\"GET /elsewhere\" 404"), std::string::npos) << log;
    // An exit code of 0 means the program caught the signal and ended by itself.
    EXPECT_EQ(server.signalAndWait(GetParam()), 0);
    EXPECT_NE(server.readRest().find("stopped"), std::string::npos);
    EXPECT_EQ(getAndWait(base + "/get-time.php")->error(), platform::HttpError::NoConnection) << "the port was let go";
}

INSTANTIATE_TEST_SUITE_P(Signals, TimeServerProgram, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

TEST(TimeServerOptions, HelpAndBadOptions) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // 70000 is above 65535, the highest port there is. Each of these runs has to end on its own,
    // as readRest() waits for the end of the output.
    for (const Case& c : {Case{{"--help"}, 0, "usage: quillmoor-time-server"},
                          Case{{"--port", "http"}, 2, "bad port"}, Case{{"--port", "70000"}, 2, "bad port"},
                          Case{{"--port"}, 2, "needs a value"}, Case{{"--verbose"}, 2, "unknown option"}}) {
        ServerProcess run(c.args);
        // Output is drained before the wait, so the child can't get stuck writing to a full pipe.
        const std::string out = run.readRest();
        EXPECT_EQ(run.exitCode(), c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// The game itself, asking the real program: the gift is offered and paid.
class GameWithTimeServer : public testing_support::GameFixture {
protected:
    void SetUp() override {
        testing_support::clearProxies();
        platform::Settings::resetToDefaults();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Takes the test's endpoint out again, so that later tests don't ask a server that is
        // gone.
        platform::Settings::resetToDefaults();
    }
    void stepAwhile(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            step();
            // Replies come in real time and not in frames, so each frame is given 2 ms; the limit
            // of 2000 frames allows at least 4 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(GameWithTimeServer, OffersAndPaysTheGift) {
    ServerProcess server({"--port", "0"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    // Set before the scene loads, so the scene's scripts find this server's address from their
    // first frame.
    platform::Settings::set("timeEndpoint", "http://127.0.0.1:" + std::to_string(port) + "/get-time.php");
    platform::Http::setStandIn({});
    loadScene("GameScene");
    Variables::instance->GDPRconsent = true;
    if (CanvasPopUpScript::instance && CanvasPopUpScript::instance->popUp)
        CanvasPopUpScript::instance->popUp->setActive(false);
    auto* gift = engine.findObjectOfType<GiftScript>();
    ASSERT_NE(gift, nullptr);
    stepAwhile([gift] { return gift->buttonClikable; });
    ASSERT_TRUE(gift->buttonClikable);
    const int serverTime = gift->currentTime;
    EXPECT_GT(serverTime, 0);
    const int before = Variables::instance->coins;
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonGift"));
    // The click is only queued here; frames have to run before the coins change.
    stepAwhile([before] { return Variables::instance->coins != before; });
    EXPECT_EQ(Variables::instance->coins, before + 50);
    // At least, not exactly: the server's time may have moved on between the reply read above and
    // the payment.
    EXPECT_GE(Variables::instance->giftTime, serverTime + GiftScript::kWaitSeconds);
    EXPECT_EQ(server.signalAndWait(SIGTERM), 0);
}

}  // namespace
