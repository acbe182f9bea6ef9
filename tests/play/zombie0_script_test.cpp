/*
 * Puts Zombie0 walkers at chosen points and checks what a tap, a dodge or an arrival does to them.
 * The cases start a match, empty the field with freshField, place zombies with zombieAt, then step
 * frames and read the zombie's state and the recorded events. The trace and gameState outlive a
 * round within a case, so freshField resets both.
 */
#include "match_fixture.h"
#include "play/dodge_script.h"
#include "play/zombie0_script.h"

namespace play_tests {
namespace {

class Zombie0ScriptTest : public MatchFixture {
protected:
    // A fresh normal zombie (not the last of its salvo) held still at x.
    Zombie0Script& zombieAt(float x, int salve = 2) {
        auto* o = pool().GetPooledObject("Zombie0");
        auto* z = o->getComponent<Zombie0Script>();
        game().zomb.push_back(o);
        z->activation(salve, false, 0);
        // Set after activation, so that nothing activation decides about dodging carries into the
        // case.
        z->dodgeThis = false;
        holdAt(*o, x);
        return *z;
    }
    void freshField() {
        clearField();
        game().gameState = 1;
        platform::Trace::clearRecorded();
    }
};

// The expected outcome at one position. With both flags false the tap misses and the zombie stays
// in state 0.
struct ZoneCase {
    float x;
    bool struck;
    bool eats;
};

TEST_F(Zombie0ScriptTest, StrikeZoneExcludesBothEndsAndTheFarEndIsArrival) {
    startMatch();
    const ZoneCase cases[] = {
        {0.05f, false, false}, {0.1f, false, false},   {0.1001f, true, false},
        {0.2f, true, false},   {0.2999f, true, false}, {0.3f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        freshField();
        auto& z = zombieAt(c.x);
        tapNextFrame();
        EXPECT_EQ(count("strike") == 1, c.struck);
        EXPECT_EQ(count("death") == 1, c.eats);
        // State 1 is struck and 10 is eating. At 0.3 the tap no longer strikes and the zombie eats
        // instead.
        EXPECT_EQ(z.state, c.struck ? 1 : c.eats ? 10 : 0);
        if (c.eats) {
            // Back to playing for the next case; the character stays caught, which these cases ignore.
            game().gameState = 1;
        }
    }
}

TEST_F(Zombie0ScriptTest, OneTapStrikesEveryZombieInTheZone) {
    startMatch();
    freshField();
    zombieAt(0.12f);
    zombieAt(0.2f);
    zombieAt(0.28f);
    // Short of the zone, which begins beyond 0.1, so only three of the four are struck.
    zombieAt(0.05f);
    tapNextFrame();
    EXPECT_EQ(count("strike"), 3);
    EXPECT_EQ(count("head"), 3);
}

TEST_F(Zombie0ScriptTest, StrikeSendsTheNegatedVariantAndTheHeadStart) {
    startMatch();
    freshField();
    auto& z = zombieAt(0.2f);
    // Read before the tap, because the strike flips the sign of type: a 3 would become -3.
    const int variant = z.type;
    tapNextFrame();
    const auto head = events("head").at(0);
    EXPECT_EQ(head["kind"].get<int>(), -variant);
    // The head starts 0.06 behind the body and 0.02 above it: 0.2 becomes 0.14 and -0.177 becomes
    // -0.157.
    EXPECT_FLOAT_EQ(head["x"].get<float>(), 0.14f);
    EXPECT_FLOAT_EQ(head["y"].get<float>(), -0.157f);
    EXPECT_EQ(z.type, -variant);
    EXPECT_EQ(z.spriteRenderer->sortingLayerName(), "ZombieFront");
    EXPECT_EQ(body(z.gameObject()).bodyType(), platform::BodyType::Dynamic);
}

TEST_F(Zombie0ScriptTest, ADodgingZombieShowsTheBannerOnceAndWalksOn) {
    startMatch();
    freshField();
    auto& z = zombieAt(0.295f, 1);
    z.dodgeThis = true;
    // At 60 steps a second this moves it about 0.008 per step, so the first step takes it from
    // 0.295 past the arrival point at 0.3.
    body(z.gameObject()).setVelocity({0.4784f, 0});
    const int salvoes = count("salvo");
    step(3);
    EXPECT_EQ(count("death"), 0);
    EXPECT_TRUE(z.dodgeStarted);
    EXPECT_EQ(count("dodge"), 1);
    EXPECT_EQ(DodgeScript::instance->state, 1);
    step(60);
    EXPECT_EQ(count("dodge"), 1) << "once";
    EXPECT_EQ(count("salvo"), salvoes + 1) << "its exit, as the last of its salvo, starts the next";
}

TEST_F(Zombie0ScriptTest, AfterAnInnocentIsStruckEvenADodgingZombieEats) {
    startMatch();
    freshField();
    // Moves gameState to 2, where dodgeThis no longer lets a zombie walk past the character.
    game().departTete(12, 2, 0.2f, -0.177f, false, false);
    ASSERT_EQ(game().gameState, 2);
    auto& z = zombieAt(0.3f);
    z.dodgeThis = true;
    step();
    EXPECT_EQ(z.state, 10);
    EXPECT_EQ(count("death"), 1);
}

TEST_F(Zombie0ScriptTest, DiscoZombiesNeverEat) {
    startMatch();
    freshField();
    auto& z = zombieAt(0.3f);
    z.disco = true;
    step(2);
    EXPECT_EQ(z.state, 0);
    EXPECT_EQ(count("death"), 0);
}

// A brain needs the salvo's last walker, niveau above 2, the middle of the zone and no disco (and
// the 1-in-8 draw). Over many strikes only the eligible ones ever show the brain frame.
TEST_F(Zombie0ScriptTest, BrainStrikesOnlyWhereAllowed) {
    startMatch();
    struct Case {
        float x;
        int salve, niveau;
        bool allowed;
    };
    // The first row meets every condition; each of the others breaks just one: x too low, x too
    // high, not the last of the salvo, niveau too low.
    const Case cases[] = {{0.2f, 1, 3, true}, {0.17f, 1, 3, false}, {0.25f, 1, 3, false},
                          {0.2f, 2, 3, false}, {0.2f, 1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " salve " + std::to_string(c.salve) + " niveau " + std::to_string(c.niveau));
        int brains = 0;
        for (int i = 0; i < 80; ++i) {
            freshField();
            game().niveau = c.niveau;
            game().cerveauCount = 3;
            auto& z = zombieAt(c.x, c.salve);
            tapNextFrame();
            if (z.spriteRenderer->sprite().name() == "40" || (game().ralentiCerveau && c.allowed)) ++brains;
            // Ends the slowdown a brain began, so that it does not run on into the next strike.
            if (game().ralentiCerveau) game().finCerveau();
        }
        if (c.allowed) {
            // 80 draws at 1 in 8 give about 10 brains; accepting 3 to 29 leaves room for chance.
            EXPECT_GT(brains, 2);
            EXPECT_LT(brains, 30);
        } else {
            EXPECT_EQ(brains, 0);
        }
    }
}

}  // namespace
}  // namespace play_tests
