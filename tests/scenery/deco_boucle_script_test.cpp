/*
 * Checks the looping scenery animations, which show one named picture after another, and the tints
 * that the disco and slow-motion modes lay over them. `single` builds a script on a stage with its
 * first update already run, so the loop has moved on once unless the time scale is 0. `step` then
 * advances frames of 1/60 s, and the tests read the frame index, sprite name and colour straight
 * from the script. The time scale is shared platform state, so it must be set before an element is
 * built if the first update is to hold.
 */
#include "scenery/scenery_elements.h"
#include "scenery_fixture.h"

namespace scenery_tests {
namespace {

using decor::NomsImages;
using decor::TeinteDecor;

class DecoBoucleScriptTest : public SceneryFixture {};

// The loop has five pictures, 0 to 4. Held at time scale 0 it shows 2; the first update with time
// running goes to 3 without a wait, and from there a picture lasts 0.1 s, which is six frames.
TEST_F(DecoBoucleScriptTest, MovesOnInItsFirstUpdateThenEveryFrameLength) {
    platform::Time::setTimeScale(0);  // wakes, and its first update holds
    auto& cameleon = single<Deco0CameleonDScript>(0);
    ASSERT_NE(cameleon.spriteRenderer, nullptr);
    EXPECT_EQ(cameleon.spriteRenderer->sprite().name(), "2");
    platform::Time::setTimeScale(1);
    step();
    EXPECT_EQ(cameleon.spriteRenderer->sprite().name(), "3");
    step(5);  // 5/60 s: not yet a tenth of a second
    EXPECT_EQ(cameleon.spriteRenderer->sprite().name(), "3");
    step(1);
    EXPECT_EQ(cameleon.spriteRenderer->sprite().name(), "4");
    // Seven frames are about 0.117 s: enough for one change but not for two, so 4 gives way to 0
    // and no further.
    step(7);
    EXPECT_EQ(cameleon.quelleImageJoue, 0) << "back to the first frame after the last";
    EXPECT_EQ(cameleon.spriteRenderer->sprite().name(), "0");
}

// The frame length counts in scaled time: at a third of the speed, 0.1 s takes 0.3 s, or 18
// frames. The checks fall at 17 and 19 frames, either side of that boundary, where rounding could
// decide.
TEST_F(DecoBoucleScriptTest, RunsSlowerInSlowMotionAndHoldsAtTimeScaleZero) {
    auto& toucan = single<Deco0ToucanScript>(0);  // its first update: frame 1
    platform::Time::setTimeScale(1.0f / 3);
    step(17);  // 17/60 s < 0.3 s
    EXPECT_EQ(toucan.quelleImageJoue, 1);
    step(2);
    EXPECT_EQ(toucan.quelleImageJoue, 2);
    platform::Time::setTimeScale(0);
    step(120);
    EXPECT_EQ(toucan.quelleImageJoue, 2);
}

// One naming case: a zero-based frame index, the folder's numbering style and the file name
// expected for it.
struct Nommage {
    int index;
    NomsImages noms;
    const char* nom;
};
class FrameNames : public ::testing::TestWithParam<Nommage> {};
TEST_P(FrameNames, FollowTheFoldersNaming) {
    EXPECT_EQ(decor::nomImage(GetParam().index, GetParam().noms), GetParam().nom);
}
// The simple style uses the index as it is, while the other two count from 1. `deuxChiffres` puts
// a fixed 0 in front, so index 9 gives 010; `troisChiffres` pads to three digits, so 8 gives 009
// and 9 gives 010.
INSTANTIATE_TEST_SUITE_P(DecoBoucleScript, FrameNames,
                         ::testing::Values(Nommage{0, NomsImages::simples, "0"}, Nommage{22, NomsImages::simples, "22"},
                                           Nommage{0, NomsImages::deuxChiffres, "01"},
                                           Nommage{9, NomsImages::deuxChiffres, "010"},
                                           Nommage{0, NomsImages::troisChiffres, "001"},
                                           Nommage{8, NomsImages::troisChiffres, "009"},
                                           Nommage{9, NomsImages::troisChiffres, "010"},
                                           Nommage{14, NomsImages::troisChiffres, "015"}));

TEST_F(DecoBoucleScriptTest, ThreeDigitLoopShowsItsFramesByName) {
    auto& cerceau = single<Deco5CerceauScript>(5);
    EXPECT_EQ(cerceau.spriteRenderer->sprite().name(), "002");
    // The limit of 200 frames keeps a loop that never reaches index 10 from hanging the run; the
    // assertion below then reports it.
    for (int i = 0; i < 200 && cerceau.quelleImageJoue != 10; ++i) step();
    ASSERT_EQ(cerceau.quelleImageJoue, 10);
    EXPECT_EQ(cerceau.spriteRenderer->sprite().name(), "011");
}

// Frames for the tint to reach each channel of a target from white.
TEST_F(DecoBoucleScriptTest, DiscoTintArrivesChannelByChannelAndItsEndBringsWhiteBack) {
    auto& singe = single<Deco0SingeGScript>(0);
    step();
    singe.activationDisco();
    // From white, green has 66/255 (about 0.26) to fall and gets there within 13 frames, while red
    // has further to go and is still on its way. Four more frames bring red to its target too.
    step(13);
    EXPECT_FLOAT_EQ(singe.teinte.g, 189 / 255.0f);
    EXPECT_GT(singe.teinte.r, 169 / 255.0f);
    step(4);
    const auto c = singe.spriteRenderer->color();
    EXPECT_EQ(c.r, TeinteDecor::kDisco.x);
    EXPECT_EQ(c.g, TeinteDecor::kDisco.y);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);
    singe.desactivationDisco();
    step(17);
    EXPECT_EQ(singe.spriteRenderer->color(), (platform::Color{1, 1, 1, 1}));
}

// The tint follows the latest call, not the set of modes that are on. Each wait of 17 frames is
// long enough for a change of tint to finish, so the exact target can be compared.
TEST_F(DecoBoucleScriptTest, TheLastSwitchWinsEvenWithTheOtherModeStillOn) {
    auto& lapin = single<Deco3LapinScript>(3);
    step();
    lapin.activationRalenti();
    step(17);
    EXPECT_EQ(lapin.spriteRenderer->color().g, TeinteDecor::kRalenti.y);
    lapin.activationDisco();  // slow motion is still on
    step(17);
    EXPECT_EQ(lapin.spriteRenderer->color().g, TeinteDecor::kDisco.y);
    lapin.desactivationDisco();  // back to white, not to the slow-motion grey
    step(17);
    EXPECT_EQ(lapin.spriteRenderer->color(), (platform::Color{1, 1, 1, 1}));
}

TEST_F(DecoBoucleScriptTest, OwnOpacityComesOnlyWithATintChange) {
    auto& chouette = single<Deco3ChouetteScript>(3);
    step();
    chouette.spriteRenderer->setAlpha(0.2f);  // at its target tint: nothing touches the colour
    step(30);
    EXPECT_EQ(chouette.spriteRenderer->color().a, 0.2f);
    chouette.activationDisco();
    step();
    EXPECT_EQ(chouette.spriteRenderer->color().a, 0.5f);
    chouette.activationRalenti();
    step();
    EXPECT_EQ(chouette.spriteRenderer->color().a, 0.33f);
    step(20);  // grey reached: the opacity stays
    chouette.spriteRenderer->setAlpha(0.7f);
    step(3);
    EXPECT_EQ(chouette.spriteRenderer->color().a, 0.7f);
    chouette.descativationRalenti();
    step();
    EXPECT_EQ(chouette.spriteRenderer->color().a, 1.0f);
}

TEST_F(DecoBoucleScriptTest, PlainLoopsHaveNoModeSwitches) {
    // Checked at compile time: giving the plain loop mode switches, or taking them from the frog,
    // stops the build instead of failing a run.
    static_assert(!HasModeSwitches<Deco2Onde0Script>);
    static_assert(HasModeSwitches<Deco2GrenouilleScript>);
    auto& onde = single<Deco2Onde0Script>(2);
    EXPECT_EQ(onde.spriteRenderer->sprite().name(), "3") << "frame 2 first, then 3";
    step(40);
    EXPECT_EQ(onde.spriteRenderer->color(), (platform::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace scenery_tests
