#include "scenes/stats_scene.h"

#include <algorithm>
#include <string>

#include "menu/bandeau_infos_stats_script.h"
#include "menu/buttons_buy_stats_script.h"
#include "menu/camera_stats_script.h"
#include "menu/clignote_script.h"
#include "menu/selected_stat_script.h"
#include "menu/stats_script.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/bumps_script.h"
#include "scenes/panel_builders.h"
#include "scenes/purchase_feedback_layout.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec2;

constexpr Color kInk{0.14f, 0.12f, 0.13f, 1};
constexpr float kCardWidth = 0.9f;
constexpr float kCardHeight = 0.3f;   // the card picture is 960 × 320
constexpr float kCardPitch = 0.33f;
constexpr float kCardPitchTall = 0.38f;
constexpr float kShortHalfHeight = 0.8f;  // 3:4 and wider
constexpr float kButtonsHeight = 0.2f;  // the action button strip under the cards

struct Ability {
    const char* stat;
    const char* button;
    const char* title;
    Color tint;  // the card's face
};

constexpr Ability kAbilities[] = {
    {"dodgeThis", "ButtonDodgeThis", "DODGE", {0.78f, 0.88f, 1, 1}},
    {"savior", "ButtonSavior", "SAVIOR", {0.76f, 0.96f, 0.92f, 1}},
    {"partyBeast", "ButtonPartyBeast", "PARTY BEAST", {0.9f, 0.8f, 1, 1}},
};

platform::Sprite statsPicture(const std::string& name) { return platform::Resources::load("Stats/" + name); }

// One ability card: face, emblem, name, the text the controller writes, the level pips and the
// blinking highlight. A press selects the ability.
platform::Text& addCard(Engine& engine, GameObject& cards, const Ability& a, float y, StatsScript& control) {
    auto& card = panels::child(engine, a.button, cards, {0, y, 0});
    StatsScript* c = &control;
    const std::string stat = a.stat;
    panels::addButton(card, statsPicture("card"), {kCardWidth, kCardHeight}, [c, stat] { c->clickStat(stat); });
    card.getComponent<platform::Image>()->setColor(a.tint);

    auto& emblem = panels::child(engine, "Emblem", card, {-0.31f, 0.01f, 0});
    panels::addImage(emblem, statsPicture(a.stat), {0.2f, 0.2f});

    auto& name = panels::child(engine, "Name", card, {0.11f, 0.085f, 0});
    auto& title = panels::addText(name, a.title, 62, {0.6f, 0.08f}, kInk);
    title.setFontWeight("Black");
    title.setOutline(false);

    auto& about = panels::child(engine, "Text", card, {0.11f, 0.035f, 0});
    auto& text = panels::addText(about, "", 42, {0.6f, 0.15f}, kInk);
    text.setFontWeight("SemiBold");
    text.setOutline(false);
    text.setLineSpacing(0.95f);

    auto& pips = panels::child(engine, "Bumps", card, {0.11f, -0.095f, 0});
    auto& bumps = pips.addComponent<BumpsScript>();
    bumps.quelleStat = a.stat;
    bumps.image = &panels::addImage(pips, platform::Resources::load("Bumps/0"), {0.42f, 0.102f});
    bumps.image->setPreserveAspect(true);

    auto& frame = panels::child(engine, "Selected", card);
    auto& highlight = frame.addComponent<SelectedStatScript>();
    highlight.quelleCarte = a.stat;
    highlight.image = &panels::addImage(frame, statsPicture("cardHighlight"), {kCardWidth + 0.04f, kCardHeight + 0.04f});
    highlight.image->setEnabled(false);
    frame.transform().setLocalScale({0, 0, 0});
    return text;
}

// A buy button: picture with its number (price or videos) in its first child.
GameObject& addBuyButton(Engine& engine, GameObject& strip, const char* name, const char* picture, Color ink,
                         std::function<void()> click) {
    auto& button = panels::child(engine, name, strip);
    panels::addButton(button, panels::ui(picture), {0.52f, 0.186f}, std::move(click));
    auto& number = panels::child(engine, "Text", button, {0.07f, 0.01f, 0});
    auto& text = panels::addText(number, "0", 84, {0.3f, 0.12f}, ink);
    text.setFontWeight("Black");
    text.setOutline(true, kInk, 8);
    return button;
}

