#include "scenes/popup_layout.h"

#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_wait_script.h"
#include "scenes/panel_builders.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using namespace panels;

namespace {
// Above the transition overlay: a dialog stays readable while the screen changes behind it.
constexpr int kPopUpOrder = 2000;
constexpr int kWaitOrder = 1500;
constexpr Color kInside{0.13f, 0.12f, 0.2f, 1};  // dark, so every message colour reads on it
}  // namespace

GameObject& addPopUpDialog(platform::Engine& engine) {
    auto& root = engine.createObject("CanvasPopUp");
    addCanvas(root, "AvantPlan1", kPopUpOrder);
    auto& script = root.addComponent<CanvasPopUpScript>();

    auto& panel = child(engine, "PopUp", root);
    // A press anywhere around the dialog lands on this blocker and selects it, so it is not taken
    // for a tap in the game behind.
    auto& blocker = child(engine, "PopUpBlocker", panel);
    addImage(blocker, ui("white"), {4, 8}, {0, 0, 0, 0.55f});
    blocker.addComponent<platform::Button>().setPressTint(false);

    // The card takes the kind's colour around a dark inside that holds the message.
    auto& card = child(engine, "CarteFond", panel, {0, 0.02f, 0});
    script.imageCarteFond = &addImage(card, ui("popupCard"), {0.84f, 0.61f});
    auto& inside = child(engine, "CarteInterieur", panel, {0, 0.08f, 0});
    addImage(inside, ui("panelSmall"), {0.74f, 0.36f}, kInside);
    auto& message = child(engine, "TextDescription", panel, {0, 0.08f, 0});
    auto& description = addText(message, "", 48, {0.66f, 0.32f});
    description.setWrap(true);
    description.setOutline(false);
    script.textDescription = &description;

    auto button = [&](const char* name, float x, platform::Image*& image, platform::Text*& label,
                      void (CanvasPopUpScript::*click)()) -> GameObject& {
        auto& o = child(engine, name, panel, {x, -0.18f, 0});
        image = &addImage(o, ui("panelSmall"), {0.34f, 0.12f});
        o.addComponent<platform::Button>().addListener([&script, click] { (script.*click)(); });
        auto& text = child(engine, std::string(name) + "Text", o);
        label = &addText(text, "", 44, {0.32f, 0.1f});
        return o;
    };
    script.buttonLeft = &button(popup::kLeft, -0.19f, script.imageButtonLeft, script.textLeft,
                                &CanvasPopUpScript::ClickButtonLeft);
    script.buttonRight = &button(popup::kRight, 0.19f, script.imageButtonRight, script.textRight,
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
