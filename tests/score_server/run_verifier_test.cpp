// The verdict line the replay child prints, read back by the server: the child's own lines read
// as they were written, and anything else (a line cut short, a field of the wrong kind, a number
// beyond 64 bits: inputs the fuzzer found among them) refuses the run without stopping the server.
#include "run_verifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scoreserver::Verdict;
using scoreserver::verdictFromJson;
using scoreserver::verdictToJson;

TEST(VerdictLineTest, TheChildsOwnLinesReadAsTheyWereWritten) {
    Verdict counted;
    counted.ok = true;
    counted.score = 187;
    counted.frames = 5400;
    Verdict refused;
    refused.reason = "the replay does not reproduce the recorded run";
    for (const Verdict& v : {counted, refused}) {
        const Verdict read = verdictFromJson(verdictToJson(v));
        EXPECT_EQ(read.ok, v.ok);
        EXPECT_EQ(read.score, v.score);
        EXPECT_EQ(read.frames, v.frames);
        EXPECT_EQ(read.reason, v.reason);
    }
}

class UnreadableVerdictTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableVerdictTest, RefusesTheRun) {
    Verdict v;
    ASSERT_NO_THROW(v = verdictFromJson(GetParam()));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.reason, "the replay stopped before it could finish");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadableVerdictTest,
    ::testing::Values("", "{\"ok\":true,\"score\":18", "quillmoor: a log line", "{\"score\":187}", "{\"ok\":\"true\"}",
                      // a score far beyond 64 bits (the fuzzer's first find: it read as a fraction)
                      "{\"frames\":0,\"ok\":false,\"reason\":\"x\",\"score\":2222222222222222222222222222222222222"
                      "2222222222222222222222222222222222222222222222222222222222222222222222}",
                      "{\"ok\":true,\"score\":\"187\"}", "{\"ok\":true,\"score\":18446744073709551615}",
                      "{\"ok\":true,\"score\":1.5}", "{\"ok\":true,\"frames\":[1]}", "{\"ok\":false,\"reason\":42}"));

}  // namespace
