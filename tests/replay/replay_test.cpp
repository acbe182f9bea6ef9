// Runs recorded and played again: the replay writes the recorded run's trace and state byte for
// byte, plays a cut recording to its last whole block, refuses another build's recording, and
// names the first frame where a changed recording parts from its run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/run_recording.h"
#include "platform/recording.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::readText;
using testing_support::runCommand;
using testing_support::TempFolder;

// Binary mode keeps line ends and other bytes as they are given. The unnamed stream is closed at
// the end of the statement, so the file is complete before a command reads it, and an older file
// of that name is replaced.
void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string game() { return testing_support::binaryPath(); }

// Each test gets its own folder and its own recorded run, so a test may write changed copies
// beside run.qrec without touching what another test reads.
class ReplayTest : public ::testing::Test {
protected:
    // A scripted headless run with autoplay, recorded.
    void SetUp() override {
        // The leading numbers are all below the 1500 frames of the run, and they need not be in
        // order: 1490 stands before 80.
        writeAll(dir.file("script.txt"),
                 "30 time 1700000000\n40 tap 0.2 -0.1\n1400 background\n1420 foreground\n1490 back\n"
                 "80 ads close\n400 service fail\n500 press ButtonNowhere\n900 time off\n");
        // A failed assertion here keeps the test body from running, so no test compares against a
        // run that did not finish.
        ASSERT_EQ(runCommand(game() + " --headless --autoplay --seed 11 --frames 1500 --script " +
                             dir.file("script.txt") + " --trace " + dir.file("run.jsonl") + " --dump-state " +
                             dir.file("run.json") + " --data-dir " + dir.file("data") + " --record " +
                             dir.file("run.qrec")),
                  0);
        recording = readText(dir.file("run.qrec"));
        ASSERT_FALSE(recording.empty());
    }

    // Returns the game's exit code; the tests below expect 0 for a recording that was played, 1
    // for one refused and 3 for one whose trace differs. Each call writes to the same replay.jsonl
    // and replay.json, so read them before replaying again.
    int replay(const std::string& file, std::string* output) {
        return runCommand(game() + " --replay " + file + " --trace " + dir.file("replay.jsonl") + " --dump-state " +
                              dir.file("replay.json"),
                          output);
    }

    TempFolder dir;
    std::string recording;
};

TEST_F(ReplayTest, AReplayWritesTheRecordedRunsTraceAndStateByteForByte) {
    std::string output;
    ASSERT_EQ(replay(dir.file("run.qrec"), &output), 0) << output;
    EXPECT_NE(output.find("1500 frames, the same trace"), std::string::npos) << output;
    const std::string trace = readText(dir.file("run.jsonl"));
    // Without a lower limit, two empty traces would also count as equal.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
    EXPECT_EQ(readText(dir.file("replay.jsonl")), trace);
    EXPECT_EQ(readText(dir.file("replay.json")), readText(dir.file("run.json")));
}

TEST_F(ReplayTest, ACutRecordingPlaysToItsLastWholeBlockAndSaysSo) {
    const auto whole = platform::readRecording(recording);
    // The uncut recording must read as ended, so that the message about a cut can only come from
    // the cuts below.
    ASSERT_TRUE(whole.ended);
    // One cut falls well inside the run and one just before its end: 1000 bytes would be cut to
    // 400 and to 997.
    for (const std::size_t cut : {recording.size() * 2 / 5, recording.size() - 3}) {
        writeAll(dir.file("cut.qrec"), recording.substr(0, cut));
        // The expected frame count comes from parsing the same bytes here, so it need not be
        // written down for each cut.
        const auto kept = platform::readRecording(recording.substr(0, cut));
        ASSERT_TRUE(kept.readable);
        std::string output;
        EXPECT_EQ(replay(dir.file("cut.qrec"), &output), 0) << output;
        EXPECT_NE(output.find("cut short"), std::string::npos) << output;
        EXPECT_NE(output.find("played the " + std::to_string(kept.frames) + " frames of its whole blocks"),
                  std::string::npos)
            << output;
        // Frames are kept in multiples of 60, so a block that is only partly there adds none of
        // its frames.
        EXPECT_EQ(kept.frames % 60, 0);
        // What was played is the recorded run's trace up to there.
        const std::string replayed = readText(dir.file("replay.jsonl"));
        EXPECT_EQ(readText(dir.file("run.jsonl")).substr(0, replayed.size()), replayed);
    }
}

