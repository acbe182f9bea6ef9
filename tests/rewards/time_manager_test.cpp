// The time source: a second copy removes itself, the driver's `time` command reaches it, and bad
// replies through the game's real HTTP client against a server on 127.0.0.1 give no time, no
// payout and the "INTERNET" pop-up, with the stored gift time kept and the frames running on.
#include "rewards/time_manager.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/http.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "rewards/gift_fixture.h"
#include "rewards/time_reply.h"
#include "support/loopback.h"
#include "support/loopback_server.h"

namespace {

using testing_support::Gate;
using testing_support::GiftFixture;

struct ReplyCase {
    const char* text;
    std::optional<int> seconds;
};

class TimeReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TimeReplyTest, ReadsOnlyAWholeDecimalNumberOfSecondsIn32Bits) {
    EXPECT_EQ(rewards::parseTimeReply(GetParam().text), GetParam().seconds) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TimeReplyTest,
    ::testing::Values(ReplyCase{"157766400", 157766400}, ReplyCase{"157766400\n", 157766400},
                      ReplyCase{" 42\r\n", 42}, ReplyCase{"2147483647", 2147483647}, ReplyCase{"0", 0},
                      ReplyCase{"", std::nullopt}, ReplyCase{"   ", std::nullopt}, ReplyCase{"12abc", std::nullopt},
                      ReplyCase{"-5", std::nullopt}, ReplyCase{"+5", std::nullopt},
                      ReplyCase{"2147483648", std::nullopt}, ReplyCase{"99999999999", std::nullopt},
                      ReplyCase{"1.5", std::nullopt}, ReplyCase{"1e9", std::nullopt}, ReplyCase{"12 34", std::nullopt},
                      ReplyCase{"0x10", std::nullopt}, ReplyCase{"١٢", std::nullopt}));

class TimeManagerTest : public GiftFixture {};

TEST_F(TimeManagerTest, OneSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    openGameScene();
    TimeManager* first = TimeManager::instance;
    ASSERT_NE(first, nullptr);
    loadScene("GameScene");
    step(2);
    EXPECT_EQ(TimeManager::instance, first);
    int managers = 0;
    for (auto* root : engine.roots())
        if (root->name() == "TimeManager") ++managers;
    EXPECT_EQ(managers, 1) << "the copy of the reloaded scene went";
}

TEST_F(TimeManagerTest, TheDriversTimeCommandAnswersItsRequestsAndCountsOnWithRealTime) {
    openGameScene();
    EXPECT_EQ(TimeManager::instance->currentTime, kServerTime);
    EXPECT_EQ(TimeManager::instance->timeData, std::to_string(kServerTime));
    EXPECT_EQ(TimeManager::instance->url, platform::Settings::get("timeEndpoint"));
    step(120);
    engine.sendApplicationPause(false);  // the gift asks again
    step(2);
    EXPECT_EQ(TimeManager::instance->currentTime, kServerTime + 2);
    serverSays(std::nullopt);
    engine.sendApplicationPause(false);
    step(2);
    EXPECT_EQ(TimeManager::instance->currentTime, 0);
    const auto events = platform::Trace::recorded("time");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ok"], false);
    EXPECT_EQ(events.back()["value"], 0);
}

// ---- through the real HTTP client ----

// A port where nothing listens: bound then closed.
int closedPort() { return testing_support::freePort(); }

class LoopbackTimeTest : public GiftFixture {
protected:
    static constexpr int kStoredGiftTime = 123456;

