// The engine may get faster, never different: seeded autoplay runs of the real binary must write
// the very trace recorded in tests/perf/trace_hashes.txt. The suite plays the short runs (three
// minutes of play each); scripts/bench plays the long ones (thirty minutes each).
//
// A change meant to alter what a match does re-records them: scripts/record-trace-hashes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using testing_support::runCommand;

struct RecordedRun {
    std::string seed;
    long frames = 0;
    std::string hash;
};

std::vector<RecordedRun> recordedRuns() {
    std::vector<RecordedRun> runs;
    std::ifstream in(testing_support::sourceDir() + "/tests/perf/trace_hashes.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RecordedRun run;
        if (fields >> run.seed >> run.frames >> run.hash) runs.push_back(run);
    }
    return runs;
}

constexpr long kSuiteFrames = 10800;

TEST(TraceIdentityTest, SeededAutoplayRunsWriteTheRecordedTraces) {
    std::vector<RecordedRun> runs;
    for (const auto& r : recordedRuns())
        if (r.frames == kSuiteFrames) runs.push_back(r);
    ASSERT_EQ(runs.size(), 3u) << "tests/perf/trace_hashes.txt: run scripts/record-trace-hashes";

    // The three runs at once, each in its own folder.
    testing_support::TempFolder dir;
    std::string command;
    for (const auto& r : runs) {
        const std::string run = dir.file("seed" + r.seed);
        command += "( mkdir -p " + run + " && " + testing_support::binaryPath() + " --headless --autoplay --seed " +
                   r.seed + " --frames " + std::to_string(r.frames) + " --trace " + run + "/trace.jsonl --data-dir " +
                   run + "/data >" + run + "/log 2>&1 && sha256sum " + run + "/trace.jsonl | cut -d' ' -f1 > " + run +
                   "/hash ) & ";
    }
    command += "wait";
    ASSERT_EQ(runCommand(command), 0);

    for (const auto& r : runs) {
        SCOPED_TRACE("seed " + r.seed);
        std::ifstream in(dir.file("seed" + r.seed + "/hash"));
        std::string hash;
        in >> hash;
        EXPECT_EQ(hash, r.hash) << "the trace of seed " << r.seed << " over " << r.frames
                                << " frames changed; if the change is meant, run scripts/record-trace-hashes";
    }
}

}  // namespace
