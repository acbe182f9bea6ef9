#include "scenes/menu_scene.h"

#include <algorithm>

#include "menu/carousel_script.h"
#include "menu/menu_control.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "play/camera_shake_screen_script.h"
#include "scenes/menu_layout.h"
#include "scenes/panel_builders.h"
#include "scenes/popup_layout.h"
#include "scenes/purchase_feedback_layout.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {

namespace menu {

namespace {
constexpr float kButtonHalf = 0.064f, kBannerHalf = 0.05f, kTitleHalf = 0.055f, kTopBar = 0.28f;
}  // namespace

// From the bottom up: the buy button, the info banner, the dots (which fix the carousel's place),
// the cards, the page title, and what is left under the top bar for the preview. On squat
// screens the preview reaches up between the back button and the coin counter.
Geometry geometry() {
    Geometry g;
    g.h = panels::halfHeight();
    g.scale = CarouselScript::screenFit();
    g.buttonY = -g.h + 0.02f + kButtonHalf;
    g.infoY = g.buttonY + kButtonHalf + 0.012f + kBannerHalf;
    const float dotsY = g.infoY + kBannerHalf + 0.03f;
    g.carouselY = dotsY + kPageSpace * 0.5f * g.scale - 0.005f;
    g.gridCentre = g.carouselY + kGridCentreLocal * g.scale;
    const float gridTop = g.gridCentre + (1.5f * kCardHeight + kCardGapY) * g.scale;
    g.titleY = gridTop + 0.015f + kTitleHalf;
    g.previewBottom = g.titleY + kTitleHalf + 0.012f;
    g.previewTop = std::max(g.h - kTopBar, std::min(g.h - 0.03f, g.previewBottom + 0.3f));
    return g;
}

}  // namespace menu

namespace {

// The title banner moves above the cards, keeps its name for the controller and unrolls on every
// change of title.
void placeTitle(platform::GameObject& canvas, const menu::Geometry& g, MenuControl& control) {
    auto* banner = canvas.findChild("Bandeau");
    if (!banner) return;
    banner->transform().setLocalPosition({0, g.titleY, 0});
    auto* image = banner->getComponent<platform::Image>();
    if (image) image->rectTransform().setSizeDelta({0.5f, 2 * menu::kTitleHalf});
    control.bandeau = image;
    if (auto* title = banner->findChild("TextBandeau")) {
        control.textBandeau = title->getComponent<platform::Text>();
        if (control.textBandeau) {
            control.textBandeau->setFontSize(54);
            control.textBandeau->setText("");
        }
    }
}

}  // namespace

void layoutMenuScene(platform::Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.20f, 0.16f, 0.36f, 1});
    auto* cameraObject = engine.find("Main Camera");
    auto& control = engine.createObject("MenuControl").addComponent<MenuControl>();
    if (cameraObject) control.cam = &cameraObject->addComponent<CameraShakeScreenScript>();

    const menu::Geometry g = menu::geometry();
    auto& canvas = addScreenCanvas(engine, "", [&control] { control.clickQuit(); });
    control.carouselScript = &menu::addCarousel(engine, g, control);
    placeTitle(canvas, g, control);

    const auto previews = menu::addPreviews(engine, g, canvas);
    control.characterPreviewScript = previews.character;
    control.weaponPreviewScript = previews.weapon;
    control.stagePreviewScript = previews.stage;

    const auto strip = menu::addBuyStrip(engine, g, canvas, control);
    control.buttonsBuyScript = strip.buttons;
    control.bandeauInfosScript = strip.infos;

    control.needCoinsScript = addNeedCoins(canvas);
    if (auto* coins = canvas.findChild("CoinsUI/Icon")) coins->addComponent<platform::Button>().addListener([&control] { control.clickCoins(); });
    control.videoMoinsScript = &addVideoMoins(engine, canvas, {0.33f, g.buttonY + 0.01f, 0});
    auto& flashCanvas = engine.createObject("CanvasValidation");
    panels::addCanvas(flashCanvas, "UI", 10);
    control.validationScript = &addValidationFlash(engine, flashCanvas);
    addWaitOverlay(engine);
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
