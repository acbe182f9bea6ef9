/*
 * Checks the 300 light spots of the disco and the ball they surround. Activation shows the group,
 * fades each spot in by 0.05 a frame up to its own target and lets the ball drop. Deactivation
 * fades the spots out from wherever they are, and the group switches itself off once countFin has
 * reached 300. The data of a spot lies in parallel arrays, so one index has to mean the same spot
 * in all of them.
 */
#include <cmath>
#include <set>

#include "effects_fixture.h"
#include "platform/animation.h"
#include "play/boule_script.h"
#include "play/camera_script.h"

namespace effects_tests {
namespace {

using platform::GameObject;
using platform::SpriteRenderer;

class BouleEtFacetteScriptTest : public EffectsFixture {
protected:
    GameObject& spot(int i) { return *facettes().facette[static_cast<std::size_t>(i)]; }
    SpriteRenderer& light(int i) { return *facettes().spriteRendererFacette[static_cast<std::size_t>(i)]; }
    float opacity(int i) { return light(i).color().a; }
    float target(int i) { return facettes().alpha[static_cast<std::size_t>(i)]; }

    // Every spot at the same opacity (well below every target, so none has landed yet).
    void expectAllAt(float a) {
        // The lowest target is 5 / 50 + 0.45 = 0.55, so a common opacity can be expected only
        // below that.
        for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) ASSERT_NEAR(opacity(i), a, 1e-5) << "spot " << i;
    }
};

// Compares with the nearest whole number within a tolerance, because a hundredth such as 1.27 is
// not exact as a float and times 100 may come out just beside 127.
bool isHundredth(float v) { return std::fabs(v * 100 - std::round(v * 100)) < 1e-3f; }

TEST_F(BouleEtFacetteScriptTest, SetUpTakesThreeHundredSpotsFromThePoolAndWaitsForTheFirstDisco) {
    const float h = CameraScript::halfHeight();
    EXPECT_NEAR(h, 0.8888889f, 1e-6) << "9:16 portrait";
    const float ball = BouleScript::ballHeight();
    EXPECT_NEAR(ball, 0.35f * h, 1e-5);
    EXPECT_NEAR(facettes().bouleScript->transform().position().y, ball, 1e-6);

    EXPECT_TRUE(facettes().init);
    EXPECT_FALSE(facettes().gameObject().activeSelf());
    // Holds the addresses of the spots, so a pool that handed out the same object twice would
    // leave fewer than 300 entries.
    std::set<GameObject*> distinct;
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(facettes().facette[static_cast<std::size_t>(i)], nullptr);
        distinct.insert(&spot(i));
        EXPECT_TRUE(spot(i).compareTag("Facette"));
        EXPECT_FALSE(spot(i).activeSelf());
        const float v = facettes().vitesse[static_cast<std::size_t>(i)];
        EXPECT_GE(v, 5);
        EXPECT_LE(v, 30);
        // Size and target opacity both follow from the speed: 5 gives a scale of 0.75 and a target
        // of 0.55, while 30 gives 1.25 and 1.05. Faster spots are therefore larger and brighter.
        EXPECT_FLOAT_EQ(facettes().scale[static_cast<std::size_t>(i)], v / 50 + 0.65f);
        EXPECT_FLOAT_EQ(spot(i).transform().localScale().x, v / 50 + 0.65f);
        EXPECT_FLOAT_EQ(target(i), v / 50 + 0.45f);
        const platform::Color c = light(i).color();
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.66f);
            EXPECT_LE(channel, 2.54f);
            EXPECT_TRUE(isHundredth(channel)) << channel;
        }
        EXPECT_EQ(c.a, 0);
        // The light hangs below the ball, between the bottom of the screen and 0.08 under the ball,
        // whatever the turn; the spot's scale stretches that distance.
        const platform::Vec3 centre = spot(i).transform().position();
        EXPECT_NEAR(centre.y, ball, 1e-6);
        const platform::Vec3 p = spot(i).child(0)->transform().position();
        // Dividing by the scale undoes the stretching, so one range fits spots of all sizes. The
        // straight-line distance is used because the turn of the spot moves the light around the
        // centre without changing it. The upper limit is about 0.889 + 0.311 = 1.2.
        const float distance = std::hypot(p.x - centre.x, p.y - centre.y) / spot(i).transform().localScale().x;
        EXPECT_GE(distance, 0.08f - 1e-4f);
        EXPECT_LE(distance, h + ball + 1e-4f);
    }
    EXPECT_EQ(distinct.size(), 300u);
}

