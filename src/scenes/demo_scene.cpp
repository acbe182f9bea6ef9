/*
 * Lays out a small demonstration scene in one pass: the camera, a backdrop, a sprite moved by
 * DemoWalker, then a canvas with a title and a button. The button's only effect is a trace event,
 * and its pulse is an animation that runs on its own.
 */
#include "scenes/demo_scene.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/demo_walker.h"

namespace scenes {
namespace {

// The game's framing: the field one unit wide.
void addCamera(platform::Engine& engine) {
    auto& o = engine.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    auto& cam = o.addComponent<platform::Camera>();
    // Half the height over the width: a 1080 by 1920 screen gives 0.889, a view 1.778 units high
    // and 1 wide. It is worked out once, when the scene is laid out.
    cam.setOrthographicSize(0.5f * static_cast<float>(platform::Screen::height()) /
                            static_cast<float>(platform::Screen::width()));
}

// A title and a pulsing play button that reports its clicks in the trace.
void addInterface(platform::Engine& engine) {
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>().setSortingLayerName("UI");

    auto& title = engine.createObject("Title", &canvas);
    title.transform().setLocalPosition({0, 0.55f, 0});
    auto& text = title.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta({0.9f, 0.2f});
    text.setFontSize(90);
    text.setText("Quillmoor\nengine demo");
    text.setColor({1, 0.86f, 0.1f, 1});
    text.setOutline(true, platform::Color::black(), 6);

    auto& play = engine.createObject("DemoButton", &canvas);
    play.transform().setLocalPosition({0, 0.25f, 0});
    auto& image = play.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/buttonPlay"));
    image.rectTransform().setSizeDelta({0.28f, 0.3f});
    image.setPreserveAspect(true);
    // The listener captures nothing, so it holds no reference to the objects built here.
    play.addComponent<platform::Button>().addListener([] { platform::Trace::event("demo", {{"what", "click"}}); });
    auto& pulse = play.addComponent<platform::Animator>().addState("Pulse");
    pulse.setLoop(true);
    // The first and last keys have the same scale, so the loop restarts without a jump.
    pulse.track(platform::TrackProperty::Scale)
        .key(0, platform::Vec3{1, 1, 1})
        .key(0.5f, platform::Vec3{1.08f, 1.08f, 1}, platform::Interpolation::EaseInOut)
        .key(1, platform::Vec3{1, 1, 1}, platform::Interpolation::EaseInOut);
}

}  // namespace

void layoutDemoScene(platform::Engine& engine) {
    addCamera(engine);
    auto& backdrop = engine.createObject("Backdrop");
    backdrop.addComponent<platform::SpriteRenderer>(platform::Resources::load("Fonds/Fond3/0"));

    auto& walker = engine.createObject("Walker");
    // The field reaches from -0.5 to 0.5 across, so the walker's origin starts 0.2 beyond its left
    // edge.
    walker.transform().setLocalPosition({-0.7f, -0.177f, 0});
    auto& sprite = walker.addComponent<platform::SpriteRenderer>(platform::Resources::load("Zombies/Zombie0/0/Standard/0"));
    sprite.setSortingLayerName("ZombieBack");
    auto& script = walker.addComponent<DemoWalker>();
    script.speed = 0.2f;
    script.turnAt = 0.3f;

    addInterface(engine);
}

}  // namespace scenes