ButtonsBuyStatsScript& addButtonStrip(Engine& engine, GameObject& canvas, float y, StatsScript& control) {
    auto& strip = panels::child(engine, "ButtonsBuy", canvas, {0, y, 0});
    StatsScript* c = &control;
    auto& coins = addBuyButton(engine, strip, "ButtonBuyCoins", "buttonBuyCoins", {1, 0.86f, 0.2f, 1},
                               [c] { c->buttonBuyCoinsClicked(); });
    auto& videos = addBuyButton(engine, strip, "ButtonBuyVideos", "buttonWatchVideo", Color::white(),
                                [c] { c->buttonBuyVideosClicked(); });
    // The screen's way out is the back button; its play button leaves the same way, to the start
    // screen and its next run.
    auto& play = panels::child(engine, "ButtonPlay", strip);
    panels::addButton(play, panels::ui("buttonPlay"), {0.2f, 0.213f}, [c] { c->clickQuit(); });

    auto& buttons = strip.addComponent<ButtonsBuyStatsScript>();
    buttons.buttonCoins = &coins;
    buttons.buttonVideos = &videos;
    buttons.buttonPlay = &play;
    return buttons;
}

// The title banner doubles as the info banner: "UPGRADES", then "FULL" in red by the play button.
BandeauInfosStatsScript* addInfoBanner(GameObject& canvas, ButtonsBuyStatsScript& buttons) {
    auto* banner = canvas.findChild("Bandeau");
    if (!banner) return nullptr;
    auto& script = banner->addComponent<BandeauInfosStatsScript>();
    script.buttonsBuyStatsScript = &buttons;
    return &script;
}

// Development builds: the coin counter gives free coins.
void addFreeCoinsButton(GameObject& canvas, StatsScript& control) {
    auto* counter = canvas.findChild("CoinsUI");
    if (!counter) return;
    counter->addComponent<platform::RectTransform>(Vec2{0.4f, 0.1f});
    StatsScript* c = &control;
    counter->addComponent<platform::Button>().addListener([c] { c->clickCoins(); });
}

}  // namespace

void layoutStatsScene(Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.12f, 0.22f, 0.34f, 1});
    if (auto* camera = platform::Camera::main()) camera->gameObject().addComponent<CameraStatsScript>();
    engine.createObject("Clignote").addComponent<ClignoteScript>();

    auto& control = engine.createObject("StatsScript").addComponent<StatsScript>();
    auto& canvas = addScreenCanvas(engine, "UPGRADES", [&control] { control.clickQuit(); });

    // The cards fill the room between the title and the button strip: spread out on tall screens,
    // smaller on short ones, where the title moves up between the back button and the coins.
    const float h = panels::halfHeight();
    const bool shortScreen = h < kShortHalfHeight;
    if (auto* title = canvas.findChild("Bandeau"); title && shortScreen) {
        title->transform().setLocalPosition({-0.05f, h - 0.17f, 0});  // nearer the back button than the digits
        title->transform().setLocalScale({0.6f, 0.6f, 1});
    }
    const float top = shortScreen ? h - 0.31f : h - 0.53f;  // short: under the back button
    const float stripY = -h + 0.15f;
    const float bottom = stripY + kButtonsHeight / 2 + 0.02f;
    const float scale = std::min(1.0f, (top - bottom) / (3 * kCardPitch));
    const float pitch = std::clamp((top - bottom) / 3, kCardPitch, kCardPitchTall);
    auto& cards = panels::child(engine, "Cards", canvas, {0, 0.5f * (top + bottom), 0});
    cards.transform().setLocalScale({scale, scale, 1});
    control.textDodgeThis = &addCard(engine, cards, kAbilities[0], pitch, control);
    control.textSavior = &addCard(engine, cards, kAbilities[1], 0, control);
    control.textPartyBeast = &addCard(engine, cards, kAbilities[2], -pitch, control);

    auto& buttons = addButtonStrip(engine, canvas, stripY, control);
    const float stripScale = std::max(scale, 0.75f);
    buttons.transform().setLocalScale({stripScale, stripScale, 1});
    control.bandeauInfosStatsScript = addInfoBanner(canvas, buttons);
    control.cam = platform::Camera::main() ? platform::Camera::main()->gameObject().getComponent<CameraStatsScript>()
                                           : nullptr;
    control.needCoinsScript = addNeedCoins(canvas);
    addFreeCoinsButton(canvas, control);
    control.videoMoinsScript = &addVideoMoins(engine, canvas, {0.05f, stripY + 0.15f, 0});
    control.validationScript = &addValidationFlash(engine, canvas);
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