TEST_F(BouleEtFacetteScriptTest, SpotsFadeInOutFromWhereTheyAreAndBackIn) {
    facettes().activation();
    EXPECT_TRUE(facettes().gameObject().activeSelf());
    EXPECT_TRUE(spot(0).activeSelf());
    // Five frames of 0.05 give 0.25. The fade-out then takes it to 0.2 and 0.1, and the second
    // activation goes on from there to 0.15. A fade that restarted from 0 or from the target would
    // miss these values.
    step(5);
    expectAllAt(0.25f);

    facettes().desactivation();  // ended before the spots were in
    step();
    expectAllAt(0.2f);
    step(2);
    expectAllAt(0.1f);

    facettes().activation();  // back before they were all out
    step();
    expectAllAt(0.15f);
    // From 0.15, a spot with the highest target of 1.05 needs 18 frames, so 30 bring every spot
    // in. Those that get there early must stop on their target.
    step(30);
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) ASSERT_FLOAT_EQ(opacity(i), target(i)) << "lands exactly";

    facettes().desactivation();
    step(18);
    EXPECT_TRUE(facettes().gameObject().activeSelf()) << "the brightest spots (above 0.95) are not out yet";
    // countFin is the number of spots that have finished fading out; the group has to stay active
    // while it is below 300, or the last spots would vanish abruptly.
    EXPECT_LT(facettes().countFin, 300);
    step(3);  // 21 frames take out even a spot at the highest opacity, 1.05
    EXPECT_EQ(facettes().countFin, 300);
    EXPECT_FALSE(facettes().gameObject().activeSelf());
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) ASSERT_FALSE(spot(i).activeSelf());
}

TEST_F(BouleEtFacetteScriptTest, SpotsTurnClockwiseAtTheirOwnSpeedOnGameTime) {
    facettes().activation();
    step();
    const float before = spot(7).transform().localRotation();
    const float v = facettes().vitesse[7];
    step();
    // The remainder brings the difference into -180 to 180, so a turn from 0.1 to 359.8 degrees
    // reads as -0.3 and not as 359.7. The speed is in degrees per second, hence the division by 60
    // for one frame.
    const float turned = std::remainder(spot(7).transform().localRotation() - before, 360.0f);
    EXPECT_NEAR(turned, -v / 60, 1e-3);

    // Frames still run with a time scale of 0, but no game time passes, so the rotation must stay
    // the same.
    platform::Time::setTimeScale(0);
    const float paused = spot(7).transform().localRotation();
    step(5);
    EXPECT_FLOAT_EQ(spot(7).transform().localRotation(), paused);
}

// Each physics step the shared counter visits every spot; the spot where it runs out blinks.
TEST_F(BouleEtFacetteScriptTest, SpotsBlinkOnlyWhileOn) {
    facettes().activation();
    int hiddenSeen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) {
            const float s = spot(i).transform().localScale().x;
            // A blink sets the scale to 0 and leaves the object active; at any other moment the
            // spot must have its own full scale.
            if (s == 0) ++hiddenSeen;
            else ASSERT_FLOAT_EQ(s, facettes().scale[static_cast<std::size_t>(i)]);
        }
        ASSERT_GE(facettes().tempsChange, 1);
        ASSERT_LT(facettes().temps, facettes().tempsChange);
    }
    // Without this the loop above would also pass if no spot had ever blinked.
    EXPECT_GT(hiddenSeen, 0);

    facettes().desactivation();
    // Some spots may be hidden at this moment. They have to stay so during the fade-out, and the
    // counter must stand still with them.
    std::vector<float> scales;
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i) scales.push_back(spot(i).transform().localScale().x);
    const int temps = facettes().temps;
    step(5);
    EXPECT_EQ(facettes().temps, temps);
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i)
        ASSERT_EQ(spot(i).transform().localScale().x, scales[static_cast<std::size_t>(i)]);

    // Activation restores the scales itself, before any frame is stepped, so a spot caught in
    // mid-blink does not start the next disco hidden.
    facettes().activation();
    for (int i = 0; i < BouleEtFacetteScript::kSpots; ++i)
        ASSERT_FLOAT_EQ(spot(i).transform().localScale().x, facettes().scale[static_cast<std::size_t>(i)])
            << "every spot shows again";
}

TEST_F(BouleEtFacetteScriptTest, TheBallDropsInAndIsPulledBackUp) {
    auto& animator = *facettes().bouleScript->animator;
    EXPECT_EQ(animator.currentState(), "Cache");
    facettes().activation();
    EXPECT_EQ(animator.currentState(), "BouleStart");
    step(80);
    EXPECT_EQ(animator.currentState(), "Tourne");
    EXPECT_NEAR(facettes().bouleScript->gameObject().findChild("Corde")->transform().localPosition().y, 0, 1e-6);
    facettes().desactivation();
    step();
    EXPECT_EQ(animator.currentState(), "BouleFin");
    step(60);
    EXPECT_EQ(animator.currentState(), "Cache");

    // A disco that ends before the ball is down, then another one: the new descent is not sent
    // straight back up by the old exit.
    facettes().activation();
    // No frame runs between these calls, so the animator has not yet acted on the exit when the
    // next descent starts. The exit must be cancelled, not merely overtaken.
    facettes().desactivation();
    facettes().activation();
    step(2);
    EXPECT_EQ(animator.currentState(), "BouleStart");
}

}  // namespace
}  // namespace effects_tests
