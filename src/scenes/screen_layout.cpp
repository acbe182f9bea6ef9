/*
 * Builds the common parts of the menu screens in a space one unit wide, whose height follows the
 * screen's proportions. The camera, the title and the coin counter all measure from the same half
 * height, so their distances from the top edge hold whatever the aspect ratio. A screen's layout
 * can later find the shared objects by name and adjust them.
 */
#include "scenes/screen_layout.h"

#include "flow/button_quit_script.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/coin_ui_script.h"
#include "scenes/audio_objects.h"
#include "scenes/variables_object.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;

// Turns picture pixels into units: 1080 pixels span the full width.
constexpr float kPixel = 1 / 1080.0f;

// Half the height in units of the width: 1080 × 1920 gives 0.889. A width of zero falls back to
// 0.5, a square screen, instead of dividing by zero.
float screenHalfHeight() {
    const int w = platform::Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(platform::Screen::height()) / static_cast<float>(w) : 0.5f;
}

// The text hangs under the banner, so moving or scaling "Bandeau", as the upgrades screen does on
// short screens, carries both.
void addTitle(Engine& engine, GameObject& canvas, const std::string& title, float y) {
    auto& banner = engine.createObject("Bandeau", &canvas);
    banner.transform().setLocalPosition({0, y, 0});
    auto& image = banner.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/banner"));
    image.setColor({0.98f, 0.76f, 0.2f, 1});
    image.rectTransform().setSizeDelta({1000 * 0.8f * kPixel, 220 * 0.8f * kPixel});

    auto& label = engine.createObject("TextBandeau", &banner);
    auto& text = label.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta({0.7f, 0.12f});
    text.setFontSize(80);
    text.setFontWeight("Black");
    text.setColor({0.14f, 0.12f, 0.13f, 1});
    text.setText(title);
}

// Coin icon and total in the top right corner.
void addCoinCounter(Engine& engine, GameObject& canvas, float top) {
    auto& counter = engine.createObject("CoinsUI", &canvas);
    counter.transform().setLocalPosition({0.3f, top - 0.08f, 0});
    auto& icon = engine.createObject("Icon", &counter);
    // The icon's right edge comes to 0.3 + 0.13 + 0.045 = 0.475, just inside the screen edge at
    // 0.5.
    icon.transform().setLocalPosition({0.13f, 0, 0});
    auto& picture = icon.addComponent<platform::Image>();
    picture.setSprite(platform::Resources::load("UI/coinIcon"));
    picture.rectTransform().setSizeDelta({0.09f, 0.09f});

    auto& amount = engine.createObject("TextCoins", &counter);
    amount.transform().setLocalPosition({-0.07f, 0, 0});  // the digits end a little short of the icon
    auto& text = amount.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta({0.26f, 0.09f});
    text.setAlignment(platform::TextAnchor::MiddleRight);
    text.setFontSize(70);
    text.setColor({1, 0.86f, 0.2f, 1});  // the game scene's coin yellow
    text.setOutline(true, {0.14f, 0.12f, 0.13f, 1}, 8);
    text.setText("0");
    counter.addComponent<CoinUIscript>().textCoins = &text;
}

// The button keeps `back` for later presses, so whatever it captures by reference must outlive
// this call.
void addBackButton(Engine& engine, GameObject& canvas, std::function<void()> back) {
    auto& button = engine.createObject("ButtonBack", &canvas);
    button.transform().setLocalPosition({-0.39f, 0, 0});  // ButtonQuitScript sets its height
    auto& image = button.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/buttonBack"));
    image.setPreserveAspect(true);
    image.rectTransform().setSizeDelta({180 * kPixel, 200 * kPixel});
    button.addComponent<platform::Button>().addListener(std::move(back));
    button.addComponent<ButtonQuitScript>();
}

}  // namespace

void addLastingObjects(Engine& engine) {
    addVariablesObject(engine);
    addAudioObjects(engine);
}

void addScreenCamera(Engine& engine, platform::Color background) {
    auto& o = engine.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    auto& cam = o.addComponent<platform::Camera>();
    // The orthographic size is half the visible height, so this value makes the visible width
    // exactly one unit.
    cam.setOrthographicSize(screenHalfHeight());
    cam.setBackgroundColor(background);
}

// The upgrades screen looks up "Bandeau" and "CoinsUI" under this canvas and quietly skips its
// additions when they are not found, so renaming either loses them without an error.
GameObject& addScreenCanvas(Engine& engine, const std::string& title, std::function<void()> back) {
    const float h = screenHalfHeight();
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>().setSortingLayerName("UI");
    addTitle(engine, canvas, title, h - 0.42f);
    addCoinCounter(engine, canvas, h - 0.1f);
    addBackButton(engine, canvas, std::move(back));
    return canvas;
}

}  // namespace scenes
