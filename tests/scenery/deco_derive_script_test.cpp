/*
 * Checks the drifting scenery strips, each made of two copies side by side that move together and
 * jump to the far side once they are a full width out. `drift` builds a pair on a stage at a given
 * position and runs its first update, so one frame's movement is already included unless the time
 * scale is 0. The tests then read or overwrite the copies' positions and step whole frames.
 */
#include <cmath>

#include "scenery/scenery_elements.h"
#include "scenery_fixture.h"

namespace scenery_tests {
namespace {

using decor::TeinteDecor;

class DecoDeriveScriptTest : public SceneryFixture {
protected:
    // The width is taken from the second copy's renderer and serves for both copies.
    template <class Script>
    static float width(Script& s) {
        return s.spriteRendererBrume1->size().x;
    }
    static float x(platform::GameObject* o) { return o->transform().position().x; }
};

// One frame's drift at time scale 1.
template <class Script>
float kDecoPas(const Script&) {
    // The speed is signed and counts per frame, not per second: negative drifts left, positive
    // right.
    return Script::params.vitesse;
}

// A strip drifting left has its second copy one width to the right, and one drifting right has it
// to the left, at 0.25 minus the width here. The reflection differs: its second copy stands at
// minus one width, whatever the 0.25 given for the first.
TEST_F(DecoDeriveScriptTest, SecondCopyStartsOneStripAlongOnTheSideItComesFrom) {
    platform::Time::setTimeScale(0);  // placed, not yet moved
    auto& gauche = drift<Deco2NuagesGScript>(2, 0, 0.7f);
    const float w = width(gauche);
    EXPECT_NEAR(w, 1.1111f, 1e-3);
    EXPECT_EQ(x(gauche.brume1), w);
    EXPECT_EQ(gauche.brume1->transform().position().y, 0.7f);

    auto& droite = drift<Deco6BrumeBasScript>(6, 0.25f);
    EXPECT_FLOAT_EQ(x(droite.brume1), 0.25f - width(droite));

    auto& reflet = drift<Deco2RefletEauScript>(2, 0.25f);
    EXPECT_EQ(x(reflet.brume1), -width(reflet));
}

TEST_F(DecoDeriveScriptTest, DriftsAtItsSpeedTimesTheTimeScale) {
    auto& brume = drift<Deco3BrumeRScript>(3);  // and its first frame's drift
    EXPECT_NEAR(x(brume.brume0), -0.002f, 1e-6);
    platform::Time::setTimeScale(0.5f);
    // Ten frames at half speed add 10 × 0.001 to the 0.002 already covered, which gives −0.012.
    step(10);
    EXPECT_NEAR(x(brume.brume0), -0.012f, 1e-5);
    EXPECT_EQ(brume.brume0->transform().position().y, 0.3f);
    platform::Time::setTimeScale(0);
    step(60);
    EXPECT_NEAR(x(brume.brume0), -0.012f, 1e-5) << "still in a pause";
}

// A start from which one frame's drift lands exactly on `target` in single precision.
float startLandingOn(float target, float pas) {
    // Because of rounding, `target - pas` plus `pas` may miss `target`, so the start moves one
    // representable float at a time towards a sum that fits. After 64 tries it is returned as it
    // is, which is why callers assert the sum first.
    float start = target - pas;
    for (int i = 0; i < 64 && start + pas != target; ++i)
        start = std::nextafter(start, start + pas < target ? 10.0f : -10.0f);
    return start;
}

// The limit is inclusive and is tested after the move, in the same frame: a copy landing exactly
// on −w reappears at +w, and the right-hand drift mirrors this. A start that was only nearly right
// would not exercise the equality.
TEST_F(DecoDeriveScriptTest, ACopyEndingAFrameExactlyAFullWidthOutWrapsInThatFrame) {
    auto& gauche = drift<Deco2NuagesGScript>(2);
    const float w = width(gauche);
    const float start = startLandingOn(-w, kDecoPas(gauche));
    ASSERT_EQ(start + kDecoPas(gauche), -w);
    gauche.brume0->transform().setPosition({start, 0.3f, 0});
    step();
    EXPECT_FLOAT_EQ(x(gauche.brume0), w);

    auto& droite = drift<Deco6NuagesFrontScript>(6);
    const float wd = width(droite);
    const float startD = startLandingOn(wd, kDecoPas(droite));
    ASSERT_EQ(startD + kDecoPas(droite), wd);
    droite.brume1->transform().setPosition({startD, 0.3f, 0});
    step();
    EXPECT_FLOAT_EQ(x(droite.brume1), -wd);
}

TEST_F(DecoDeriveScriptTest, TintedPairTintsBothCopiesAndThePlainOneHasNoSwitches) {
    static_assert(!HasModeSwitches<Deco1GrosseBrumeScript>);
    auto& brume = drift<Deco4BrumeH0>(4);
    step();
    brume.activationRalenti();
    step(17);
    for (auto* r : {brume.spriteRendererBrume0, brume.spriteRendererBrume1})
        EXPECT_EQ(r->color(), (platform::Color{TeinteDecor::kRalenti.x, TeinteDecor::kRalenti.y,
                                                TeinteDecor::kRalenti.z, 1}));
}

}  // namespace
}  // namespace scenery_tests
