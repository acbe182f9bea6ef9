/*
 * Follows the fat Zombie1 through three strikes, of which the first two stun it and the third
 * takes its head. The other cases look at its arrival at the character and at when it starts the
 * next salvo. fatAt empties the field and the trace first, so the counts start from zero for its
 * zombie.
 */
#include "match_fixture.h"
#include "play/zombie1_script.h"

namespace play_tests {
namespace {

class Zombie1ScriptTest : public MatchFixture {
protected:
    Zombie1Script& fatAt(float x, bool disco = false, int salve = 1) {
        clearField();
        game().tailleSalve = 0;
        platform::Trace::clearRecorded();
        auto* o = pool().GetPooledObject("Zombie1");
        auto* z = o->getComponent<Zombie1Script>();
        game().zomb.push_back(o);
        z->activation(salve, disco, 0);
        z->dodgeThis = false;
        holdAt(*o, x);
        return *z;
    }
};

TEST_F(Zombie1ScriptTest, ThreeHitsTwoStunsThenItsHead) {
    startMatch();
    auto& fat = fatAt(0.2f);
    tapNextFrame();
    EXPECT_EQ(fat.vies, 2);
    EXPECT_EQ(fat.state, 2);
    EXPECT_NEAR(xOf(fat.gameObject()), 0.15f, 0.005f) << "knocked back";
    EXPECT_NEAR(body(fat.gameObject()).velocity().x, game().vitesseZombie / 3, 1e-6);
    EXPECT_EQ(count("head"), 0);

    tapNextFrame();  // struck again while stunned
    EXPECT_EQ(fat.vies, 1);
    EXPECT_EQ(fat.state, 2);

    // Six physics steps of stun (one has run since the hit), then it walks again, at a third of
    // the speed.
    step(4);
    // One step plus these four makes five, one short of the six; the next step ends the stun.
    EXPECT_EQ(fat.state, 2);
    step(1);
    EXPECT_EQ(fat.state, 0);
    EXPECT_NEAR(body(fat.gameObject()).velocity().x, game().vitesseZombie / 3, 1e-6);

    // The knock-back moved it away, so it is put back within reach for the third strike.
    holdAt(fat.gameObject(), 0.2f);
    tapNextFrame();
    EXPECT_EQ(fat.vies, 0);
    EXPECT_EQ(fat.state, 1);
    ASSERT_EQ(count("head"), 1);
    const auto head = events("head")[0];
    EXPECT_EQ(head["kind"], 1);
    // The head starts at the held point moved by -0.04 and +0.15: 0.2 becomes 0.16 and -0.177
    // becomes -0.027.
    EXPECT_NEAR(head["x"].get<float>(), 0.16f, 1e-5);
    EXPECT_NEAR(head["y"].get<float>(), -0.027f, 1e-5);
    tapNextFrame();
    EXPECT_EQ(count("strike"), 3) << "a beheaded fat zombie takes no further hits";
}

TEST_F(Zombie1ScriptTest, AStunnedFatZombieAtTheCharacterEatsOnlyOnceItWalksAgain) {
    startMatch();
    auto& fat = fatAt(0.2f);
    tapNextFrame();
    ASSERT_EQ(fat.state, 2);
    holdAt(fat.gameObject(), 0.31f);
    // Still within the six steps of stun, so standing past the arrival point does nothing yet; the
    // six frames after this outlast it.
    step(2);
    EXPECT_EQ(count("death"), 0);
    step(6);
    EXPECT_EQ(count("death"), 1);
    EXPECT_EQ(fat.state, 10);
    const float v = game().vitesseZombie;
    EXPECT_NEAR(body(fat.gameObject()).velocity().x, 2 * v, 1e-6);
    // With v at 0.24 the eating zombie moves at 0.48 across and 0.04 up.
    EXPECT_NEAR(body(fat.gameObject()).velocity().y, 2 * v / 12, 1e-6);
}

TEST_F(Zombie1ScriptTest, TheFatZombieOfADiscoSalvoDoesNotStartTheNextSalvo) {
    startMatch();
    fatAt(0.2f, true);
    tapNextFrame();
    EXPECT_EQ(count("salvo"), 0);
}

TEST_F(Zombie1ScriptTest, LeavingUnstruckAsTheLastStartsTheNextSalvo) {
    startMatch();
    game().gameState = 10;
    auto& fat = fatAt(0.9f);
    step();
    EXPECT_EQ(count("salvo"), 1);
    (void)fat;
}

}  // namespace
}  // namespace play_tests
