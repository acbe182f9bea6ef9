/*
 * Checks the stage backdrops, where a standard picture lies under a disco layer and a slow-motion
 * layer that fade in and out with their modes. Activation enables a layer at opacity 0, and each
 * physics step then moves it by 0.02. A full layer can hide the standard picture, which returns as
 * soon as the mode is switched off, and the end of a fade-out disables the layer. The two layers
 * fade independently of each other.
 */
#include "scenery/scenery_elements.h"
#include "scenery_fixture.h"

namespace scenery_tests {
namespace {

// The physics steps are called one by one: the fades count steps, not frames.
class DecoFondScriptTest : public SceneryFixture {
protected:
    // Calls the physics update directly, without running a frame, so that a fade advances by
    // exactly `n` steps.
    template <class Script>
    void steps(Script& s, int n) {
        for (int i = 0; i < n; ++i) s.fixedUpdate();
    }
};

TEST_F(DecoFondScriptTest, LoadsItsThreePicturesFromTheStageFolder) {
    auto& terre = backdrop<Deco0TerreScript>(0);
    EXPECT_EQ(terre.SpriteRendererPrincipal->sprite().name(), "terreS");
    EXPECT_EQ(terre.spriteRendererDisco->sprite().name(), "terreD");
    EXPECT_EQ(terre.spriteRendererRalenti->sprite().name(), "terreR");
    for (auto* r : {terre.SpriteRendererPrincipal, terre.spriteRendererDisco, terre.spriteRendererRalenti})
        EXPECT_TRUE(r->sprite().valid());
}

// Fifty steps of 0.02 add up to 1 on paper, but the layer must still be short of full then; the
// 51st step sets exactly 1 and hides the standard picture. The way down is the same: still visible
// after 50 steps, then exactly 0 and disabled.
TEST_F(DecoFondScriptTest, ModeLayerFadesInOverFiftyOneStepsThenOutAgain) {
    auto& horizon = backdrop<Deco3HorizonScript>(3);
    auto& disco = *horizon.spriteRendererDisco;
    horizon.activationDisco();
    EXPECT_TRUE(disco.enabled());
    EXPECT_EQ(disco.color().a, 0.0f);
    steps(horizon, 50);
    EXPECT_LT(disco.color().a, 1.0f);
    EXPECT_TRUE(horizon.SpriteRendererPrincipal->enabled());
    steps(horizon, 1);
    EXPECT_EQ(disco.color().a, 1.0f);
    EXPECT_FALSE(horizon.SpriteRendererPrincipal->enabled()) << "hidden under the full disco picture";

    horizon.desactivationDisco();
    EXPECT_TRUE(horizon.SpriteRendererPrincipal->enabled()) << "back at once, under the fading layer";
    steps(horizon, 50);
    EXPECT_GT(disco.color().a, 0.0f);
    EXPECT_TRUE(disco.enabled());
    steps(horizon, 1);
    EXPECT_EQ(disco.color().a, 0.0f);
    EXPECT_FALSE(disco.enabled());
    EXPECT_EQ(disco.color().r, 1.0f) << "only the opacity moves";
}

// A fade-out goes on only while the opacity is above 0.02. After a single step up the layer stands
// at 0.02, so the next step sets it to 0 and disables it.
TEST_F(DecoFondScriptTest, SwitchedOffEarlyTheFadeEndsInTheNextStep) {
    auto& eau = backdrop<Deco2EauScript>(2);
    auto& ralenti = *eau.spriteRendererRalenti;
    eau.activationRalenti();
    steps(eau, 1);  // at 0.02, not above it
    eau.desactivationRalenti();
    steps(eau, 1);
    EXPECT_EQ(ralenti.color().a, 0.0f);
    EXPECT_FALSE(ralenti.enabled());
}

// Disabling belongs to the end of a fade-out. Here no step ran between the two switches, the
// opacity is still 0 and there is nothing to fade, so the layer stays enabled.
TEST_F(DecoFondScriptTest, SwitchedOffAtZeroTheLayerStaysOnButInvisible) {
    auto& eau = backdrop<Deco2EauScript>(2);
    auto& ralenti = *eau.spriteRendererRalenti;
    eau.activationRalenti();
    eau.desactivationRalenti();
    steps(eau, 5);
    EXPECT_EQ(ralenti.color().a, 0.0f);
    EXPECT_TRUE(ralenti.enabled());
}

TEST_F(DecoFondScriptTest, BothModesFadeApartAndTheEndOfOneShowsTheStandardPictureAgain) {
    auto& ciel = backdrop<Deco2CielScript>(2);
    ciel.activationRalenti();
    steps(ciel, 51);
    ciel.activationDisco();
    // Ten steps bring disco to 0.2 and ten more take it back to 0, while slow motion stays at 1
    // throughout.
    steps(ciel, 10);
    EXPECT_EQ(ciel.spriteRendererRalenti->color().a, 1.0f);
    EXPECT_NEAR(ciel.spriteRendererDisco->color().a, 0.2f, 1e-5);
    ciel.desactivationDisco();
    EXPECT_TRUE(ciel.SpriteRendererPrincipal->enabled()) << "although slow motion is still fully shown";
    steps(ciel, 10);
    EXPECT_FALSE(ciel.spriteRendererDisco->enabled());
    EXPECT_EQ(ciel.spriteRendererRalenti->color().a, 1.0f);
}

TEST_F(DecoFondScriptTest, ActivationDuringAFadeOutStartsAgainFromZero) {
    auto& horizon = backdrop<Deco4HorizonScript>(4);
    horizon.activationDisco();
    steps(horizon, 51);
    horizon.desactivationDisco();
    // Ten steps down leave the layer at about 0.8. Switching the mode on again drops it to 0 at
    // once instead of continuing from there.
    steps(horizon, 10);
    horizon.activationDisco();
    EXPECT_EQ(horizon.spriteRendererDisco->color().a, 0.0f);
}

// Unlike the other backdrops, this one keeps its standard picture enabled under a full layer.
// Sixty steps are more than the 51 a fade needs.
TEST_F(DecoFondScriptTest, HalloweenLayersStartClearAndLeaveTheStandardPictureOn) {
    auto& back = backdrop<Deco6BackScript>(6);
    EXPECT_EQ(back.spriteRendererDisco->color(), (platform::Color{1, 1, 1, 0}));
    EXPECT_EQ(back.spriteRendererRalenti->color(), (platform::Color{1, 1, 1, 0}));
    back.activationDisco();
    steps(back, 60);
    EXPECT_EQ(back.spriteRendererDisco->color().a, 1.0f);
    EXPECT_TRUE(back.SpriteRendererPrincipal->enabled());
}

TEST_F(DecoFondScriptTest, LeftOnAtLoadAModeLayerFadesOut) {
    auto& terre = backdrop<Deco0TerreScript>(0);
    terre.spriteRendererDisco->setEnabled(true);
    terre.spriteRendererDisco->setAlpha(0.1f);
    steps(terre, 5);
    EXPECT_FALSE(terre.spriteRendererDisco->enabled());
}

TEST_F(DecoFondScriptTest, FadesStopWithTheGameAtTimeScaleZero) {
    auto& horizon = backdrop<Deco3HorizonScript>(3);
    horizon.activationDisco();
    // Whole frames are run here instead of direct calls, since the point is that the game loop
    // gives no physics steps at time scale 0.
    step(10);
    const float a = horizon.spriteRendererDisco->color().a;
    EXPECT_GT(a, 0.0f);
    platform::Time::setTimeScale(0);
    step(60);
    EXPECT_EQ(horizon.spriteRendererDisco->color().a, a);
}

}  // namespace
}  // namespace scenery_tests
