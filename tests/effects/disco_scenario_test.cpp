// Disco and slow motion played through the real game binary, headless, by the autoplayer.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace effects_tests {
namespace {

using nlohmann::json;
using testing_support::autoplayTrace;
using testing_support::TempFolder;

// Index of the first event named `name` from `from` on that satisfies `test`; -1 when none.
template <class Test>
long find(const std::vector<json>& trace, const std::string& name, std::size_t from, Test test) {
    // A start index at or past the end skips the loop and gives -1. The tests check the result
    // with ASSERT_GE before using it as an index, since a negative one would read outside the
    // trace.
    for (std::size_t i = from; i < trace.size(); ++i)
        if (trace[i]["e"] == name && test(trace[i])) return static_cast<long>(i);
    return -1;
}

// One autoplayed run of 6000 frames (100 s) with seed 7, shared by the cases.
const std::vector<json>& run() {
    // The folder is declared before the trace because the run needs it, and statics are built in
    // order. Both are built on the first call, so the game is played once per process, in
    // whichever case asks first.
    static TempFolder dir;
    static const std::vector<json> trace = autoplayTrace(dir, 7, 6000);
    return trace;
}

TEST(DiscoScenarioTest, AutoplayReachesADiscoSalvoAndItsEndRaisesTheThresholdToSixty) {
    const auto& trace = run();

    const long on = find(trace, "disco", 0, [](const json& e) { return e["on"] == true; });
    ASSERT_GE(on, 0) << "no disco in 6000 frames";
    EXPECT_FLOAT_EQ(trace[on]["level"].get<float>(), 30);
    EXPECT_GE(trace[on]["energie"].get<int>(), 30);
    // The disco starts with the salvo it turns into a disco salvo.
    const long salvo = find(trace, "salvo", static_cast<std::size_t>(on), [](const json&) { return true; });
    ASSERT_GE(salvo, 0);
    EXPECT_TRUE(trace[salvo]["disco"].get<bool>());
    EXPECT_GE(trace[salvo]["size"].get<int>(), 20);
    EXPECT_EQ(trace[salvo]["f"], trace[on]["f"]);

    // Starting one past the "on" event keeps the search from finding that event again. Either
    // state is accepted, so the check below also fails if a second "on" came before the "off".
    const long off = find(trace, "disco", static_cast<std::size_t>(on) + 1, [](const json&) { return true; });
    ASSERT_GE(off, 0) << "the disco never ended";
    EXPECT_FALSE(trace[off]["on"].get<bool>());
    EXPECT_FLOAT_EQ(trace[off]["level"].get<float>(), 60);
    EXPECT_EQ(trace[off]["energie"].get<int>(), 0);

    int discoHeads = 0, tens = 0;
    // Counting covers only the events between the two switches, so ordinary heads, baskets and
    // deaths outside the disco do not weigh in.
    for (long i = on; i < off; ++i) {
        const json& e = trace[static_cast<std::size_t>(i)];
        if (e["e"] == "head" && e["disco"] == true) ++discoHeads;
        if (e["e"] == "basket" && e["points"] == 10) ++tens;
        if (e["e"] == "death") ADD_FAILURE() << "disco walkers walk through: nobody eats the character";
    }
    // The salvo has at least 20 walkers, so 15 struck heads leave room for a few misses by the
    // autoplayer.
    EXPECT_GE(discoHeads, 15) << "the disco salvo's walkers were struck";
    EXPECT_GT(tens, 0) << "disco heads score a flat 10";
}

TEST(DiscoScenarioTest, BrainSlowMotionComesAndGoesInTheTrace) {
    const auto& trace = run();
    const long on = find(trace, "slowmo", 0, [](const json& e) { return e["on"] == true; });
    ASSERT_GE(on, 0) << "no brain slow motion in 6000 frames";
    // Both searches start at 0, so the first brain head of the run has to be the one that switches
    // the slow motion on, in the same frame.
    const long brain = find(trace, "head", 0, [](const json& e) { return e["brain"] == true; });
    ASSERT_GE(brain, 0);
    EXPECT_EQ(trace[brain]["f"], trace[on]["f"]) << "the brain head starts it";
    const long off = find(trace, "slowmo", static_cast<std::size_t>(on) + 1, [](const json&) { return true; });
    ASSERT_GE(off, 0);
    EXPECT_FALSE(trace[off]["on"].get<bool>());
}

}  // namespace
}  // namespace effects_tests
