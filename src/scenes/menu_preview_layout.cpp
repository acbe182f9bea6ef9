// The preview row of "MenuScene": the selected character holding the selected weapon, and the
// starting stage with its walking zombie, seen by the stage camera far above the menu and shown
// through a render target in a frame.
#include <algorithm>
#include <cmath>

#include "menu/camera_preview_stage_script.h"
#include "menu/character_preview_script.h"
#include "menu/resize_stage_script.h"
#include "menu/stage_preview_script.h"
#include "menu/weapon_preview_script.h"
#include "menu/zombie_preview_script.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/menu_layout.h"
#include "scenes/panel_builders.h"
#include "state/variables.h"

namespace scenes::menu {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kStageAspect = 560.0f / 980.0f;  // the stage pictures' width ÷ height
constexpr float kStageGround = 0.56f;            // where the zombies walk, below the view's centre (× half-height)
constexpr float kFrameHeight = 600 / 1080.0f;    // the character's frames, at scale 1
constexpr float kFrameBorder = 0.012f;
// On tall screens the row grows this far (its frame and character) rather than leave bands round it.
constexpr float kMaxFrameHeight = 0.7f;
constexpr float kMaxCharacterScale = 1.25f;
constexpr float kMaxFeetX = 0.3f;

int startingStage() {
    return Variables::instance ? std::clamp(Variables::instance->quelleDecoOriginale, 0, Variables::combienStages - 1) : 3;
}

// The stage picture and its zombie in the zombie's lane; the camera frames them into `target`.
StagePreviewScript& addStageWorld(Engine& engine, const Geometry& g, std::shared_ptr<platform::RenderTexture> target) {
    const int stage = startingStage();
    const float laneX = static_cast<float>(stage) * ZombiePreviewScript::kLaneWidth;
    const float viewY = ZombiePreviewScript::kLaneY + kStageGround * g.h;

    auto& cameraObject = engine.createObject("CameraPreviewStage");
    cameraObject.transform().setLocalPosition({laneX, viewY, -10});
    auto& camera = cameraObject.addComponent<platform::Camera>();
    camera.setTargetTexture(std::move(target));
    camera.setOrthographicSize(g.h);
    camera.setBackgroundColor({0.1f, 0.08f, 0.16f, 1});
    cameraObject.addComponent<CameraPreviewStageScript>();

    auto& picture = engine.createObject("StagePreview");
    picture.transform().setLocalPosition({laneX, viewY, 0});
    const float cover = 2 * g.h / (980 / 1080.0f);
    picture.transform().setLocalScale({cover, cover, 1});
    picture.addComponent<platform::SpriteRenderer>().setSortingOrder(-10);
    auto& stagePreview = picture.addComponent<StagePreviewScript>();

    auto& zombie = engine.createObject("ZombiePreview" + std::to_string(stage));
    zombie.addComponent<platform::Rigidbody2D>(platform::BodyType::Kinematic);
    zombie.addComponent<platform::SpriteRenderer>().setSortingLayerName("ZombieFront");
    auto& walker = zombie.addComponent<ZombiePreviewScript>();
    walker.quelZombie = 10 + stage;
    walker.ouX = -0.2f;
    return stagePreview;
}

}  // namespace

Previews addPreviews(Engine& engine, const Geometry& g, GameObject& canvas) {
    Previews out;
    const float height = g.previewTop - g.previewBottom;
    const float centreY = (g.previewTop + g.previewBottom) / 2;
    // Between the back button and the coin counter when the row reaches up beside them.
    const bool squat = g.previewTop > g.h - 0.2f;
    const float left = squat ? -0.29f : -0.46f;
    const float frameH = std::min(height - 2 * kFrameBorder, kMaxFrameHeight);
    const float frameW = frameH * kStageAspect;
    const float frameX = left + frameW / 2 + kFrameBorder;

    auto target = platform::RenderTexture::create(std::max(1, static_cast<int>(std::lround(frameW * 1080))),
                                                  std::max(1, static_cast<int>(std::lround(frameH * 1080))));
    out.stage = &addStageWorld(engine, g, target);

    auto& frame = panels::child(engine, "StageFrame", canvas, {frameX, centreY, 0});
    panels::addImage(frame, {}, {frameW + 2 * kFrameBorder, frameH + 2 * kFrameBorder}, {0.14f, 0.12f, 0.13f, 1});
    auto& window = panels::child(engine, "StageWindow", frame);
    auto& raw = window.addComponent<platform::RawImage>();
    raw.setTexture(target);
    raw.rectTransform().setSizeDelta({frameW, frameH});
    auto& resize = window.addComponent<ResizeStageScript>();
    resize.quel = startingStage();
    resize.width = frameW;
    resize.height = frameH;

    // The character stands on the row's floor, right of the stage frame, as tall as the row allows.
    const float characterScale = std::min(kMaxCharacterScale, 0.95f * height / kFrameHeight);
    const float feetX = std::min(kMaxFeetX, frameX + frameW / 2 + kFrameBorder + 0.42f * characterScale);
    auto& character = engine.createObject("CharacterPreview");
    character.transform().setLocalPosition({feetX, g.previewBottom + 0.01f, 0});
    character.transform().setLocalScale({characterScale, characterScale, 1});
    auto& body = character.addComponent<platform::SpriteRenderer>();
    body.setSortingOrder(5);
    out.character = &character.addComponent<CharacterPreviewScript>();
    auto& weapon = panels::child(engine, "WeaponPreview", character);
    weapon.addComponent<platform::SpriteRenderer>().setSortingOrder(6);
    out.weapon = &weapon.addComponent<WeaponPreviewScript>();
    out.character->weaponPreviewScript = out.weapon;
    out.weapon->characterPreviewScript = out.character;
    return out;
}

}  // namespace scenes::menu