    void SetUp() override {
        GiftFixture::SetUp();
        testing_support::clearProxies();
        platform::Http::setStandIn({});  // the real client, to the real socket
        platform::Http::setTimeout(0.5);
        const auto reply = [this](const std::string& path, std::string body, int status = 200) {
            server.Get(path, [body, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "text/plain");
            });
        };
        reply("/ok", "200000000\n");
        reply("/empty", "");
        reply("/spaces", "     ");
        reply("/12abc", "12abc");
        reply("/minus", "-5");
        reply("/huge", "99999999999");
        reply("/fraction", "1.5");
        reply("/megabyte", std::string(1 << 20, '7'));
        reply("/error", "200000000", 500);
        server.Get("/late", [this](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content("200000000", "text/plain");
        });
        port = testing_support::serveOnLoopback(server, serverThread);
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        gate.open();
        GiftFixture::TearDown();
        testing_support::stopServing(server, serverThread);
        platform::Http::setTimeout(platform::Http::kDefaultTimeoutSeconds);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Steps frames, with a little real time for the workers, until `count` time replies came in.
    // Returns the frames stepped.
    int stepUntilReplies(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        int frames = 0;
        while (platform::Trace::recorded("time").size() < count && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            step();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    // The game scene asking `address`, with a gift stored for later; every request answered.
    void openAsking(const std::string& address) {
        platform::Settings::set("timeEndpoint", address);
        loadScene("GameScene");
        Variables::instance->GDPRconsent = true;
        closePopUp();
        Variables::instance->giftTime = kStoredGiftTime;
        engine.sendApplicationPause(false);  // the gift starts again from the stored time
        framesWhileAsking = stepUntilReplies(3);
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    Gate gate;
    int framesWhileAsking = 0;
    double longestFrame = 0;  // seconds
};

TEST_F(LoopbackTimeTest, AGoodReplyOffersTheGift) {
    openAsking(url("/ok"));
    EXPECT_EQ(TimeManager::instance->currentTime, 200000000);
    ASSERT_TRUE(stepUntilLabel("READY", 5));
    const int before = coins();
    pressGift();
    for (int i = 0; i < 200 && coins() == before; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(Variables::instance->giftTime, 200000000 + GiftScript::kWaitSeconds);
}

struct BadReply {
    const char* name;
    const char* path;  // empty: a port where nothing listens
};

class BadReplyTest : public LoopbackTimeTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, GivesNoTimeNoPayoutAndInternetOnTapKeepingTheStoredGiftTime) {
    const std::string path = GetParam().path;
    openAsking(path.empty() ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/get-time.php" : url(path));
    ASSERT_GE(platform::Trace::recorded("time").size(), 3u) << "every request came back";
    for (const auto& e : platform::Trace::recorded("time")) EXPECT_EQ(e["ok"], false);
    EXPECT_EQ(TimeManager::instance->currentTime, 0);
    EXPECT_EQ(gift().currentTime, 0);
    EXPECT_EQ(label(), "");
    EXPECT_FALSE(gift().buttonClikable);

    const int before = coins();
    pressGift();
    EXPECT_TRUE(popUpShows("INTERNET"));
    stepUntilReplies(4);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(label(), "");
    EXPECT_EQ(Variables::instance->giftTime, kStoredGiftTime);
}

INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest,
                         ::testing::Values(BadReply{"Empty", "/empty"}, BadReply{"Spaces", "/spaces"},
                                           BadReply{"TrailingLetters", "/12abc"}, BadReply{"Negative", "/minus"},
                                           BadReply{"Beyond32Bits", "/huge"}, BadReply{"Fraction", "/fraction"},
                                           BadReply{"OneMegabyte", "/megabyte"}, BadReply{"AfterTheTimeout", "/late"},
                                           BadReply{"Refused", ""}, BadReply{"Status500", "/error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the server holds its reply the frames go on, one after another.
TEST_F(LoopbackTimeTest, FramesKeepRunningWhileARequestHangs) {
    platform::Http::setTimeout(2);
    const long first = platform::Time::frameCount();
    const auto started = std::chrono::steady_clock::now();
    openAsking(url("/late"));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(waited, 1.5) << "the requests waited for their timeout";
    // No frame waits for the server: each one is short beside the two seconds the requests hang
    // (on a busy machine a frame can still take tens of milliseconds, so no frame count is asked).
    EXPECT_LT(longestFrame, 0.5) << "a frame waited for the request";
    EXPECT_GE(framesWhileAsking, 20) << "the frames did not go on while the requests hung";
    EXPECT_GE(platform::Time::frameCount() - first, framesWhileAsking);
}

}  // namespace
