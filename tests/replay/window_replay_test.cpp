// A window run as a player's desktop gives it, fed by the test: irregular frame lengths, touches
// that start and end inside one frame, two fingers, a focus loss that cancels a held touch and a
// return, a time reply that comes late from a real server, an ad closed before its end. Recorded
// as it goes, then played headless: the same trace and the same state, byte for byte.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/application.h"
#include "platform/driver.h"
#include "platform/edge_tap.h"
#include "platform/host.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"
#include "support/loopback_server.h"

namespace {

using testing_support::readText;
using testing_support::TempFolder;

// What a desktop host hands the game, frame by frame, with a little real time per frame so the
// network's worker answers when it will.
class FedHost final : public platform::Host {
public:
    explicit FedHost(int frames) : frames_(frames) {}

    bool pumpEvents() override {
        using platform::InputState;
        const int f = frame_++;
        if (f >= frames_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto& hooks = platform::driverHooks();
        if (f == 2) {
            // The ad is closed by the viewer as soon as it opens.
            if (auto* tap = platform::edgeTap()) tap->standIn("ads", "close");
            if (hooks.ads) hooks.ads("close");
        }
        if (hooks.autoplay && (f < 700 || (f > 760 && f < 1000))) hooks.autoplay();  // then the zombies win
        if (f == 300) {
            // Two fingers, one of them down and up inside the frame.
            InputState::pointerDown(4, at(0.1f, -0.2f));
            InputState::pointerDown(5, at(-0.2f, 0.1f));
            InputState::pointerUp(4, at(0.12f, -0.2f));
        }
        if (f == 301) InputState::pointerMove(5, at(-0.15f, 0.12f));
        if (f == 330) InputState::pointerUp(5, at(-0.15f, 0.12f));
        if (f == 700) InputState::pointerDown(6, at(0.0f, 0.0f));
        if (f == 710) {
            // Focus goes while the finger is down: the touch is cancelled, the game paused.
            InputState::pointerCancel(6, at(0.0f, 0.0f));
            engine_->sendApplicationPause(true);
        }
        if (f == 750) engine_->sendApplicationPause(false);
        if (f == 760) platform::EventSystem::queueClick("ButtonPause");
        if (f > 1000 && !doubled_) doubled_ = platform::EventSystem::queueClick("ButtonDoubleCoins");
        return true;
    }
    void present() override {}
    bool capture(const std::string&) override { return false; }
    double nextFrameSeconds() override {
        // A desktop's frames: mostly a sixtieth, with jitter, a slow frame now and then, a stall.
        static const double lengths[] = {0.0166, 0.0171, 0.0159, 0.0334, 0.0167, 0.0162, 0.0500, 0.0168};
        const int f = lengthsGiven_++;
        return f == 500 ? 0.9 : lengths[f % 8];
    }

    platform::Engine* engine_ = nullptr;

private:
    static platform::Vec2 at(float x, float y) {
        auto& hooks = platform::driverHooks();
        return hooks.worldToScreen ? hooks.worldToScreen({x, y}) : platform::Vec2{540, 960};
    }
    int frames_;
    int frame_ = 0;
    int lengthsGiven_ = 0;
    bool doubled_ = false;
};

class WindowReplayTest : public ::testing::Test {

protected:
    void SetUp() override {
        server.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
            ++asked;
            std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a slow server
            res.set_content("1700000000", "text/plain");
        });
        port = testing_support::serveOnLoopback(server, serverThread);
        ASSERT_GT(port, 0);
        std::ofstream(dir.file("settings.json"))
            << "{\"timeEndpoint\": \"http://127.0.0.1:" << port << "/time\", \"storeUrl\": \"\"}\n";
    }
    void TearDown() override {
        testing_support::stopServing(server, serverThread);
        platform::Settings::resetToDefaults();
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::atomic<int> asked{0};
    TempFolder dir;
};

TEST_F(WindowReplayTest, AFedWindowRunReplaysHeadlessWithTheSameTraceAndState) {
    app::Options window;
    window.seed = 77;
    window.seedGiven = true;
    window.frames = -1;
    window.trace = dir.file("window.jsonl");
    window.dumpState = dir.file("window.json");
    window.dataDir = dir.file("data");
    window.settings = dir.file("settings.json");
    window.resources = testing_support::resourcesDir();
    const int code = app::runApplication(window, [](platform::Engine& engine, const platform::HostConfig&) {
        auto host = std::make_unique<FedHost>(2400);
        host->engine_ = &engine;
        return std::unique_ptr<platform::Host>(std::move(host));
    });
    ASSERT_EQ(code, 0);
    EXPECT_GT(asked.load(), 0) << "the time endpoint was asked over the network";
    const std::string recording = dir.file("data/last-run.qrec");
    ASSERT_TRUE(std::ifstream(recording).good()) << "a window run keeps its recording in the data folder";

    app::Options replay;
    replay.replay = recording;
    replay.trace = dir.file("replay.jsonl");
    replay.dumpState = dir.file("replay.json");
    replay.dataDir = dir.file("replay-data");
    replay.resources = testing_support::resourcesDir();
    ASSERT_EQ(app::runApplication(replay), 0);

    // The one line a headless replay cannot give: the desktop's sound card is outside the run.
    std::string trace = readText(dir.file("window.jsonl"));
    const std::string noCard = "{\"f\":0,\"e\":\"warning\",\"text\":\"no sound card found: audio is mixed silently on the loopback device\"}\n";
    if (trace.rfind(noCard, 0) == 0) trace.erase(0, noCard.size());
    EXPECT_NE(trace.find("\"e\":\"time\",\"ok\":true,\"value\":1700000000"), std::string::npos) << "the late reply";
    EXPECT_EQ(readText(dir.file("replay.jsonl")), trace);
    EXPECT_EQ(readText(dir.file("replay.json")), readText(dir.file("window.json")));
}

}  // namespace
