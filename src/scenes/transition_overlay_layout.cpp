#include "scenes/transition_overlay_layout.h"

#include <algorithm>

#include "flow/canvas_transition_script.h"
#include "platform/input.h"
#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;

constexpr platform::Color kPanelColour{35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1};
// The cloud pictures are 1100 × 2400 pixels at 1080 per unit.
constexpr Vec2 kCloudSize{1100 / 1080.0f, 2400 / 1080.0f};
// Each cloud layer's inner (scalloped) edge lies this far past its position, so the layers are
// just off screen at ∓0.85 and overlap in the middle at ∓0.15.
constexpr float kCloudInnerEdge = 0.34f;

float screenHalfHeight() {
    const int w = platform::Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(platform::Screen::height()) / static_cast<float>(w) : 0.5f;
}

// A panel is a unit square that the overlay scales to its half (or quarter) of the screen.
GameObject& addPanel(Engine& engine, GameObject& canvas, const char* name) {
    auto& panel = engine.createObject(name, &canvas);
    auto& image = panel.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/transitionPanel"));
    image.setColor(kPanelColour);
    image.rectTransform().setSizeDelta({1, 1});
    return panel;
}

// Invisible, but a button: a press on it selects it, so the game does not take it for a tap.
GameObject& addBlocker(Engine& engine, GameObject& canvas) {
    auto& blocker = engine.createObject("Button", &canvas);
    auto& image = blocker.addComponent<platform::Image>();
    image.setColor({1, 1, 1, 0});
    image.setRaycastTarget(true);
    image.rectTransform().setSizeDelta({1, 1});
    blocker.addComponent<platform::Button>().setPressTint(false);
    return blocker;
}

GameObject& addCloudLayer(Engine& engine, GameObject& canvas, const char* name, const char* picture, float side) {
    auto& clouds = engine.createObject(name, &canvas);
    auto& image = clouds.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load(picture));
    // Tall enough for any phone: the picture is stretched only on screens taller than 9:20.
    const float height = std::max(kCloudSize.y, 2 * screenHalfHeight() + 0.02f);
    image.rectTransform().setSizeDelta({kCloudSize.x, height});
    const float innerPivot = (kCloudSize.x - kCloudInnerEdge) / kCloudSize.x;
    image.rectTransform().setPivot({side < 0 ? innerPivot : 1 - innerPivot, 0.5f});
    // Where the stage change left them: closed, so a new stage starts behind them.
    clouds.transform().setLocalPosition({side * 0.15f, 0, 0});
    clouds.setActive(false);
    return clouds;
}

GameObject& addPlane(Engine& engine, GameObject& canvas, float height) {
    auto& plane = engine.createObject("Avion", &canvas);
    auto& image = plane.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/plane"));
    image.setPreserveAspect(true);
    image.rectTransform().setSizeDelta({height, height});
    plane.setActive(false);
    return plane;
}

}  // namespace

CanvasTransitionScript& addTransitionOverlay(Engine& engine, bool withStageChange) {
    auto& canvas = engine.createObject("CanvasTransition");
    auto& c = canvas.addComponent<platform::Canvas>();
    c.setSortingLayerName("AvantPlan1");
    c.setSortingOrder(kTransitionSortingOrder);
    auto& script = canvas.addComponent<CanvasTransitionScript>();
    script.left = &addPanel(engine, canvas, "Left");
    script.right = &addPanel(engine, canvas, "Right");
    script.top = &addPanel(engine, canvas, "Top");
    script.down = &addPanel(engine, canvas, "Down");
    if (withStageChange) {
        script.leftNuages = &addCloudLayer(engine, canvas, "LeftNuages", "UI/cloudsLeft", -1);
        script.rightNuages = &addCloudLayer(engine, canvas, "RightNuages", "UI/cloudsRight", 1);
        script.avion = &addPlane(engine, canvas, script.hauteurAvion);
    }
    script.button = &addBlocker(engine, canvas);
    platform::preloadPicturesOf(canvas);  // the clouds and the plane come in all at once
    return script;
}

}  // namespace scenes
