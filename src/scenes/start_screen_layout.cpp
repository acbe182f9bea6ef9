#include "scenes/start_screen_layout.h"

#include <algorithm>

#include "flow/canvas_intro_script.h"
#include "flow/canvas_jeu_script.h"
#include "flow/langues_script.h"
#include "flow/logo_script.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/game_control.h"
#include "play/tap_script.h"
#include "scenes/game_center_buttons.h"
#include "scenes/gift_layout.h"
#include "scenes/polaroid_layout.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Interpolation;
using platform::TrackProperty;
using platform::Vec2;
using platform::Vec3;

constexpr float kPixel = 1 / 1080.0f;  // the pictures are drawn 1080 pixels to the unit

float screenHalfHeight() {
    const int w = platform::Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(platform::Screen::height()) / static_cast<float>(w) : 0.5f;
}

GameObject& addPicture(Engine& engine, GameObject& parent, const char* name, const char* picture, Vec2 pixels,
                       Vec3 position) {
    auto& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    auto& image = o.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load(picture));
    image.setPreserveAspect(true);
    image.rectTransform().setSizeDelta({pixels.x * kPixel, pixels.y * kPixel});
    return o;
}

template <class Click>
void addButton(Engine& engine, GameObject& row, const char* name, const char* picture, float x, Click click) {
    auto& o = addPicture(engine, row, name, picture, {220, 240}, {x, 0, 0});
    o.addComponent<platform::Button>().addListener(click);
}

GameObject& addTapToPlay(Engine& engine, GameObject& screen, float y) {
    auto& o = engine.createObject("TapToPlay", &screen);
    o.transform().setLocalPosition({0, y, 0});
    auto& text = o.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta({0.9f, 0.12f});
    text.setFontSize(84);
    text.setFontWeight("Black");
    text.setText("TAP TO PLAY");
    text.setOutline(true, {0.14f, 0.12f, 0.13f, 1}, 10);
    o.addComponent<LanguesScript>();
    return o;
}

// The closing: the logo flies up, the buttons drop away, the hint shrinks; then the screen hides.
void addClosing(platform::Animator& animator, CanvasIntroScript& intro, float logoY, float buttonsY, float h) {
    animator.addState("Intro").setLoop(true);
    auto& fin = animator.addState("finCanvasIntro");
    fin.track(TrackProperty::PositionY, "Logo")
        .key(0, logoY)
        .key(0.08f, logoY - 0.03f, Interpolation::EaseOut)
        .key(kFinCanvasIntroLength, logoY + h, Interpolation::EaseIn);
    fin.track(TrackProperty::Scale, "TapToPlay")
        .key(0, Vec3{1, 1, 1})
        .key(0.08f, Vec3{1.15f, 1.15f, 1}, Interpolation::EaseOut)
        .key(0.25f, Vec3{0, 0, 1}, Interpolation::EaseIn);
    fin.track(TrackProperty::Scale, "Tap")
        .key(0, Vec3{1, 1, 1})
        .key(0.2f, Vec3{0, 0, 1}, Interpolation::EaseIn);
    fin.track(TrackProperty::PositionY, "Buttons")
        .key(0, buttonsY)
        .key(kFinCanvasIntroLength, buttonsY - 0.5f, Interpolation::EaseIn);
    // The gift leaves its corner before the pause button pops up there.
    for (const char* name : {"ButtonGift", "TimeLabel"})
        if (const GameObject* o = animator.gameObject().findChild(name)) {
            const float y = o->transform().localPosition().y;
            fin.track(TrackProperty::PositionY, name).key(0, y).key(0.15f, y + 0.4f, Interpolation::EaseIn);
        }
    fin.addEvent(kFinCanvasIntroLength, [&intro] { intro.fin(); });
    animator.setDefaultState("Intro");
    animator.addTransition(platform::kAnyState, "finCanvasIntro", "finCanvasIntro");
}

// The start screen's foot: the row of buttons, "TAP TO PLAY" over it and the tapping hand.
struct Foot {
    float buttonsY = 0, tapY = 0, handY = 0;
    float rowScale = 1;
    platform::Vec3 gameCenter{0.4f, 0.2f, 0.15f};  // the right end's x, y in the row, and its width
};

