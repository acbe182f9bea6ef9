/*
 * Checks the character through a match: taps flip him between two swings, a struck innocent or a
 * death ends his part, and the weapon and swing trail follow him. The tests reach him through the
 * game object's characterScript and either tap as a player would or call oops and death directly.
 * State 0 and 1 are the two swings, 2 follows oops and 10 follows death; the last two end the
 * swinging. Positions and velocities are read back from the transforms and physics bodies.
 */
#include <algorithm>
#include <cmath>

#include "match_fixture.h"
#include "play/character_script.h"
#include "play/halo_script.h"
#include "play/weapon_script.h"

namespace play_tests {
namespace {

class CharacterScriptTest : public MatchFixture {
protected:
    CharacterScript& character() { return *game().characterScript; }
};

TEST_F(CharacterScriptTest, EveryTapWhilePlayingFlipsTheSwing) {
    startMatch();
    EXPECT_EQ(character().state, 0);
    tapNextFrame();
    EXPECT_EQ(character().state, 1);
    EXPECT_EQ(character().quelleImageJoue, 8);
    tapNextFrame();
    EXPECT_EQ(character().state, 0);
}

// Under the death slow motion's time scale two swings can be due in the same frame: both run.
TEST_F(CharacterScriptTest, TwoSwingsDueTogetherFlipTwice) {
    startMatch();
    // Equal delays make both calls fall due together. If only one ran, state would be 1 and the
    // picture 8, as after a single tap.
    character().invoke([this] { character().tap(); }, 0.01f);
    character().invoke([this] { character().tap(); }, 0.01f);
    step(2);
    EXPECT_EQ(character().state, 0);
    EXPECT_EQ(character().quelleImageJoue, 0);
}

struct NoSwingCase {
    const char* what;
    int gameState;
};

TEST_F(CharacterScriptTest, NoSwingWhilePausedAfterAnInnocentOrBeforePlay) {
    // Only gameState 1 lets a tap through. The state is set directly, without starting a match, so
    // each row differs in nothing but that number.
    for (const auto& c : {NoSwingCase{"start screen", 0}, NoSwingCase{"innocent struck", 2}, NoSwingCase{"paused", 3},
                          NoSwingCase{"lost", 10}}) {
        SCOPED_TRACE(c.what);
        game().gameState = c.gameState;
        const int before = character().state;
        tapNextFrame();
        EXPECT_EQ(character().state, before);
    }
}

TEST_F(CharacterScriptTest, OopsThenDeathThrowsTheWeaponOnce) {
    startMatch();
    auto& weapon = *character().weaponScript;
    character().oops();
    EXPECT_EQ(character().state, 2);
    EXPECT_EQ(weapon.state, 10);
    // Copied before death is called, so the later comparison can show that the second ending
    // neither moves nor rethrows the weapon.
    const auto thrownAt = weapon.transform().position();
    const auto velocity = body(weapon.gameObject()).velocity();
    // The throw's speed is checked as a range to the left, not as one value.
    EXPECT_GE(velocity.x, -0.9f);
    EXPECT_LE(velocity.x, -0.6f);
    character().death(0.5f, 0, 0.3f, -0.177f);
    EXPECT_EQ(character().state, 10);
    EXPECT_EQ(weapon.transform().position(), thrownAt) << "fin acts once";
    tapNextFrame();
    EXPECT_EQ(character().state, 10) << "a caught character swings no more";
}

// Thrown away, the weapon tumbles down and comes to rest lying on the ground, not standing on end
// or hanging above it.
TEST_F(CharacterScriptTest, TheThrownWeaponComesToLieFlatOnTheGround) {
    startMatch();
    auto& weapon = *character().weaponScript;
    character().oops();
    step(600);
    const auto* floor = engine.find("Sol");
    ASSERT_NE(floor, nullptr);
    const float floorTop = floor->transform().position().y + 0.05f;
    EXPECT_NEAR(body(weapon.gameObject()).velocity().y, 0, 1e-3f) << "at rest";
    EXPECT_GT(weapon.transform().position().y, floorTop);
    EXPECT_LT(weapon.transform().position().y, floorTop + 0.05f) << "on the ground";
    // The weapon may have turned several times either way, and lies flat at any multiple of 180
    // degrees. The remainder is therefore measured from the nearer end: -542 leaves 2, and 178 is
    // also 2 away from flat.
    const float turn = std::fmod(std::fabs(weapon.transform().rotation()), 180.0f);
    EXPECT_LT(std::min(turn, 180 - turn), 3.0f) << "lying flat, at " << weapon.transform().rotation();
}

struct CaughtCase {
    int kind;
    float dx, dy;
    bool moves;
};

TEST_F(CharacterScriptTest, TheZombieThatCaughtHimHoldsHimByItsKind) {
    // dx and dy are added to the position handed to death: kind -11 puts him at 0.31 - 0.01 = 0.30
    // and -0.18 - 0.02 = -0.20. Kind -16 is the exception and leaves him where he stood.
    const CaughtCase cases[] = {{0, 0, 0.01f, true},      {-1, 0, 0.01f, true},     {-2, 0, 0.03f, true},
                                {-10, 0, 0.02f, true},    {-11, -0.01f, -0.02f, true}, {-12, 0, 0.02f, true},
                                {-13, 0.01f, 0.02f, true}, {-14, -0.01f, 0.02f, true}, {-15, -0.01f, 0.03f, true},
                                {-16, 0, 0, false},       {1, 0.03f, 0, true},      {2, 0, 0.03f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // A fresh scene for each row, since a character already caught would not start from his
        // resting place.
        engine.loadSceneNow(scenes::kGameScene);
        step();
        auto& ch = character();
        const auto rest = ch.transform().position();
        ch.death(0.5f, c.kind, 0.31f, -0.18f);
        const auto p = ch.transform().position();
        if (c.moves) {
            EXPECT_NEAR(p.x, 0.31f + c.dx, 1e-6);
            EXPECT_NEAR(p.y, -0.18f + c.dy, 1e-6);
        } else {
            EXPECT_EQ(p, rest);
        }
        // Checked for each kind, including the one that does not move him: the carrying speed does
        // not depend on the hold.
        EXPECT_NEAR(body(ch.gameObject()).velocity().x, 1.0f, 1e-6);
        EXPECT_NEAR(body(ch.gameObject()).velocity().y, 0.125f, 1e-6);
    }
}

TEST_F(CharacterScriptTest, RestsJustRightOfTheZoneAndIsHiddenOnceCarriedOff) {
    const float x = character().transform().position().x;
    EXPECT_GT(x, 0.3f);
    EXPECT_LT(x, 0.34f);
    startMatch();
    character().death(1.0f, 0, 0.3f, -0.177f);
    step(40);  // 0.1 time scale at first: slow
    // Waits for the hiding itself instead of a fixed frame count, because the slowed time
    // stretches the way out; 600 steps is only the limit.
    EXPECT_TRUE(stepUntil([&] { return !character().characterBack->activeSelf(); }, 600));
    EXPECT_GT(character().transform().position().x, 0.7f);
}

TEST_F(CharacterScriptTest, TheSwingTrailFadesInTenSteps) {
    startMatch();
    tapNextFrame();  // into swing B: two layers
    auto& halo = *character().haloScript;
    EXPECT_TRUE(halo.haloBack->enabled());
    EXPECT_TRUE(halo.haloFront->enabled());
    // The tap's own frame still shows both layers; ten more steps must switch them off before the
    // next swing can be told apart by its single layer.
    step(10);
    EXPECT_FALSE(halo.haloBack->enabled());
    EXPECT_FALSE(halo.haloFront->enabled());
    tapNextFrame();  // back to swing A: the front layer only
    EXPECT_FALSE(halo.haloBack->enabled());
    EXPECT_TRUE(halo.haloFront->enabled());
}

}  // namespace
}  // namespace play_tests
