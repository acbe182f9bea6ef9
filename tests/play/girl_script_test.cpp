/*
 * Checks the two ways an innocent's walk can end: struck, she loses the match; let past, she pays
 * coins according to the savior upgrade. girlAt puts one on an emptied field and clears the trace,
 * so the counts in a test begin with her.
 */
#include "match_fixture.h"
#include "play/girl_script.h"

namespace play_tests {
namespace {

class GirlScriptTest : public MatchFixture {
protected:
    GirlScript& girlAt(float x, int salve = 2) {
        clearField();
        platform::Trace::clearRecorded();
        auto* o = pool().GetPooledObject("Girl");
        auto* g = o->getComponent<GirlScript>();
        // Entered among the walkers before activation, as the match's own walkers are listed
        // there. A salve of 1 makes her the last of her salvo; the default 2 does not.
        game().zomb.push_back(o);
        g->activation(salve, 0);
        holdAt(*o, x);
        return *g;
    }
};

TEST_F(GirlScriptTest, StrikingAnInnocentLosesTheMatch) {
    startMatch();
    auto& girl = girlAt(0.2f);
    tapNextFrame();
    EXPECT_EQ(girl.state, 1);
    EXPECT_EQ(game().gameState, 2);
    EXPECT_EQ(count("oops"), 1);
    EXPECT_EQ(count("head"), 0);
    tapNextFrame();
    EXPECT_EQ(count("strike"), 1) << "no more strikes once she was hit";
}

TEST_F(GirlScriptTest, LettingHerPassPaysTheSaviorCoinsOnce) {
    startMatch();
    vars().saviorPrices = {0, 0, 2, 2, 3, 3};  // level 2: one coin
    auto& girl = girlAt(0.3f);
    // Ten frames at this speed carry her about 0.08 further, so she stays past the character for
    // several frames and must still pay only once.
    body(girl.gameObject()).setVelocity({0.4784f, 0});
    step(10);
    EXPECT_TRUE(girl.savior);
    EXPECT_EQ(count("coin"), 1);
    EXPECT_EQ(game().gameState, 1) << "innocents never eat";
}

TEST_F(GirlScriptTest, WithoutTheUpgradeNoCoin) {
    startMatch();
    auto& girl = girlAt(0.3f);
    step(3);
    // savior records that she got past, whether or not a coin was paid.
    EXPECT_TRUE(girl.savior);
    EXPECT_EQ(count("coin"), 0);
}

TEST_F(GirlScriptTest, HerExitAsTheLastStartsTheNextSalvo) {
    startMatch();
    girlAt(0.9f, 1);
    step();
    EXPECT_EQ(count("salvo"), 1);
    const auto salvo = events("salvo")[0];
    EXPECT_FALSE(salvo["disco"].get<bool>());
}

}  // namespace
}  // namespace play_tests
