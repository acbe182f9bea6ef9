// The pieces of "MenuScene": where everything sits for a screen of any shape, the card carousel,
// the preview of the character and the stage, and the strip of buy buttons with the info banner.
#pragma once

#include "platform/engine.h"

class BandeauInfosScript;
class ButtonsBuyScript;
class CarouselScript;
class CharacterPreviewScript;
class MenuControl;
class StagePreviewScript;
class WeaponPreviewScript;

namespace scenes::menu {

// Heights of the screen's rows (world y of their centres), from the bottom up, for the current
// screen: the buy button, the info banner, the page dots, the carousel, the page title and the
// preview between the title and the top bar.
struct Geometry {
    float h = 0;      // half the visible height
    float scale = 1;  // the carousel's screen fit
    float buttonY = 0, infoY = 0, carouselY = 0, gridCentre = 0, titleY = 0;
    float previewBottom = 0, previewTop = 0;
};
Geometry geometry();

inline constexpr float kPageSpace = 0.78f;
inline constexpr float kCardWidth = 0.12f, kCardHeight = 0.15f, kCardGapX = 0.012f, kCardGapY = 0.016f;
inline constexpr float kGridCentreLocal = -0.115f;  // the cards' centre on a page, before scaling
inline constexpr int kDotsInPool = 12;

// "CanvasCarousel" with "Carousel", its strip of twelve pages of cards and the "TouchZone".
CarouselScript& addCarousel(platform::Engine& engine, const Geometry& g, MenuControl& control);

struct Previews {
    CharacterPreviewScript* character = nullptr;
    WeaponPreviewScript* weapon = nullptr;
    StagePreviewScript* stage = nullptr;
};
// The preview window on `canvas`: a scene far above the menu (the starting stage's backdrop, its
// walking zombie, the character holding the weapon) seen by its own camera into a render target,
// and the starting stage's card beside it.
Previews addPreviews(platform::Engine& engine, const Geometry& g, platform::GameObject& canvas);

struct BuyStrip {
    ButtonsBuyScript* buttons = nullptr;
    BandeauInfosScript* infos = nullptr;
};
// "BandeauInfos" and "ButtonsBuy" with "ButtonBuyCoins", "ButtonBuyVideos" and "ButtonPlay".
BuyStrip addBuyStrip(platform::Engine& engine, const Geometry& g, platform::GameObject& canvas, MenuControl& control);

}  // namespace scenes::menu
