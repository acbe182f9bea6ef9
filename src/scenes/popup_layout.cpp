#include "scenes/popup_layout.h"

#include <algorithm>

#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_wait_script.h"
#include "flow/pop_up_backing_script.h"
#include "scenes/panel_builders.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using namespace panels;

namespace {
// Above the transition overlay: a dialog stays readable while the screen changes behind it.
constexpr int kPopUpOrder = 2000;
constexpr int kWaitOrder = 1500;
// The screen behind a dialog is dimmed well down, so the dialog is plainly what is to be answered.
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr platform::Vec2 kCardSize{0.84f, 0.61f};

// On short screens the dialog shrinks to about a third of the height, so it sits between the
// start screen's logo and its "TAP TO PLAY" instead of cutting through them.
float dialogScale(float halfHeight) {
    constexpr float kShareOfHeight = 0.34f;
    return std::min(1.0f, kShareOfHeight * 2 * halfHeight / kCardSize.y);
}
}  // namespace

GameObject& addPopUpDialog(platform::Engine& engine) {
    auto& root = engine.createObject("CanvasPopUp");
    addCanvas(root, "AvantPlan1", kPopUpOrder);
    auto& script = root.addComponent<CanvasPopUpScript>();

    auto& panel = child(engine, "PopUp", root);
    const float scale = dialogScale(halfHeight());
    panel.transform().setLocalScale({scale, scale, 1});
    // A press anywhere around the dialog lands on this blocker and selects it, so it is not taken
    // for a tap in the game (or on the panel) behind.
    auto& blocker = child(engine, "PopUpBlocker", panel);
    addImage(blocker, ui("white"), {4 / scale, 8 / scale}, kDim);
    blocker.addComponent<platform::Button>().setPressTint(false);

    // The card takes the kind's colour around a backing that holds the message and the buttons;
    // the backing is light or dark, whichever the kind's message colour reads on.
    auto& card = child(engine, "CarteFond", panel, {0, 0.02f, 0});
    script.imageCarteFond = &addImage(card, ui("popupCard"), kCardSize);
    auto& inside = child(engine, "CarteInterieur", panel, {0, 0.045f, 0});
    auto& backing = addImage(inside, ui("panelSmall"), {0.74f, 0.47f}, PopUpBackingScript::kDark);
    auto& message = child(engine, "TextDescription", panel, {0, 0.12f, 0});
    auto& description = addText(message, "", 48, {0.64f, 0.26f});
    description.setWrap(true);
    description.setOutline(false);
    script.textDescription = &description;
    auto& contrast = inside.addComponent<PopUpBackingScript>();
    contrast.message = &description;
    contrast.backing = &backing;

    auto button = [&](const char* name, float x, platform::Image*& image, platform::Text*& label,
                      void (CanvasPopUpScript::*click)()) -> GameObject& {
        auto& o = child(engine, name, panel, {x, -0.1f, 0});
        image = &addImage(o, ui("popupButton"), {0.33f, 0.12f});
        o.addComponent<platform::Button>().addListener([&script, click] { (script.*click)(); });
        auto& text = child(engine, std::string(name) + "Text", o, {0, 0.008f, 0});
        label = &addText(text, "", 38, {0.31f, 0.09f});
        return o;
    };
    script.buttonLeft = &button(popup::kLeft, -0.18f, script.imageButtonLeft, script.textLeft,
                                &CanvasPopUpScript::ClickButtonLeft);
    script.buttonRight = &button(popup::kRight, 0.18f, script.imageButtonRight, script.textRight,
                                 &CanvasPopUpScript::ClickButtonRight);
    script.popUp = &panel;
    panel.setActive(false);
    return root;
}

GameObject& addWaitOverlay(platform::Engine& engine) {
    auto& root = engine.createObject("CanvasWait");
    addCanvas(root, "AvantPlan1", kWaitOrder);
    auto& script = root.addComponent<CanvasWaitScript>();
    // A small square, scaled up by the script to cover any screen.
    auto& blocker = child(engine, "WaitBlocker", root);
    addImage(blocker, ui("white"), {0.004f, 0.004f}, {0, 0, 0, 0.5f}).setRaycastTarget(true);
    blocker.addComponent<platform::Button>().setPressTint(false);
    auto& wheel = child(engine, "LoadingWheel", root);
    const auto wheelSprite = ui("loadingWheel");
    addImage(wheel, wheelSprite, sizeAtWidth(wheelSprite, 0.18f, {0.18f, 0.18f}));
    script.button = &blocker;
    script.loadingWheel = &wheel;
    blocker.setActive(false);
    wheel.setActive(false);
    return root;
}

}  // namespace scenes