TEST_F(ReplayTest, AnotherBuildsRecordingIsRefusedWithBothVersionsNamed) {
    auto parsed = platform::readRecording(recording);
    // Changing the parsed header and encoding it again gives a well-formed recording that differs
    // only in its version.
    parsed.header.gameVersion = "0.0.1-other";
    writeAll(dir.file("other.qrec"), platform::encodeRecording(parsed));
    std::string output;
    EXPECT_EQ(replay(dir.file("other.qrec"), &output), 1);
    EXPECT_NE(output.find("recorded by quillmoor 0.0.1-other"), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("this is quillmoor ") + QUILLMOOR_VERSION), std::string::npos) << output;
    // This check must come before anything is played in this test: the folder is new, so the trace
    // file could only come from a replay that had started.
    EXPECT_FALSE(std::ifstream(dir.file("replay.jsonl")).good()) << "nothing was played";

    // Parsed afresh to bring the build's own version back, which leaves the content hash as the
    // only difference.
    parsed = platform::readRecording(recording);
    parsed.header.contentHash = "0000000000000000";
    writeAll(dir.file("content.qrec"), platform::encodeRecording(parsed));
    EXPECT_EQ(replay(dir.file("content.qrec"), &output), 1);
    EXPECT_NE(output.find("(content 0000000000000000)"), std::string::npos) << output;

    writeAll(dir.file("junk.qrec"), "not a recording at all");
    EXPECT_EQ(replay(dir.file("junk.qrec"), &output), 1);
    EXPECT_NE(output.find("not a recording"), std::string::npos) << output;
}

TEST_F(ReplayTest, AnEditedSeedIsCaughtAtTheFirstFrameWhoseTraceDiffers) {
    auto parsed = platform::readRecording(recording);
    // The run was recorded with seed 11. The header still names this build and content, so the
    // recording is played and ends with 3, not refused with 1.
    parsed.header.seed = 12;
    writeAll(dir.file("edited.qrec"), platform::encodeRecording(parsed));
    std::string output;
    EXPECT_EQ(replay(dir.file("edited.qrec"), &output), 3);
    // The first frame whose events differ between the two traces.
    std::istringstream a(readText(dir.file("run.jsonl"))), b(readText(dir.file("replay.jsonl")));
    long differs = -1;
    for (std::string la, lb; differs < 0;) {
        // Both lines are read on every pass, even when one trace has ended, so the two streams
        // stay in step.
        const bool moreA = static_cast<bool>(std::getline(a, la)), moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) break;
        if (la != lb) {
            // When one trace has ended, the other's line is taken. When both lines exist, the
            // numeric minimum below decides, because as text frame 10 sorts before frame 9.
            const auto& line = moreA && (!moreB || la < lb) ? la : lb;
            // A line starts with {"f": which is five characters long. In {"f":120,"e" the comma is
            // at 8, so three characters are taken from position 5, giving 120.
            differs = std::stol(line.substr(5, line.find(',') - 5));
            // The frame of the earlier of the two lines.
            if (moreA && moreB)
                differs = std::min(std::stol(la.substr(5, la.find(',') - 5)), std::stol(lb.substr(5, lb.find(',') - 5)));
        }
    }
    ASSERT_GE(differs, 0) << "another seed gives another run";
    EXPECT_NE(output.find("first differs from the recorded run's at frame " + std::to_string(differs)),
              std::string::npos)
        << output;
}

}  // namespace
