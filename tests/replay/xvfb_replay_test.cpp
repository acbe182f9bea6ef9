// A real window under a virtual X server, clicked by xdotool for a minute like a player would,
// recorded; its replay headless writes the same trace and state. Runs when QUILLMOOR_XVFB_TESTS=1;
// skipped, with a message, where no X server can start or xdotool is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using testing_support::installed;
using testing_support::withoutSoundCardWarning;
using testing_support::readText;
using testing_support::runCommand;
using testing_support::TempFolder;

// A process id or display number a program wrote, without its line end.
std::string firstWord(const std::string& path) {
    std::string word = readText(path);
    while (!word.empty() && (word.back() == '\n' || word.back() == ' ')) word.pop_back();
    return word;
}

TEST(XvfbReplayTest, AMinuteOfClicksInARealWindowReplaysHeadlessWithTheSameTraceAndState) {
    // A minute of wall-clock clicking: run on request (QUILLMOOR_XVFB_TESTS=1), not in every suite run.
    if (std::getenv("QUILLMOOR_XVFB_TESTS") == nullptr)
        GTEST_SKIP() << "set QUILLMOOR_XVFB_TESTS=1 to click a real window under Xvfb for a minute";
    if (!installed("Xvfb") || !installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup adds them)";
    TempFolder dir;
    // The server picks a free display and says which (other X servers may run on this machine, and
    // a display taken by one of them would put this game's clicks into another's window).
    runCommand("Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>" + dir.file("display") +
               " >/dev/null 2>&1 & echo $! > " + dir.file("xvfb.pid"));
    std::string display;
    for (int i = 0; i < 100 && display.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        display = firstWord(dir.file("display"));
    }
    const std::string x = "DISPLAY=:" + display + " ";
    bool up = false;
    for (int i = 0; i < 100 && !up && !display.empty(); ++i) {
        up = runCommand(x + "xdotool getmouselocation >/dev/null 2>&1") == 0;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string xvfbPid = firstWord(dir.file("xvfb.pid"));
    if (!up) {
        runCommand("kill " + xvfbPid + " 2>/dev/null");
        GTEST_SKIP() << "no X server could start (display \"" << display << "\")";
    }
    const std::string game = testing_support::binaryPath();
    runCommand("env SDL_VIDEODRIVER=x11 " + x + game + " --seed 3 --data-dir " + dir.file("data") + " --trace " +
               dir.file("window.jsonl") + " --dump-state " + dir.file("window.json") + " >" + dir.file("window.log") +
               " 2>&1 & echo $! > " + dir.file("game.pid"));
    const std::string gamePid = firstWord(dir.file("game.pid"));
    std::string window;
    for (int i = 0; i < 100 && window.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        runCommand(x + "xdotool search --name Quillmoor > " + dir.file("window.id") + " 2>/dev/null");
        window = readText(dir.file("window.id"));
    }
    ASSERT_FALSE(window.empty()) << readText(dir.file("window.log"));
    window = window.substr(0, window.find('\n'));
    // A minute of play: the terms, then taps over the field, now and then a pause and back.
    std::mt19937 random(19);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        const int px = 60 + static_cast<int>(random() % 420), py = 200 + static_cast<int>(random() % 600);
        runCommand(x + "xdotool mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) +
                   " click 1 >/dev/null 2>&1");
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 300));
    }
    runCommand("kill -TERM " + gamePid);  // SDL turns it into a quit: the run ends as a closed window does
    for (int i = 0; i < 100 && runCommand("kill -0 " + gamePid + " 2>/dev/null") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    runCommand("kill " + xvfbPid + " 2>/dev/null");

    const std::string recording = dir.file("data/last-run.qrec");
    ASSERT_TRUE(std::ifstream(recording).good()) << readText(dir.file("window.log"));
    std::string output;
    ASSERT_EQ(runCommand(game + " --replay " + recording + " --trace " + dir.file("replay.jsonl") + " --dump-state " +
                             dir.file("replay.json"),
                         &output),
              0)
        << output;
    const std::string trace = withoutSoundCardWarning(readText(dir.file("window.jsonl")));
    EXPECT_NE(trace.find("\"e\":\"popup\""), std::string::npos) << "the window was played";
    EXPECT_EQ(withoutSoundCardWarning(readText(dir.file("replay.jsonl"))), trace);
    EXPECT_EQ(readText(dir.file("replay.json")), readText(dir.file("window.json")));
}

}  // namespace
