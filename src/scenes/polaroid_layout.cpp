#include "scenes/polaroid_layout.h"

#include <algorithm>

#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "scenes/panel_builders.h"
#include "snapshots/canvas_pola_script.h"
#include "snapshots/fond_pola_script.h"
#include "snapshots/pola_script.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using namespace panels;

namespace {

// Over the start screen and the game-over panel; under the pop-ups, the video and the
// transition overlay.
constexpr int kPolaOrder = 20;
constexpr float kPixel = 1 / 1080.0f;

platform::Sprite picture(const std::string& name) { return platform::Resources::load("Polaroid/" + name); }

// The card art is 760 × 920 px: a 640 px photo window 60 px from the top and sides, the caption
// strip under it. Its children are placed in the card's own pixels, from its centre.
constexpr float kCardW = 760, kCardH = 920, kWindow = 640, kMargin = 60;

void addCard(Engine& engine, GameObject& pola, PolaScript& script, float scale, float y) {
    auto& carte = child(engine, "Carte", pola, {0, y, 0});
    carte.transform().setLocalRotation(-3);
    auto& holder = child(engine, "Papier", carte);
    holder.transform().setLocalScale({scale, scale, 1});
    addImage(holder, picture("carte"), {kCardW * kPixel, kCardH * kPixel});

    // The window's art sits 9 px up and left of its nominal place (the paper's drop shadow).
    const float windowCentreY = (kCardH / 2 - kMargin - kWindow / 2 + 9) * kPixel;
    auto& content = child(engine, "Content", holder, {-9 * kPixel, windowCentreY, 0});
    script.content = &addImage(content, {}, {(kWindow - 28) * kPixel, (kWindow - 28) * kPixel});

    const float captionY = (kCardH / 2 - kMargin - kWindow - (kCardH - kWindow - kMargin - 30) / 2) * kPixel;
    auto& caption = child(engine, "Text", holder, {-9 * kPixel, captionY, 0});
    auto& text = addText(caption, "", 58, {(kCardW - 90) * kPixel, 0.12f}, {0.16f, 0.11f, 0.2f, 1});
    text.setOutline(false);
    script.text = &text;
    script.carte = &carte;
}

}  // namespace

GameObject& addPolaroidOffer(Engine& engine) {
    const float h = halfHeight();
    auto& root = engine.createObject("CanvasPola");
    addCanvas(root, "UI", kPolaOrder);
    auto& offer = root.addComponent<CanvasPolaScript>();

    auto& pola = child(engine, "Pola", root);
    auto& script = pola.addComponent<PolaScript>();

    // A unit square stretched over the screen; it keeps taps off what lies behind.
    auto& fond = child(engine, "FondPola", pola);
    auto& dark = addImage(fond, picture("fond"), {1.2f, 1}, {0, 0, 0, 0});
    dark.setPreserveAspect(false);
    dark.setRaycastTarget(true);
    fond.addComponent<FondPolaScript>();
    script.fond = &dark;

    // The card fills most of the width, smaller on squat screens so the buttons fit under it.
    const float scale = std::min(1.0f, (2 * h - 0.62f) / (kCardH * kPixel));
    const float cardY = std::min(0.1f, h - 0.06f - kCardH * kPixel * scale / 2 - 0.02f);
    auto& bling0 = child(engine, "Bling0", pola, {0, cardY, 0});
    addImage(bling0, picture("bling0"), Vec2{1.3f, 1.3f} * std::max(scale, 0.8f));
    auto& bling1 = child(engine, "Bling1", pola, {0, cardY, 0});
    addImage(bling1, picture("bling1"), Vec2{1.1f, 1.1f} * std::max(scale, 0.8f));
    script.bling0 = &bling0;
    script.bling1 = &bling1;
    addCard(engine, pola, script, scale, cardY);

    const float cardBottom = cardY - kCardH * kPixel * scale / 2;
    auto& watch = child(engine, "ButtonPolaWatch", pola, {0, cardBottom - 0.12f, 0});
    const auto watchSprite = picture("buttonWatch");
    addButton(watch, watchSprite, sizeAtWidth(watchSprite, 0.5f, {0.5f, 0.18f}), [&offer] { offer.ClickVideo(); });
    const float cardTop = cardY + kCardH * kPixel * scale / 2;
    auto& close = child(engine, "ButtonPolaClose", pola, {0.36f * scale + 0.03f, cardTop - 0.02f, 0});
    const auto closeSprite = picture("buttonClose");
    addButton(close, closeSprite, sizeAtWidth(closeSprite, 0.13f, {0.13f, 0.14f}), [&offer] { offer.clickQuit(); });

    pola.setActive(false);
    offer.pola = &pola;
    offer.polaScript = &script;
    platform::preloadPicturesOf(root);  // the card and its glow come in all at once after a lost run
    return root;
}

}  // namespace scenes
