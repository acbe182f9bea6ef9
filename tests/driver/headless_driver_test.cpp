// The game binary run headless, as CI and the scenario tests use it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/script.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::readText;
using testing_support::runCommand;
using testing_support::TempFolder;

// The stream is a temporary, so it is flushed and closed when the statement ends. The file is
// therefore complete before a later runCommand starts a process that reads it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string game() { return testing_support::binaryPath(); }

TEST(HeadlessDriverTest, SameSeedAndScriptGiveByteIdenticalTraces) {
    TempFolder dir;
    // The terms are accepted and the tap comes once the game scene's transition panels have
    // opened (the first scene hands over on frame 6, the opening takes 22 frames).
    writeFile(dir.file("script.txt"),
              "# a tap and the back key\n35 press PopUpButtonRight\n40 tap 0.2 -0.1\n50 back\n60 background\n"
              "70 foreground\n");
    // Each run gets a trace file and a data folder named after the trace: run("a.jsonl", 5) writes
    // a.jsonl and keeps its data in data-a.jsonl. With a shared folder, anything saved by one run
    // could change the next, and the traces would differ for a reason other than the seed.
    auto run = [&](const std::string& trace, int seed) {
        // Autoplay accepts the terms and plays, so the seed's draws reach the trace.
        const std::string cmd = game() + " --headless --autoplay --seed " + std::to_string(seed) +
                                " --frames 900 --script " +
                                dir.file("script.txt") + " --trace " + dir.file(trace) + " --data-dir " +
                                dir.file("data-" + trace);
        return runCommand(cmd);
    };
    ASSERT_EQ(run("a.jsonl", 5), 0);
    ASSERT_EQ(run("b.jsonl", 5), 0);
    ASSERT_EQ(run("c.jsonl", 6), 0);
    const std::string a = readText(dir.file("a.jsonl"));
    // Two empty traces would also be equal, so this must hold for the comparison below to mean
    // anything.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readText(dir.file("b.jsonl")));
    // Another seed has to change the trace; otherwise the equality above would also pass for a run
    // that ignores its seed.
    EXPECT_NE(a, readText(dir.file("c.jsonl")));
}

TEST(HeadlessDriverTest, BadScriptLineStopsTheRunBeforeItStarts) {
    TempFolder dir;
    writeFile(dir.file("bad.txt"), "1 tap 0 0\n\n# fine so far\n7 jump 1 2\n9 quit\n");
    std::string output;
    const int code = runCommand(game() + " --headless --script " + dir.file("bad.txt") + " --trace " +
                                    dir.file("t.jsonl"),
                                &output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("script:4: unknown command jump"), std::string::npos) << output;
    // The first line is a valid tap, so a trace file would exist if commands were run as they are
    // read. Its absence shows that the whole script is parsed before the trace is opened.
    EXPECT_FALSE(std::ifstream(dir.file("t.jsonl")).good());  // nothing ran
}

TEST(HeadlessDriverTest, CommandLine) {
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    // The last column is searched for anywhere in the output, so a row can give just the stable
    // part of a message: "quillmoor 0." matches whatever follows the major version. Bad usage
    // exits with 2, while help and version exit with 0.
    const std::vector<Case> cases = {
        {"--help", 0, "usage: quillmoor"},
        {"--version", 0, "quillmoor 0."},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--headless --frames", 2, "--frames needs a value"},
        {"--headless --frames ten", 2, "bad value for --frames"},
        {"--headless --size 100", 2, "bad value for --size"},
        {"--headless --capture nope.png", 2, "bad value for --capture"},
        {"--headless --scene Nowhere --frames 1", 2, "no scene named Nowhere"},
    };
    for (const auto& c : cases) {
        std::string output;
        // These are EXPECTs, so one failing row does not keep the remaining rows from being tried;
        // the arguments in the message tell which row it was.
        EXPECT_EQ(runCommand(game() + " " + c.args, &output), c.code) << c.args;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.args << " said: " << output;
    }
}

TEST(HeadlessDriverTest, QuitEndsTheRunAndDumpStateIsJson) {
    TempFolder dir;
    writeFile(dir.file("s.txt"), "30 quit\n");
    // The 1000 frames are only an upper limit. The quit on frame 30 has to end the run first, and
    // still with exit code 0.
    ASSERT_EQ(runCommand(game() + " --headless --frames 1000 --script " + dir.file("s.txt") + " --trace " +
                         dir.file("t.jsonl") + " --dump-state " + dir.file("state.json") + " --data-dir " +
                         dir.file("data")),
              0);
    const std::string trace = readText(dir.file("t.jsonl"));
    // The comma is part of the search text, so frames such as 300 do not match by accident. A quit
    // takes effect before its own frame leaves anything in the trace.
    EXPECT_EQ(trace.find("\"f\":30,"), std::string::npos) << "frame 30 must not run";
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object, so the check below fails normally instead of the parser throwing.
    const auto state = nlohmann::json::parse(readText(dir.file("state.json")), nullptr, false);
    EXPECT_TRUE(state.is_object());
}

