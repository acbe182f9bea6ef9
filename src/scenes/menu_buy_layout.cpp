// The bottom of "MenuScene": the info banner and the strip of action buttons under the carousel.
#include "menu/bandeau_infos_script.h"
#include "menu/buttons_buy_script.h"
#include "menu/menu_control.h"
#include "menu/scale_script.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/menu_layout.h"
#include "scenes/panel_builders.h"

namespace scenes::menu {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;

namespace {

// Outline colour for this strip's texts, replacing the black that addText sets.
constexpr platform::Color kInk{0.14f, 0.12f, 0.13f, 1};
// Width in world units, where the screen is 1 wide; the height follows from the picture's
// proportions.
constexpr float kBuyWidth = 0.36f;

// A wide button with its number written right of the picture's icon.
GameObject& addNumberButton(Engine& engine, GameObject& strip, const std::string& name, const std::string& picture,
                            std::function<void()> onClick) {
    // The picture and the click sit on the button object itself, while the number is a child, so
    // it moves and scales with the button. If the picture has no content, the size falls back to
    // 0.36 by 0.13.
    auto& button = panels::child(engine, name, strip);
    const auto sprite = panels::ui(picture);
    panels::addButton(button, sprite, panels::sizeAtWidth(sprite, kBuyWidth, {kBuyWidth, 0.13f}), std::move(onClick));
    // Shifted right of the button's centre to leave room for the icon. The "0" only holds the
    // place until a real number is written.
    auto& label = panels::child(engine, "Text", button, {0.035f, 0.004f, 0});
    auto& text = panels::addText(label, "0", 72, {0.25f, 0.1f});
    text.setFontWeight("Black");
    text.setOutline(true, kInk, 8);
    return button;
}

}  // namespace

// The click handlers keep a reference to control, so it must outlive the buttons. The returned
// pointers let the caller hand both scripts to the controller.
BuyStrip addBuyStrip(Engine& engine, const Geometry& g, GameObject& canvas, MenuControl& control) {
    BuyStrip out;
    auto& banner = panels::child(engine, "BandeauInfos", canvas, {0, g.infoY, 0});
    const auto bannerSprite = platform::Resources::load("Shop/infoBanner");
    panels::addImage(banner, bannerSprite, panels::sizeAtWidth(bannerSprite, 0.62f, {0.62f, 0.1f}));
    auto& caption = panels::child(engine, "Text", banner, {0, 0.002f, 0});
    auto& text = panels::addText(caption, "", 36, {0.58f, 0.09f});
    text.setLineSpacing(0.9f);
    text.setOutline(true, kInk, 5);

    auto& strip = panels::child(engine, "ButtonsBuy", canvas, {0, g.buttonY, 0});
    strip.addComponent<ScaleScript>();
    // The three buttons get no offset of their own, so all of them start at the strip's centre.
    auto& coins = addNumberButton(engine, strip, "ButtonBuyCoins", "buttonBuyCoins", [&control] { control.buttonBuyCoinsClicked(); });
    auto& videos = addNumberButton(engine, strip, "ButtonBuyVideos", "buttonWatchVideo", [&control] { control.buttonBuyVideosClicked(); });
    auto& play = panels::child(engine, "ButtonPlay", strip);
    const auto playSprite = panels::ui("buttonPlay");
    panels::addButton(play, playSprite, panels::sizeAtWidth(playSprite, 0.13f, {0.13f, 0.14f}), [&control] { control.clickQuit(); });

    // Added once the three buttons exist, because it needs a pointer to each of them.
    auto& buttons = strip.addComponent<ButtonsBuyScript>();
    buttons.buttonCoins = &coins;
    buttons.buttonVideos = &videos;
    buttons.buttonPlay = &play;
    // The banner's script comes last although its object was made first: it needs the strip's
    // script, which exists only from here on.
    auto& infos = banner.addComponent<BandeauInfosScript>();
    infos.buttonsBuyScript = &buttons;
    out.buttons = &buttons;
    out.infos = &infos;
    return out;
}

}  // namespace scenes::menu
