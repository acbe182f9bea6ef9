// A small offscreen screen with the real renderer, for pixel checks: a camera whose field is one unit
// wide, flat-coloured sprites, and reading pixels back at world points.
#pragma once

#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/modules.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

namespace testing_support {

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 200;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::HostConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        host = platform::createHost(engine, config);
        ASSERT_NE(host, nullptr);
        modules = platform::installModules(engine, {true});
    }

    void TearDown() override {
        EngineFixture::TearDown();
        for (auto& m : modules) engine.removeModule(m.get());
        modules.clear();
        host.reset();
        platform::SortingLayers::setOrder(platform::SortingLayers::defaultOrder());
        platform::RenderTexture::setActive(nullptr);
    }

    // The game's framing: one unit wide, so 100 pixels per unit on this screen.
    platform::Camera& addCamera(platform::Color background = platform::Color::black()) {
        auto& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition({0, 0, -10});
        auto& cam = o.addComponent<platform::Camera>();
        cam.setOrthographicSize(0.5f * kHeight / kWidth);
        cam.setBackgroundColor(background);
        return cam;
    }

    // A flat-coloured sprite `size` world units big (10 texture pixels per unit).
    platform::SpriteRenderer& addSprite(const std::string& name, platform::Color color, platform::Vec2 size,
                                        platform::Vec2 pivot = {0.5f, 0.5f}, platform::Vec2 at = {0, 0}) {
        auto texture = platform::Texture::solid(static_cast<int>(size.x * 10), static_cast<int>(size.y * 10), color);
        auto& o = engine.createObject(name);
        o.transform().setLocalPosition({at.x, at.y, 0});
        return o.addComponent<platform::SpriteRenderer>(platform::Sprite::fromTexture(texture, pivot, 10.0f, name));
    }

    // The screen pixel under a world point, after drawing the current frame.
    platform::Color pixelAt(platform::Vec2 world) {
        const platform::Vec3 s = platform::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return screenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    platform::Color screenPixel(int x, int y) {
        auto t = platform::Texture2D::create(1, 1);
        t->readPixels({static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0);
        return t->getPixel(0, 0);
    }

    std::unique_ptr<platform::Host> host;
    std::vector<std::unique_ptr<platform::EngineModule>> modules;
};

// Colours match to within a few steps of 255 (GPU and software blending round differently).
inline ::testing::AssertionResult near(platform::Color actual, platform::Color expected, float tolerance = 4.0f / 255) {
    auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                             << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                                             << expected.b << ", " << expected.a << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
