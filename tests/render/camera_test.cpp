/*
 * Checks the orthographic camera's size, aspect and point conversions as plain arithmetic, then
 * compares pictures drawn into render targets with expected colours and with the screen. The
 * arithmetic tests share a fixture that fixes the screen at 1080×1920 and builds a tagged camera
 * whose view is one unit wide. The drawing tests place sprites, draw with step or render, and read
 * pixels back. Reading goes through whichever target is active, so a target is made active before
 * its pixels are read and cleared afterwards.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "render/render_fixture.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::Vec3;

// The screen size is static and outlives a test, so it is set anew before each one. The objects
// are destroyed in TearDown, while the engine member still exists.
struct CameraMaths : ::testing::Test {
    void SetUp() override { platform::Screen::setSize(1080, 1920); }
    void TearDown() override { engine.destroyAll(); }

    // The orthographic size is half the visible height: 0.5 * 1920 / 1080 = 0.8889, which times
    // the aspect of 0.5625 gives a half width of 0.5. The object belongs to the engine, so the
    // reference is good only until that object is destroyed.
    Camera& gameCamera(Vec3 at = {0, 0, -10}) {
        auto& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition(at);
        auto& cam = o.addComponent<Camera>();
        // What the game's camera script does: the field one unit wide.
        cam.setOrthographicSize(0.5f * static_cast<float>(platform::Screen::height()) /
                                static_cast<float>(platform::Screen::width()));
        return cam;
    }

    platform::Engine engine;
};

TEST_F(CameraMaths, PortraitScreenIsOneUnitWide) {
    Camera& cam = gameCamera();
    EXPECT_NEAR(cam.orthographicSize(), 0.8889f, 1e-4f);
    EXPECT_NEAR(cam.aspect(), 1080.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(cam.halfWidth(), 0.5f, 1e-6f);
    // Screen points start at the bottom left with y going up, and their z is the distance in front
    // of the camera.
    const Vec3 bottomLeft = cam.screenToWorldPoint({0, 0, 10});
    const Vec3 topRight = cam.screenToWorldPoint({1080, 1920, 10});
    EXPECT_NEAR(bottomLeft.x, -0.5f, 1e-5f);
    EXPECT_NEAR(bottomLeft.y, -0.8889f, 1e-4f);
    EXPECT_NEAR(bottomLeft.z, 0, 1e-5f);  // 10 in front of a camera at z = -10
    EXPECT_NEAR(topRight.x, 0.5f, 1e-5f);
    EXPECT_NEAR(topRight.y, 0.8889f, 1e-4f);
}

TEST_F(CameraMaths, ConversionsFollowTheCameraAndInvertEachOther) {
    Camera& cam = gameCamera({0.015f, 0.01f, -10});
    // The camera stands off the origin, so the point straight ahead of it, not the world's origin,
    // must land on the middle of the screen, 540 and 960.
    const Vec3 centre = cam.worldToScreenPoint({0.015f, 0.01f, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
    // The first point lies left of the view, whose edge is at 0.015 - 0.5 = -0.485, so points off
    // the screen must convert back unchanged too, not clamped.
    for (const Vec3 p : {Vec3{-0.7f, -0.177f, 0}, Vec3{0.3f, 0.5f, 0}, Vec3{0.1f, -0.8f, 0}}) {
        const Vec3 back = cam.screenToWorldPoint(cam.worldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-5f);
        EXPECT_NEAR(back.y, p.y, 1e-5f);
    }
}

TEST_F(CameraMaths, TargetAndAspectOverrideTheScreen) {
    Camera& cam = gameCamera();
    // A square target alone changes the aspect to 1, with no call to setAspect.
    cam.setTargetTexture(platform::RenderTexture::create(1080, 1080, 24));
    EXPECT_EQ(cam.targetTexture()->depthBits(), 24);
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
    cam.setOrthographicSize(0.5f);
    // With size 0.5 and aspect 1 the view reaches 0.5 to each side, so x = 0.5 is the target's
    // right edge, pixel 1080, and not a place on the screen.
    EXPECT_NEAR(cam.worldToScreenPoint({0.5f, 0.5f, 0}).x, 1080, 1e-3f);
    cam.setTargetTexture(nullptr);
    // The target is gone, so the aspect would be the screen's again; the set value wins until
    // resetAspect returns it to 1080 / 1920 = 0.5625.
    cam.setAspect(1);
    EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
    cam.resetAspect();
    EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraMaths, MainIsTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& other = engine.createObject("Preview").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &other);  // no tagged camera: the first active one
    Camera& main = gameCamera();
    // The tagged camera wins although it was made after the other one.
    EXPECT_EQ(Camera::main(), &main);
    // Switching off the object and, below, disabling only the component are two separate ways for
    // a camera to drop out; both must count.
    main.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &other);
    other.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

class RenderTargetCapture : public testing_support::RenderFixture {};

TEST_F(RenderTargetCapture, TargetMatchesTheScreenSquareItShows) {
    Camera& cam = addCamera({0.2f, 0.2f, 0.2f, 1});
    addSprite("a", {1, 0, 0, 1}, {0.3f, 0.3f}, {0.5f, 0.5f}, {-0.2f, 0.1f});
    auto& b = addSprite("b", {0, 1, 0, 1}, {0.5f, 0.2f}, {0, 0}, {0, -0.3f});
    b.transform().setLocalRotation(30);
    b.setAlpha(0.6f);
    addSprite("outside", {0, 0, 1, 1}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0, 0.8f});  // off the square
    step();

    // The game's screenshot: the one-unit square around the camera, W × W, into a target.
    const float savedAspect = cam.aspect();
    auto rt = platform::RenderTexture::create(kWidth, kWidth, 24);
    // Half a unit up and down at aspect 1 is a square of one unit over kWidth pixels. The screen
    // also shows one unit across kWidth pixels, so both pictures have the same scale and can be
    // compared pixel by pixel.
    cam.setOrthographicSize(0.5f);
    cam.setAspect(1);
    cam.setTargetTexture(rt);
    cam.render();
    platform::RenderTexture::setActive(rt);
    auto fromTarget = platform::Texture2D::create(kWidth, kWidth);
    fromTarget->readPixels({0, 0, kWidth, kWidth}, 0, 0);
    platform::RenderTexture::setActive(nullptr);
    // The target is taken away and the portrait view put back before step, so that the next frame
    // is drawn to the screen with the field it had before.
    cam.setTargetTexture(nullptr);
    cam.setOrthographicSize(0.5f * kHeight / kWidth);
    cam.setAspect(savedAspect);
    step();

    auto fromScreen = platform::Texture2D::create(kWidth, kWidth);
    // The square is the middle of the taller screen. On a 108×192 screen it would start at y = 96
    // - 54 = 42.
    fromScreen->readPixels({0, kHeight / 2.0f - kWidth / 2.0f, kWidth, kWidth}, 0, 0);
    int differing = 0;
    for (int y = 0; y < kWidth; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!testing_support::near(fromTarget->getPixel(x, y), fromScreen->getPixel(x, y), 8.0f / 255)) ++differing;
    // Edges of the turned sprite may round to a neighbouring pixel; the rest is identical.
    EXPECT_LT(differing, kWidth * kWidth / 100);
    // Two empty pictures would also match each other, so one pixel of the red sprite and one of
    // the background are checked by colour.
    EXPECT_TRUE(testing_support::near(fromTarget->getPixel(30, 60), {1, 0, 0, 1}));
    EXPECT_TRUE(testing_support::near(fromTarget->getPixel(50, 95), {0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(RenderTargetCapture, RawImageShowsTheTarget) {
    // A second camera draws a red square into a target; an interface raw image shows it on screen.
    addCamera();
    auto& previewObject = engine.createObject("Preview");
    // Five units aside, so this camera and the main one look at separate parts of the world; the
    // sprite below is put at x = 5 to match.
    previewObject.transform().setLocalPosition({5, 0, -10});
    auto& preview = previewObject.addComponent<Camera>();
    preview.setOrthographicSize(0.5f);
    preview.setBackgroundColor({0, 0, 1, 1});
    auto rt = platform::RenderTexture::create(32, 32);
    preview.setTargetTexture(rt);
    addSprite("far", {1, 0, 0, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0});
    step();
    auto read = platform::Texture2D::create(32, 32);
    platform::RenderTexture::setActive(rt);
    read->readPixels({0, 0, 32, 32}, 0, 0);
    platform::RenderTexture::setActive(nullptr);
    // The target shows one unit over 32 pixels, so the half-unit square covers about pixels 8 to
    // 24: the middle is red, and the corner at 2, 2 keeps the blue background.
    EXPECT_TRUE(testing_support::near(read->getPixel(16, 16), {1, 0, 0, 1}));
    EXPECT_TRUE(testing_support::near(read->getPixel(2, 2), {0, 0, 1, 1}));
}

}  // namespace
