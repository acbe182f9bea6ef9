// Overlay canvases move to the camera that draws them: the one set on them while it exists, the
// main camera otherwise, looked for as it stands when they follow.
#include "platform/ui.h"

#include <gtest/gtest.h>

#include "platform/render.h"
#include "support/engine_fixture.h"

namespace {

using platform::Camera;
using platform::Canvas;
using platform::Vec3;

class CanvasFollowTest : public testing_support::EngineFixture {
protected:
    Camera& camera(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
        auto& o = engine.createObject(name);
        o.setTag(tag);
        o.transform().setLocalPosition(at);
        return o.addComponent<Camera>();
    }
    Canvas& canvas(const std::string& name, Camera* own = nullptr) {
        auto& o = engine.createObject(name);
        // Away from the cameras in these tests, so a move shows in x and y, while a z still at 3
        // shows that the depth was kept.
        o.transform().setLocalPosition({9, 9, 3});
        auto& c = o.addComponent<Canvas>();
        // Null means no camera of its own, which leaves the canvas to the main one.
        c.setWorldCamera(own);
        return c;
    }
    static Vec3 at(const Canvas& c) { return c.transform().position(); }
};

TEST_F(CanvasFollowTest, EachOverlayFollowsItsOwnCameraOrTheMainOneAndKeepsItsDepth) {
    // Once Main is switched off below, this is the only active camera left.
    auto& side = camera("Side", {5, 6, -10});
    auto& main = camera("Main", {1, 2, -10}, "MainCamera");
    auto& followsMain = canvas("FollowsMain");
    auto& followsSide = canvas("FollowsSide", &side);
    auto& world = canvas("World");
    world.setOverlay(false);
    auto& hidden = canvas("Hidden");
    hidden.setEnabled(false);

    Canvas::followCameras();
    EXPECT_EQ(at(followsMain), (Vec3{1, 2, 3}));
    EXPECT_EQ(at(followsSide), (Vec3{5, 6, 3}));
    // Neither moves: one canvas is not an overlay, the other is disabled.
    EXPECT_EQ(at(world), (Vec3{9, 9, 3}));
    EXPECT_EQ(at(hidden), (Vec3{9, 9, 3}));

    // The main camera switched off: the first active camera takes its place.
    main.gameObject().setActive(false);
    Canvas::followCameras();
    EXPECT_EQ(at(followsMain), (Vec3{5, 6, 3}));
}

TEST_F(CanvasFollowTest, ACanvasWhoseCameraIsGoneFollowsTheMainOne) {
    camera("Main", {1, 2, -10}, "MainCamera");
    auto& gone = camera("Gone", {7, 8, -10});
    auto& c = canvas("Canvas", &gone);
    Canvas::followCameras();
    EXPECT_EQ(at(c), (Vec3{7, 8, 3}));

    engine.destroy(gone.gameObject());
    // The step lets the destruction take effect. The canvas was never told to drop this camera, so
    // following has to notice by itself that it is gone.
    step();
    Canvas::followCameras();
    EXPECT_EQ(at(c), (Vec3{1, 2, 3}));
    EXPECT_EQ(c.effectiveCamera(), Camera::main());
}

TEST_F(CanvasFollowTest, WithNoCameraAtAllNothingMoves) {
    auto& c = canvas("Canvas");
    // Having no camera to follow is a valid state: the call returns and the canvas keeps its
    // place.
    Canvas::followCameras();
    EXPECT_EQ(at(c), (Vec3{9, 9, 3}));
}

}  // namespace
