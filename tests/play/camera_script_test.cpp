/*
 * Drives a CameraScript on a bare camera object and checks the view size it takes from the
 * screen's shape, and how a kick's offset moves the camera and decays. Each test builds its own
 * camera through makeCamera, which also sets the camera pointer the assertions read.
 */
#include "platform/input.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "support/engine_fixture.h"

namespace play_tests {
namespace {

class CameraScriptTest : public testing_support::EngineFixture {
protected:
    CameraScript& makeCamera() {
        auto& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.addComponent<platform::Camera>();
        auto& script = o.addComponent<CameraScript>();
        step();
        camera = o.getComponent<platform::Camera>();
        return script;
    }
    platform::Camera* camera = nullptr;
};

struct Ratio {
    int w, h;
    float halfHeight;
};

TEST_F(CameraScriptTest, FieldIsOneUnitWideOnEveryShape) {
    // The expected half height is h / (2w): 1920 / (2 × 1080) = 0.8889. Half the width then comes
    // to 0.5 on each shape.
    for (const Ratio r : {Ratio{1080, 1920, 0.8888889f}, Ratio{1536, 2048, 0.6666667f}, Ratio{1080, 2520, 1.1666667f}}) {
        platform::Screen::setSize(r.w, r.h);
        makeCamera();
        EXPECT_NEAR(camera->orthographicSize(), r.halfHeight, 1e-6);
        EXPECT_NEAR(CameraScript::halfHeight(), r.halfHeight, 1e-6);
        EXPECT_NEAR(camera->halfWidth(), 0.5f, 1e-6);
        engine.destroyAll();
    }
}

TEST_F(CameraScriptTest, KicksResetRatherThanAddAndEaseBack) {
    auto& script = makeCamera();
    script.hit();
    script.hit();
    EXPECT_FLOAT_EQ(script.camX, 0.015f);
    EXPECT_FLOAT_EQ(script.camY, 0.01f);
    EXPECT_FLOAT_EQ(camera->position().x, 0.015f);
    EXPECT_FLOAT_EQ(camera->position().z, -10);
    // A step takes 0.003 off camX, so 0.015 becomes 0.012 here and reaches 0 after four more.
    step();
    EXPECT_FLOAT_EQ(script.camX, 0.012f);
    EXPECT_FLOAT_EQ(script.camY, 0) << "the upward kick lasts one frame";
    step(4);
    EXPECT_FLOAT_EQ(script.camX, 0);
    EXPECT_FLOAT_EQ(camera->position().x, 0);

    script.hitSmall();
    EXPECT_FLOAT_EQ(script.camX, 0.0075f);
    EXPECT_FLOAT_EQ(script.camY, 0.005f);
}

TEST_F(CameraScriptTest, ADownwardOffsetEasesBackWithTheTimeScale) {
    auto& script = makeCamera();
    // Half the time scale halves the step: -0.006 + 0.003 × 0.5 = -0.0045.
    script.camY = -0.006f;
    platform::Time::setTimeScale(0.5f);
    step();
    EXPECT_NEAR(script.camY, -0.0045f, 1e-6);
    platform::Time::setTimeScale(1);
}

}  // namespace
}  // namespace play_tests