// On tall screens the row keeps 0.2 off the bottom edge, the leaderboard and achievements buttons
// raised at its two ends, "TAP TO PLAY" above it. On short ones (3:4) that is where the character
// stands on the court, so the row goes lower and smaller with those two at its ends, and
// "TAP TO PLAY" just over it, under the character's feet; the hand stays where it was.
Foot footOf(float h) {
    constexpr float kFeetY = -0.33f;    // the character's feet on the court
    constexpr float kTapHalf = 0.045f;  // half the height of "TAP TO PLAY"
    constexpr float kButtonHalf = 240 * kPixel / 2;
    Foot f;
    f.buttonsY = -h + 0.2f;
    f.tapY = std::max(-0.5f * h, f.buttonsY + 0.19f);
    f.handY = f.tapY + 0.15f;
    if (f.tapY + kTapHalf <= kFeetY - 0.04f) return f;
    f.rowScale = 0.85f;
    f.buttonsY = -h + 0.015f + kButtonHalf * f.rowScale;
    f.tapY = f.buttonsY + kButtonHalf * f.rowScale + 0.005f + kTapHalf;
    f.gameCenter = {0.41f / f.rowScale, 0, 0.14f / f.rowScale};
    return f;
}

}  // namespace

GameObject& addStartScreen(Engine& engine, GameControl& control) {
    const float h = screenHalfHeight();
    // On short screens the logo keeps clear of the coin counter above it and "TAP TO PLAY" of the
    // button row below it.
    const float logoY = std::min(0.7f * h, h - 0.29f);
    const Foot foot = footOf(h);
    const float buttonsY = foot.buttonsY;

    auto& screen = engine.createObject("CanvasIntro");
    auto& canvas = screen.addComponent<platform::Canvas>();
    canvas.setSortingLayerName("UI");
    canvas.setSortingOrder(9);  // under the pause panel (10), which darkens it behind the coin shower

    auto& logo = addPicture(engine, screen, "Logo", "UI/logo", {1000 * 0.8f, 460 * 0.8f}, {0, logoY, 0});
    logo.addComponent<LogoScript>();
    auto& hand = addPicture(engine, screen, "Tap", "UI/tapHint", {280 * 0.6f, 320 * 0.6f}, {0.06f, foot.handY, 0});
    auto& tap = hand.addComponent<TapScript>();
    tap.image = hand.getComponent<platform::Image>();
    tap.val = 1;
    addTapToPlay(engine, screen, foot.tapY);

    auto& row = engine.createObject("Buttons", &screen);
    row.transform().setLocalPosition({0, buttonsY, 0});
    row.transform().setLocalScale({foot.rowScale, foot.rowScale, 1});
    GameControl* match = &control;
    addButton(engine, row, "ButtonMenu", "UI/buttonMenu", -0.27f, [match] { match->clickButtonMenu(); });
    addButton(engine, row, "ButtonStats", "UI/buttonUpgrades", 0, [match] { match->clickButtonStats(); });
    addButton(engine, row, "ButtonOptions", "UI/buttonOptions", 0.27f, [match] { match->clickButtonOptions(); });
    addGiftButton(engine, screen, h);
    addStartScreenGameCenterButtons(engine, row, foot.gameCenter.x, foot.gameCenter.y, foot.gameCenter.z);

    auto& animator = screen.addComponent<platform::Animator>();
    auto& intro = screen.addComponent<CanvasIntroScript>();
    intro.animator = &animator;
    addClosing(animator, intro, logoY, buttonsY, h);
    addPolaroidOffer(engine);
    return screen;
}

void addCanvasJeuAnimations(GameObject& canvasJeu) {
    auto& animator = canvasJeu.addComponent<platform::Animator>();
    // No tracks: between animations the overlay's own scripts place and scale its elements.
    animator.addState("Attente").setLoop(true);
    auto& envoi = animator.addState("envoiCanvasJeu");
    auto& pret = animator.addState("pretCanvasJeu");
    pret.setLength(0.1f);  // long enough for its pose to be written once
    for (GameObject* child : canvasJeu.children()) {
        const Vec3 s = child->transform().localScale();
        envoi.track(TrackProperty::Scale, child->name())
            .key(0, Vec3{0, 0, s.z})
            .key(0.1f, Vec3{0, 0, s.z})
            .key(0.3f, Vec3{s.x * 1.15f, s.y * 1.15f, s.z}, Interpolation::EaseOut)
            .key(kEnvoiCanvasJeuLength, s, Interpolation::EaseInOut);
        pret.track(TrackProperty::Scale, child->name()).key(0, s);
    }
    animator.setDefaultState("Attente");
    animator.addTransition(platform::kAnyState, "envoiCanvasJeu", "envoiCanvasJeu");
    animator.addTransition(platform::kAnyState, "pretCanvasJeu", "pretCanvasJeu");
    animator.addTransition("envoiCanvasJeu", "Attente");
    animator.addTransition("pretCanvasJeu", "Attente");
    if (!canvasJeu.getComponent<CanvasJeuScript>()) canvasJeu.addComponent<CanvasJeuScript>().animator = &animator;
}

}  // namespace scenes
