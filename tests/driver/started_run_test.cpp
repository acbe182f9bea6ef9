// A run stepped one frame per call (as the browser's frame callback drives it) is the run the
// desktop's own loop gives: the same trace, the same end state, the same end of the run.
#include <gtest/gtest.h>

#include <fstream>

#include "app/application.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::TempFolder;
using testing_support::readText;

app::Options headlessRun(TempFolder& dir, const std::string& name, long frames) {
    app::Options o;
    o.headless = true;
    o.seed = 3;
    o.seedGiven = true;
    o.autoplay = true;
    o.frames = frames;
    o.script = dir.file("script.txt");
    o.trace = dir.file(name + ".jsonl");
    o.dumpState = dir.file(name + ".json");
    o.dataDir = dir.file("data-" + name);
    o.resources = testing_support::resourcesDir();
    return o;
}

TEST(StartedRunTest, SteppedFrameByFrameItIsTheSameRunAsTheLoop) {
    TempFolder dir;
    // A quit on frame 500 ends the stepped run as it ends the loop, before --frames does.
    std::ofstream(dir.file("script.txt")) << "120 background\n130 foreground\n500 quit\n";
    // The loop's run in a process of its own: a second run in one process keeps some of the
    // first one's leftovers (caches, the autoplayer's memory) and would differ for that alone.
    const app::Options loopRun = headlessRun(dir, "loop", 900);
    ASSERT_EQ(testing_support::runCommand(testing_support::binaryPath() + " --headless --autoplay --seed 3 --frames 900 --script " +
                                              loopRun.script + " --trace " + loopRun.trace + " --dump-state " +
                                              loopRun.dumpState + " --data-dir " + loopRun.dataDir + " --resources " +
                                              loopRun.resources),
              0);

    app::StartedRun run;
    ASSERT_EQ(run.start(headlessRun(dir, "stepped", 900)), 0);
    long steps = 0;
    while (run.step()) ++steps;
    EXPECT_FALSE(run.step()) << "an ended run stays ended";
    EXPECT_EQ(steps, 500);
    EXPECT_EQ(run.finish(), 0);

    const std::string loop = readText(dir.file("loop.jsonl"));
    EXPECT_NE(loop.find("\"e\":\"spawn\""), std::string::npos) << "the autoplayer started a run";
    EXPECT_EQ(readText(dir.file("stepped.jsonl")), loop);
    EXPECT_EQ(readText(dir.file("stepped.json")), readText(dir.file("loop.json")));
}

TEST(StartedRunTest, AFailedStartGivesItsExitCodeAndNothingToStep) {
    TempFolder dir;
    std::ofstream(dir.file("script.txt")) << "1 jump\n";
    app::StartedRun run;
    EXPECT_EQ(run.start(headlessRun(dir, "bad", 10)), 2);
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.finish(7), 7);
}

}  // namespace
