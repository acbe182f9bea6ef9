// The small scripts that fit the screen and dress it: height setter, glint, refusal shake, level
// pips, and the camera of the game scene.
#include <cmath>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "play/bumps_script.h"
#include "play/camera_shake_screen_script.h"
#include "play/camera_script.h"
#include "play/hauteur_script.h"
#include "play/reflet_script.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace effects_tests {
namespace {

using platform::GameObject;

class ScreenFitTest : public testing_support::EngineFixture {};

struct Shape {
    int w, h;
    float halfHeight;
};

TEST_F(ScreenFitTest, AHeightIsCountedIn75thsOfTheCameraHalfHeight) {
    // With the field one unit wide, the half-height is h / w / 2: 1920 / 1080 / 2 = 0.8889. A
    // hauteur of 30 then gives y = 0.8889 * 30 / 75 = 0.3556.
    for (const Shape s : {Shape{1080, 1920, 0.8888889f}, Shape{1536, 2048, 0.6666667f}, Shape{1080, 2520, 1.1666667f}}) {
        SCOPED_TRACE(s.h);
        platform::Screen::setSize(s.w, s.h);
        auto& o = engine.createObject("Hauteur");
        // The starting y of 5 and z of 0 differ from the expected results, so the checks show that
        // the script overwrites both and leaves x alone.
        o.transform().setLocalPosition({0.2f, 5, 0});
        o.addComponent<HauteurScript>().hauteur = 30;
        step();
        EXPECT_NEAR(o.transform().localPosition().y, s.halfHeight * 30 / 75, 1e-6);
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.2f);
        EXPECT_EQ(o.transform().localPosition().z, 1);
        // Each shape starts with no object left over from the one before.
        engine.destroyAll();
    }
}

// Every duree seconds of real time the glint sweeps 0.6 up, faster each frame, then waits again.
TEST_F(ScreenFitTest, AGlintSweepsUpAfterItsWaitAndRestsAgain) {
    auto& o = engine.createObject("Reflet");
    o.transform().setLocalPosition({0, 0.2f, 0});
    auto& glint = o.addComponent<RefletScript>();
    step();
    EXPECT_FLOAT_EQ(glint.posY, 0.2f);
    // 170 frames are about 2.8 seconds, just short of the wait. The loop below allows 20 more
    // frames for the sweep to begin.
    step(170);
    EXPECT_FALSE(glint.go) << "three seconds of real time first";
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.2f);

    float y = 0.2f, speed = 0.01f;
    // Shared by both loops: the frames spent waiting for the start also count towards the cap of
    // 100 that ends the second loop if the glint never stops.
    int frames = 0;
    while (!glint.go && frames++ < 20) step();
    ASSERT_TRUE(glint.go);
    EXPECT_NEAR(o.transform().localPosition().y, 0.214f, 1e-6) << "the first move is 0.01 + 0.004";
    // The sweep's first move has already happened here, so position and speed are read again as
    // the base for the frame by frame comparison.
    y = o.transform().localPosition().y;
    speed = glint.vitesse;
    while (glint.go && frames++ < 100) {
        step();
        // On the frame the sweep ends, the glint is already back at its rest height and speed, so
        // the checks for rising and speeding up would fail there.
        if (!glint.go) break;
        const float now = o.transform().localPosition().y;
        EXPECT_GT(now - y, 0);
        EXPECT_GE(glint.vitesse, speed);
        EXPECT_LT(glint.vitesse, 0.1f);
        EXPECT_LT(now, 0.8f);
        y = now;
        speed = glint.vitesse;
    }
    // Tells a sweep that finished from a loop that ran out of frames.
    ASSERT_FALSE(glint.go);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.2f) << "back to rest";
    EXPECT_FLOAT_EQ(glint.vitesse, 0.01f);
    EXPECT_GE(glint.duree, 3);
    EXPECT_LE(glint.duree, 8);
    // The next wait is a whole number of seconds from 3 to 8.
    EXPECT_EQ(glint.duree, std::floor(glint.duree));
}

TEST_F(ScreenFitTest, ARefusalDipsTheCameraAndEasesItBackKeepingX) {
    auto& o = engine.createObject("Main Camera");
    o.addComponent<platform::Camera>();
    o.transform().setLocalPosition({0.1f, 0, -10});
    auto& shake = o.addComponent<CameraShakeScreenScript>();
    step();
    shake.ShakeIt();
    EXPECT_FLOAT_EQ(shake.camY, -0.02f);
    EXPECT_EQ(o.transform().position(), (platform::Vec3{0.1f, -0.02f, -10}));
    step();
    EXPECT_NEAR(shake.camY, -0.018f, 1e-6);
    EXPECT_NEAR(o.transform().position().y, -0.018f, 1e-6);
    // The dip shrinks by 0.002 a frame at full speed, so half speed takes 0.001 off: -0.018
    // becomes -0.017.
    platform::Time::setTimeScale(0.5f);
    step();
    EXPECT_NEAR(shake.camY, -0.017f, 1e-6) << "eases with the time scale";
    platform::Time::setTimeScale(1);
    // Eight steps of 0.002 bring -0.017 to -0.001, and the ninth would overshoot to 0.001. The
    // exact comparison with 0 shows that the easing stops at rest.
    step(9);
    EXPECT_EQ(shake.camY, 0);
    EXPECT_EQ(o.transform().position(), (platform::Vec3{0.1f, 0, -10}));

    // With no frame between the two calls, a dip that added up would reach -0.04.
    shake.ShakeIt();
    shake.ShakeIt();
    EXPECT_FLOAT_EQ(shake.camY, -0.02f) << "a second refusal restarts the dip";
}

// The pips show "Bumps/<level − 1>" and follow a level bought while the screen is up.
TEST_F(ScreenFitTest, LevelPipsFollowTheUpgradesLevel) {
    // The pips read the level through Variables::instance, so this object has to exist before the
    // first step.
    scenes::addVariablesObject(engine);
    auto& o = engine.createObject("Bumps");
    auto& image = o.addComponent<platform::Image>();
    auto& pips = o.addComponent<BumpsScript>();
    pips.quelleStat = "partyBeast";
    pips.image = &image;
    step();
    Variables& vars = *Variables::instance;
    const int level = vars.getStatLevel("partyBeast");
    if (pips.spriteSheet.empty()) GTEST_SKIP() << "no generated pictures";
    EXPECT_EQ(image.sprite().name(), std::to_string(level - 1));
    vars.acheteStat("partyBeast");
    ASSERT_EQ(vars.getStatLevel("partyBeast"), level + 1);
    step();
    // The picture's number is one below the level, so after the purchase it equals the level read
    // before it: level 1 shows "0", then level 2 shows "1".
    EXPECT_EQ(image.sprite().name(), std::to_string(level));
}

}  // namespace
}  // namespace effects_tests
