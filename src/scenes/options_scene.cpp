/*
 * Builds the options screen: a camera, a controller, the titled canvas, a panel with four buttons,
 * and the transition overlay on top of the sequence. Clicks go from a button to the controller,
 * and the controller in turn holds pointers to the three toggle scripts. Each of those scripts
 * holds its button's image, its label and the two pictures to switch between. The grid is sized
 * once, from the screen's shape at layout time.
 */
#include "scenes/options_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "menu/button_fullscreen_script.h"
#include "menu/button_music_script.h"
#include "menu/button_sounds_script.h"
#include "menu/options_control.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/panel_builders.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::GameObject;

// Column centres are 0.44 apart and the labels 0.42 wide, so neighbouring labels keep 0.02 between
// them.
constexpr float kColumnX = 0.22f;
constexpr platform::Color kInk{0.14f, 0.12f, 0.13f, 1};

// What a toggle script needs to change later: the button's picture and its caption.
struct OptionButton {
    platform::Image* image;
    platform::Text* label;
};

// A round button with its two-line label under it.
OptionButton addOptionButton(Engine& engine, GameObject& grid, const std::string& name, const platform::Sprite& picture,
                             const char* label, platform::Vec2 at, float scale, std::function<void()> click) {
    auto& o = panels::child(engine, name, grid, {at.x, at.y, 0});
    // Button size and label distance follow scale, but the label's font and box do not.
    panels::addButton(o, picture, {0.2037f * scale, 0.2222f * scale}, std::move(click));
    // The label is a sibling of the button, not its child, so its position is counted from the
    // grid and the button's script needs a pointer to reach it.
    auto& caption = panels::child(engine, name + "Label", grid, {at.x, at.y - 0.19f * scale, 0});
    auto& text = panels::addText(caption, label, 54, {0.42f, 0.13f});
    text.setFontWeight("Black");
    text.setLineSpacing(0.9f);
    text.setOutline(true, kInk, 8);
    // The image is there because addButton puts one on the same object.
    return {o.getComponent<platform::Image>(), &text};
}

// Works with a script that has these four fields. The paths are complete, "UI/" included, unlike
// the names given to panels::ui.
template <class Script>
void wireToggle(Script& script, OptionButton b, const char* on, const char* off) {
    script.button = b.image;
    script.text = b.label;
    script.spriteOn = platform::Resources::load(on);
    script.spriteOff = platform::Resources::load(off);
}

// Two rows of two under the title: music and sounds, then fullscreen and the privacy policy. On
// short screens the grid shrinks to stay between the title and the bottom edge; on tall ones the
// buttons grow, the rows part and the panel with them rather than leave wide bands round it.
void addOptionsGrid(Engine& engine, GameObject& canvas, OptionsControl& control) {
    const float h = panels::halfHeight();
    const float top = h - 0.52f;  // under the title banner
    const float bottom = -h + 0.04f;
    // Past a 9:16 screen's height the buttons grow with it.
    const float span = top - bottom;
    // The size follows the free height between 0.8 and 1.15, then grows again once span passes
    // 1.4, up to 1.4. A 1080 by 1920 screen has a span of 1.218 and gets 1.15; a span of 1.5 gives
    // 1.25.
    const float scale = std::min(1.4f, std::clamp(span / 0.95f, 0.8f, 1.15f) + std::max(0.0f, span - 1.4f));
    const float above = 0.12f * scale;  // a button's top over its centre
    const float below = 0.26f * scale;  // its label's foot under its centre
    float rowGap = 0.5f * scale;
    // Height left once both rows are placed. Whatever exceeds 0.25 is shared equally between the
    // row gap and the margins: on a screen of half-height 1.2, free is 0.608, so the gap grows by
    // 0.179 from 0.7 and 0.429 remains.
    float free = top - bottom - (above + rowGap + below);
    const float spare = std::max(0.0f, free - 0.25f);
    rowGap += 0.5f * spare;
    free -= 0.5f * spare;
    // Two fifths of the remainder go above the grid, at least 0.03, and the rest below. At 1080 by
    // 1920 the rows land at about 0.149 and -0.426.
    const float y1 = top - std::max(0.03f, 0.4f * free) - above;
    const float y2 = y1 - rowGap;

    // Measured from the final rows, so the panel follows any change to the spacing above.
    const float panelTop = y1 + above + 0.05f, panelBottom = y2 - below - 0.04f;
    auto& panel = panels::child(engine, "PanelOptions", canvas, {0, 0.5f * (panelTop + panelBottom), 0});
    panels::addImage(panel, panels::ui("panel"), {0.9f, panelTop - panelBottom}, {0.1f, 0.16f, 0.17f, 0.55f});

    auto& grid = panels::child(engine, "Options", canvas);
    // The clicks keep this pointer, so the controller must outlive the buttons.
    OptionsControl* c = &control;
    auto music = addOptionButton(engine, grid, "ButtonMusic", panels::ui("buttonMusicOn"), ButtonMusicScript::kLabelOn,
                                 {-kColumnX, y1}, scale, [c] { c->clickMusic(); });
    auto sounds = addOptionButton(engine, grid, "ButtonSounds", panels::ui("buttonSoundOn"), ButtonSoundsScript::kLabelOn,
                                  {kColumnX, y1}, scale, [c] { c->clickSounds(); });
    auto full = addOptionButton(engine, grid, "ButtonFullscreen", platform::Resources::load("Options/fullscreenOff"),
                                ButtonFullscreenScript::kLabelOff, {-kColumnX, y2}, scale, [c] { c->clickFullscreen(); });
    // The result is dropped because this button has no on and off states to wire.
    addOptionButton(engine, grid, "ButtonPrivacy", platform::Resources::load("Options/privacy"), "PRIVACY\nPOLICY", {kColumnX, y2}, scale,
                    [c] { c->clickPrivacy(); });

    // Each script sits on its button's own object, reached through the image.
    auto& musicScript = music.image->gameObject().addComponent<ButtonMusicScript>();
    wireToggle(musicScript, music, "UI/buttonMusicOn", "UI/buttonMusicOff");
    auto& soundsScript = sounds.image->gameObject().addComponent<ButtonSoundsScript>();
    wireToggle(soundsScript, sounds, "UI/buttonSoundOn", "UI/buttonSoundOff");
    auto& fullScript = full.image->gameObject().addComponent<ButtonFullscreenScript>();
    wireToggle(fullScript, full, "Options/fullscreenOn", "Options/fullscreenOff");
    control.buttonMusicScript = &musicScript;
    control.buttonSoundsScript = &soundsScript;
    control.buttonFullscreenScript = &fullScript;
}

}  // namespace

// The controller is created before the canvas and the grid because their clicks refer to it.
void layoutOptionsScene(Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.16f, 0.24f, 0.26f, 1});
    auto& control = engine.createObject("OptionsControl").addComponent<OptionsControl>();
    auto& canvas = addScreenCanvas(engine, "OPTIONS", [&control] { control.clickRetour(); });
    addOptionsGrid(engine, canvas, control);
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
