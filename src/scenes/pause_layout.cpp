#include "scenes/pause_layout.h"

#include "flow/pause_fond_script.h"
#include "scenes/panel_builders.h"

namespace scenes {

using namespace panels;

namespace {
// Over the game-over panel: the white flash of a lost run covers it too.
constexpr int kPauseOrder = 10;
constexpr platform::Color kPauseLook{0, 0, 0, 178 / 255.0f};
}  // namespace

platform::GameObject& addPauseLayout(platform::Engine& engine) {
    auto& panel = engine.createObject("CanvasPause");
    addCanvas(panel, "UI", kPauseOrder);
    // A unit square stretched over the screen's height when it first shows; controls behind it
    // cannot be pressed while it is up.
    auto& fond = child(engine, "PauseFond", panel);
    addImage(fond, ui("white"), {1.2f, 1}, kPauseLook).setRaycastTarget(true);
    auto& picture = child(engine, "PauseSprite", panel, {0, 0.05f, 0});
    const auto pauseSprite = ui("pausePicture");
    addImage(picture, pauseSprite, sizeAtWidth(pauseSprite, 0.36f, {0.36f, 0.4f}));
    fond.addComponent<PauseFondScript>().pauseSprite = &picture;
    panel.setActive(false);
    return panel;
}

}  // namespace scenes