// Headless runs mix no sound unless asked; --audio-out writes the whole mix, one frame's
// samples (44,100 / 60) per frame, as 16-bit stereo.
TEST(HeadlessDriverTest, AudioOutWritesEveryFramesMixAsAWavFile) {
    TempFolder dir;
    // Each frame adds 44,100 / 60 = 735 samples of 4 bytes, which is 2,940 bytes. The 600 frames
    // make 1,764,000 bytes of samples, and the file is 44 bytes longer for its header.
    constexpr int kFrames = 600;
    ASSERT_EQ(runCommand(game() + " --headless --autoplay --seed 7 --frames " + std::to_string(kFrames) +
                         " --audio-out " + dir.file("run.wav") + " --data-dir " + dir.file("data")),
              0);
    const std::string wav = readText(dir.file("run.wav"));
    // This has to be an ASSERT, because the reads below index straight into the 44 header bytes
    // and would run past the end of a shorter file.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // Reads a 32-bit little-endian number, starting from its highest byte. The bytes 44 AC 00 00
    // give 0x0000AC44, which is 44100. The cast to unsigned char keeps a byte such as AC from
    // being sign-extended and spoiling the upper bits.
    auto field = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(wav[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // In this header layout the sample rate is at byte 24 and the size of the sample data at byte
    // 40.
    EXPECT_EQ(field(24), 44100u);
    EXPECT_EQ(field(40), kFrames * 735u * 4u) << "every frame's samples, two channels of two bytes";
    EXPECT_EQ(wav.size(), 44u + field(40));
    // Silence in 16-bit samples is all zero bytes, so one other byte after the header proves that
    // something was mixed.
    EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos) << "the music and the swings are heard";

    std::string output;
    // The folder does not exist, so the file cannot be opened. That exits with 1, unlike the 2
    // given for a mistake on the command line.
    EXPECT_EQ(runCommand(game() + " --headless --frames 1 --audio-out " + dir.file("no/such/folder.wav"), &output), 1);
    EXPECT_NE(output.find("cannot write the audio file"), std::string::npos) << output;
}

TEST(HeadlessDriverTest, FrameStatsHaveARowOfTimingsForEveryFrame) {
    TempFolder dir;
    ASSERT_EQ(runCommand(game() + " --headless --autoplay --seed 3 --frames 120 --frame-stats " + dir.file("f.csv") +
                         " --data-dir " + dir.file("data")),
              0);
    std::istringstream rows(readText(dir.file("f.csv")));
    std::string line;
    // The heading is taken off first, so that the count below starts at the first row of timings.
    std::getline(rows, line);
    EXPECT_EQ(line, "frame,cpu_ms,wall_ms,present_ms,present_cpu_ms");
    int n = 0;
    // n is both the row count and the frame number expected in the row. It goes up after the
    // checks, so 120 rows must be numbered 0 to 119 without a gap or a repeat.
    for (; std::getline(rows, line); ++n) {
        int frame = -1;
        double cpu = -1, wall = -1, present = -1, presentCpu = -1;
        // sscanf returns how many fields it converted. Fewer than five would leave some variables
        // at -1, so the row is rejected before they are compared.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf", &frame, &cpu, &wall, &present, &presentCpu), 5) << line;
        EXPECT_EQ(frame, n);
        EXPECT_GE(cpu, 0);
        EXPECT_GE(wall, 0);
        EXPECT_EQ(present, 0) << "nothing is presented headless";
        EXPECT_EQ(presentCpu, 0);
    }
    EXPECT_EQ(n, 120);
}

TEST(ScriptTest, ParsesEveryCommandAndReportsTheLineOfAMistake) {
    // The line for frame 11 also checks that a comment after a command is dropped, since quit
    // takes no arguments.
    const auto ok = app::parseScript(
        "0 tap 0.1 0.2\n1 down 0 0\n2 move 0.1 0\n3 up 0.1 0\n4 press ButtonPlay\n5 back\n6 background\n"
        "7 foreground\n8 ads earn\n9 time 1700000000\n10 time off\n11 quit # done\n"
        "12 key space\n13 key down\n14 pad a\n15 pad b\n16 key enter\n17 pad start\n");
    ASSERT_TRUE(ok.script) << ok.error;
    EXPECT_EQ(ok.script->commands.size(), 18u);
    EXPECT_EQ(ok.script->commands[4].text, "ButtonPlay");
    EXPECT_EQ(ok.script->commands[9].number, 1700000000);
    using platform::Key;
    // The key and pad commands start at index 12, after the twelve commands for frames 0 to 11.
    // Pad buttons arrive as keys: a gives Confirm, while b and start both give Escape.
    const std::vector<Key> keys = {Key::Space, Key::Down, Key::Confirm, Key::Escape, Key::Enter, Key::Escape};
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(ok.script->commands[12 + i].key, keys[i]) << i;

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"x tap 0 0", "script:1: frame must be a whole number"},
        {"\n\n3", "script:3: missing command"},
        {"1 tap 0", "script:1: tap: expected X Y"},
        {"1 tap a b", "script:1: tap: X and Y must be numbers"},
        {"1 ads maybe", "script:1: ads: unknown ad mode maybe"},
        {"1 time -5", "script:1: time: time must be whole seconds or off"},
        {"1 back now", "script:1: back: expected no arguments"},
        {"1 key", "script:1: key: expected a key (down, enter, escape, left, right, space, up)"},
        {"1 key f1", "script:1: key: unknown key f1"},
        {"1 pad x", "script:1: pad: unknown gamepad button x"},
        {"1 pad a b", "script:1: pad: expected a gamepad button (a, b, down, left, right, start, up)"},
        {"-1 quit", "script:1: frame must be"},
    };
    for (const auto& [text, message] : bad) {
        const auto r = app::parseScript(text);
        EXPECT_FALSE(r.script) << text;
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        // That is why the last row may stop in the middle of its message.
        EXPECT_EQ(r.error.rfind(message, 0), 0u) << text << " gave " << r.error;
    }
}

}  // namespace
