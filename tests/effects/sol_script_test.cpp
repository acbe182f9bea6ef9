// The floor's thud and the game camera's framing, in the game scene.
#include "effects_fixture.h"
#include "platform/physics.h"
#include "play/camera_script.h"

namespace effects_tests {
namespace {

class SolScriptTest : public EffectsFixture {};

TEST_F(SolScriptTest, AnythingLandingOnTheFloorThuds) {
    auto& falling = engine.createObject("Falling");
    falling.transform().setLocalPosition({0, -0.2f, 0});
    falling.addComponent<platform::Rigidbody2D>(platform::BodyType::Dynamic);
    falling.addComponent<platform::CircleCollider2D>(0.03f).setLayer(scenes::layers::kWeapon);
    auto thuds = [] {
        int n = 0;
        for (const auto& e : platform::Trace::recorded("sound"))
            if (e["key"] == "sol") ++n;
        return n;
    };
    ASSERT_TRUE(stepUntil([&] { return thuds() > 0; }, 120));
    EXPECT_EQ(thuds(), 1);
}

// A 9:16 portrait screen: a field one unit wide, 0.8889 of half-height; a second hit starts the
// kick again rather than adding to it.
TEST_F(SolScriptTest, TheGameCameraFramesTheFieldAndKicksFromRest) {
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize(), 0.8889f, 1e-4);
    EXPECT_NEAR(camera->screenToWorldPoint({0, 960, 10}).x, -0.5f, 1e-5);
    EXPECT_NEAR(camera->screenToWorldPoint({1080, 960, 10}).x, 0.5f, 1e-5);
    game().Hit();
    game().Hit();
    EXPECT_FLOAT_EQ(game().cameraScript->camX, 0.015f);
    EXPECT_FLOAT_EQ(camera->position().x, 0.015f);
}

}  // namespace
}  // namespace effects_tests
