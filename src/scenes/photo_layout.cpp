#include "scenes/photo_layout.h"

#include <algorithm>

#include "flow/game_over_script.h"
#include "platform/resources.h"
#include "scenes/game_over_rows.h"
#include "scenes/panel_builders.h"
#include "snapshots/screenshot_script.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;
using namespace panels;

namespace {

// Just over the panel, so the framed photo covers everything the panel draws.
constexpr int kPhotoOrder = 6;
constexpr float kTilt = -6;

// The border art is 600 × 680 px around a 500 px photo window whose centre sits 40 px above the
// picture's centre; the photo is one unit square, so the border is sized in photo units.
constexpr float kFrameW = 600.0f / 500, kFrameH = 680.0f / 500, kFrameLift = -40.0f / 500;

GameObject* findChild(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.children())
        if (GameObject* found = findChild(*c, name)) return found;
    return nullptr;
}

}  // namespace

void addPhoto(Engine& engine, GameObject& panel, GameOverScript& gameOver) {
    const float h = halfHeight();
    // With the final buttons: the photo shows once the panel has settled.
    auto& layer = child(engine, "PhotoCanvas", gameOver.partiePlay ? *gameOver.partiePlay : panel);
    addCanvas(layer, "UI", kPhotoOrder);

    // Right of the score plaque, under the banner and above the buttons' card on every screen shape.
    constexpr float size = 0.21f;
    const Vec3 at{0.355f, gameOverRows(h).photoY, 0};
    auto& photo = child(engine, "Photo", layer, at);
    auto& image = photo.addComponent<platform::RawImage>();
    image.rectTransform().setSizeDelta({1, 1});
    photo.transform().setLocalScale({size, size, 0});
    photo.transform().setLocalRotation(kTilt);
    auto& cadre = child(engine, "Cadre", photo, {0, kFrameLift, 0});
    auto& border = addImage(cadre, platform::Resources::load("Polaroid/photoFrame"), {kFrameW, kFrameH});
    border.setPreserveAspect(false);

    // Under the coin counter, clear of the banner and of the buttons along the bottom.
    auto& note = child(engine, "PhotoMessage", layer, {-0.08f, std::max(h - 0.17f, 0.58f), 0});
    auto& message = addText(note, "", 34, {0.72f, 0.1f});
    message.setEnabled(false);

    auto& shot = photo.addComponent<ScreenshotScript>();
    shot.cadre = &cadre;
    shot.message = &message;
    shot.gameOverScript = &gameOver;
    shot.shareSprite = gameOver.buttonShare;
    shot.textScore = findChild(panel, "ScoreFin");

    if (gameOver.buttonScreenshot) gameOver.buttonScreenshot->addListener([&shot] { shot.clickScreenshot(); });
    if (GameObject* share = gameOver.buttonShare) {
        auto* button = share->getComponent<platform::Button>();
        if (!button) button = &share->addComponent<platform::Button>();
        button->addListener([&shot] { shot.clickShare(); });
    }
}

}  // namespace scenes
