#include "scenes/game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/canvas_intro_script.h"
#include "flow/canvas_jeu_script.h"
#include "flow/canvas_level_up_script.h"
#include "flow/game_over_script.h"
#include "flow/pause_fond_script.h"
#include "online/game_center_script.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/arceau_back_script.h"
#include "play/autoplay.h"
#include "play/arceau_front_script.h"
#include "play/arceau_script.h"
#include "play/arceau_sound_script.h"
#include "play/barre_disco_script.h"
#include "play/camera_script.h"
#include "play/character_script.h"
#include "play/coin_script.h"
#include "play/coin_ui_script.h"
#include "play/dodge_script.h"
#include "play/filet_grand_script.h"
#include "play/filet_moyen_script.h"
#include "play/filet_petit_script.h"
#include "play/filet_sound_script.h"
#include "play/fleche_script.h"
#include "play/fond_ralenti_script.h"
#include "play/fond_script.h"
#include "play/game_control.h"
#include "play/gestion_sang_script.h"
#include "play/girl_script.h"
#include "play/halo_script.h"
#include "play/head_script.h"
#include "play/multiplicateur_script.h"
#include "play/object_pooler.h"
#include "play/panneau_script.h"
#include "play/sang_script.h"
#include "play/score_text_script.h"
#include "play/sol_script.h"
#include "play/tap_script.h"
#include "play/text_scpecial_script.h"
#include "play/weapon_script.h"
#include "play/zombie0_script.h"
#include "play/zombie1_script.h"
#include "play/zombie2_script.h"
#include "snapshots/screenshot_script.h"
#include "scenes/audio_objects.h"
#include "scenes/effects_layout.h"
#include "scenes/game_over_layout.h"
#include "scenes/gift_layout.h"
#include "scenes/pause_layout.h"
#include "scenes/popup_layout.h"
#include "scenes/reward_objects.h"
#include "scenes/start_screen_layout.h"
#include "scenes/transition_overlay_layout.h"
#include "scenes/variables_object.h"

namespace scenes {

using platform::Button;
using platform::Canvas;
using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Image;
using platform::Rigidbody2D;
using platform::SpriteRenderer;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

const HoopLayout& hoopLayout() {
    static const HoopLayout layout;
    return layout;
}

namespace {

// The walkers' reference line and the ground their feet stand on.
constexpr float kFeetBelowLine = 0.16f;
constexpr float kGround = -0.337f;
constexpr float kCharacterX = 0.33f;  // just right of the strike zone, below 0.34

// Back to front. The stuck blood lies on the ground behind the walkers; the hoop's back draws
// behind the heads and its front over them (orders inside "Head"); canvases sort above the scene.
const std::vector<std::string> kSortingLayers{"Default", "SangBougePas", "ZombieBack", "ZombieFront", "Head",
                                              "HeadFront", "WeaponFront", "SangBouge", "UI", "AvantPlan1"};

float halfHeight() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    return w > 0 ? 0.5f * static_cast<float>(h) / static_cast<float>(w) : 0.889f;
}

platform::Sprite ui(const std::string& name) { return platform::Resources::load("UI/" + name); }

SpriteRenderer& addSprite(GameObject& o, const std::string& layer, int order) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.setSortingLayerName(layer);
    r.setSortingOrder(order);
    return r;
}

GameObject& child(Engine& engine, const std::string& name, GameObject& parent, Vec3 local = {}) {
    auto& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o;
}

Image& addImage(GameObject& o, const platform::Sprite& sprite, Vec2 size) {
    auto& image = o.addComponent<Image>();
    image.setSprite(sprite);
    image.rectTransform().setSizeDelta(size);
    image.setPreserveAspect(true);
    return image;
}

// A picture's own size in world units (1080 px per unit), or the fallback without content.
Vec2 nativeSize(const platform::Sprite& sprite, Vec2 fallback) { return sprite.valid() ? sprite.size() : fallback; }

Text& addText(GameObject& o, const std::string& value, float px, Vec2 size, Color colour) {
    auto& text = o.addComponent<Text>();
    text.rectTransform().setSizeDelta(size);
    text.setFontSize(px);
    text.setText(value);
    text.setColor(colour);
    text.setOutline(true, Color::black(), 7);
    return text;
}

Canvas& addCanvas(GameObject& o, const std::string& layer, int order) {
    auto& canvas = o.addComponent<Canvas>();
    canvas.setSortingLayerName(layer);
    canvas.setSortingOrder(order);
    return canvas;
}

// ---------------------------------------------------------------- prefabs of the pool

void setLayerOf(GameObject& o, int layer) {
    for (auto* c : o.getComponents<platform::Collider2D>()) c->setLayer(layer);
}

GameObject& walkerBase(Engine& engine, const std::string& tag) {
    auto& o = engine.createObject(tag);
    o.setTag(tag);
    addSprite(o, "ZombieBack", 0);
    auto& body = o.addComponent<Rigidbody2D>(platform::BodyType::Kinematic);
    body.setGravityScale(1);
    return o;
}

// The arm over the caught character, drawn in front of him.
void addEatingOverlay(Engine& engine, GameObject& walker) {
    auto& overlay = engine.createObject("Eating", &walker);
    addSprite(overlay, "ZombieBack", 600);
    overlay.setActive(false);
}

template <class Script>
GameObject& buildZombie(Engine& engine, const std::string& tag) {
    auto& o = walkerBase(engine, tag);
    addEatingOverlay(engine, o);
    o.addComponent<Script>();
    return o;
}

GameObject& buildHead(Engine& engine) {
    auto& o = engine.createObject("Head");
    o.setTag("Head");
    addSprite(o, "Head", 0);
    auto& body = o.addComponent<Rigidbody2D>(platform::BodyType::Dynamic);
    body.setContinuous(true);
    body.setAngularDrag(0.3f);
    auto& ball = o.addComponent<platform::CircleCollider2D>(0.038f);
    ball.setBounciness(0.35f);
    ball.setFriction(0.3f);
    setLayerOf(o, layers::kHeads);
    o.addComponent<HeadScript>();
    return o;
}

GameObject& buildCoin(Engine& engine) {
    auto& o = engine.createObject("Coin");
    o.setTag("Coin");
    addSprite(o, "HeadFront", 50);
    o.addComponent<Rigidbody2D>(platform::BodyType::Dynamic);  // no collider: it touches nothing
    o.addComponent<CoinScript>();
    return o;
}

GameObject& buildBlood(Engine& engine) {
    auto& o = engine.createObject("Sang");
    o.setTag("Sang");
    addSprite(o, "SangBouge", 0);
    o.addComponent<Rigidbody2D>(platform::BodyType::Dynamic);
    o.addComponent<platform::CircleCollider2D>(0.004f);
    setLayerOf(o, layers::kBlood);
    o.addComponent<SangScript>();
    return o;
}

// The light spot of the mirror ball: its holder and the spot itself, which the disco mode turns.
// Small and bright, so the three hundred of them sparkle over the stage rather than fog it.
constexpr float kSpotScale = 0.45f;
GameObject& buildFacette(Engine& engine) {
    auto& o = engine.createObject("Facette");
    o.setTag("Facette");
    auto& spot = engine.createObject("Spot", &o);
    spot.transform().setLocalScale({kSpotScale, kSpotScale, 1});
    auto& r = addSprite(spot, "Default", 40);
    r.setSprite(ui("lightSpot"));
    r.setColor({1, 1, 1, 0});
    return o;
}

// A confetti piece of the game-over celebration (an interface image).
GameObject& buildCotillon(Engine& engine) {
    auto& o = engine.createObject("Cotillon");
    o.setTag("Cotillon");
    auto& image = o.addComponent<Image>();
    image.setSprite(ui("confetti"));
    image.rectTransform().setSizeDelta({28 / 1080.0f, 16 / 1080.0f});
    return o;
}

// ---------------------------------------------------------------- the world

void addPersistentObjects(Engine& engine) {
    addVariablesObject(engine);  // a copy made by a reload removes itself
    addAudioObjects(engine);     // after the state object: the players read its settings
    addRewardObjects(engine);
    auto& levelUp = engine.createObject("CanvasLevelUp");
    levelUp.addComponent<CanvasLevelUpScript>();
}

CameraScript& addCamera(Engine& engine) {
    auto& o = engine.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    auto& cam = o.addComponent<platform::Camera>();
    cam.setBackgroundColor({0.07f, 0.08f, 0.16f, 1});
    return o.addComponent<CameraScript>();
}

void setUpPhysics() {
    platform::Physics2D::setGravity({0, -hoopLayout().gravity});
    // Everything ignores everything but the pairs that matter.
    constexpr int kLayerCount = 16;
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = a; b < kLayerCount; ++b) platform::Physics2D::ignoreLayerCollision(a, b, true);
    using namespace layers;
    platform::Physics2D::ignoreLayerCollision(kHeads, kHoop, false);
    platform::Physics2D::ignoreLayerCollision(kHeads, kRim, false);
    platform::Physics2D::ignoreLayerCollision(kBlood, kBloodGround, false);
    platform::Physics2D::ignoreLayerCollision(kWeapon, kFloor, false);
}

ObjectPooler& addPool(Engine& engine) {
    auto& o = engine.createObject("ObjectPooler");
    auto& pool = o.addComponent<ObjectPooler>();
    pool.itemsToPool = {{"Zombie0", 8, true}, {"Zombie1", 2, true}, {"Zombie2", 2, true}, {"Girl", 3, true},
                        {"Head", 10, true},   {"Coin", 6, true},    {"Sang", 45, true},   {"Facette", 0, true},
                        {"Cotillon", 0, true}, {"Coins", 0, true}};
    return pool;
}

struct Backgrounds {
    SpriteRenderer* main = nullptr;
    FondRalentiScript* ralenti = nullptr;
};

// The stage pictures are 1 × 2.22 units, centred. They grow about the walkers' ground line, which
// stays under their feet, until they cover the screen of any shape and the camera's kick never
// shows past their edges.
GameObject& addStageRoot(Engine& engine, float h) {
    constexpr float kHalfPicture = 2400 / 1080.0f / 2, kKickX = 0.015f, kKickY = 0.01f;
    const float cover = std::max({1 + 2 * kKickX, (h + kKickY - kGround) / (kHalfPicture - kGround),
                                  (h + kKickY + kGround) / (kHalfPicture + kGround)});
    auto& root = engine.createObject(kStageRoot);
    root.transform().setLocalScale({cover, cover, 1});
    root.transform().setLocalPosition({0, kGround * (1 - cover), 0});
    return root;
}

Backgrounds addBackgrounds(Engine& engine, GameObject& stage) {
    Backgrounds b;
    auto& fond = engine.createObject("Fond", &stage);
    b.main = &addSprite(fond, "Default", -100);
    fond.addComponent<FondScript>();
    auto& ralenti = engine.createObject("FondRalenti", &stage);
    addSprite(ralenti, "Default", -99);
    b.ralenti = &ralenti.addComponent<FondRalentiScript>();
    b.ralenti->SpriteRendererFondPrincipal = b.main;
    return b;
}

// A drop sticks where it leaves the strip below the feet. Over the field the strip's lower edge is
// ragged, narrow columns of scattered depths, so the splats spread over the ground in front of the
// walkers instead of lining up on one row; a flat strip carries on past the screen edges.
void addBloodGround(Engine& engine) {
    constexpr float kTop = kGround + 0.005f;
    constexpr float kShallowest = 0.012f, kDeepest = 0.13f;  // from the strip's top
    constexpr float kColumn = 0.02f, kFieldEdge = 0.62f;
    constexpr float kGolden = 0.618034f;  // consecutive columns far apart in depth, none repeating
    auto& strip = engine.createObject("BoxSolSang");
    strip.setTag("BoxSolSang");
    strip.transform().setLocalPosition({0, kTop, 0});
    auto addBox = [&strip](float left, float right, float depth) {
        auto& box = strip.addComponent<platform::BoxCollider2D>(Vec2{right - left, depth});
        box.setOffset({(left + right) / 2, -depth / 2});
        box.setIsTrigger(true);
        box.setLayer(layers::kBloodGround);
    };
    const int columns = static_cast<int>(2 * kFieldEdge / kColumn + 0.5f);
    for (int i = 0; i < columns; ++i) {
        const float scatter = std::fmod(static_cast<float>(i) * kGolden, 1.0f);
        const float left = -kFieldEdge + static_cast<float>(i) * kColumn;
        addBox(left, left + kColumn, kShallowest + scatter * (kDeepest - kShallowest));
    }
    constexpr float kOuter = 1.5f;
    addBox(-kOuter, -kFieldEdge, kShallowest);
    addBox(kFieldEdge, kOuter, kShallowest);
}

// The floor the weapon lands on, and the strip where blood drops stick.
void addGround(Engine& engine) {
    auto& sol = engine.createObject("Sol");
    sol.transform().setLocalPosition({0, kGround - 0.05f, 0});
    sol.addComponent<platform::BoxCollider2D>(Vec2{3, 0.1f}).setLayer(layers::kFloor);
    sol.addComponent<SolScript>();

    addBloodGround(engine);
}

// The hoop: backboard (static), rim on a hinge at its board end with a motor holding it level, the
// top ring of the net as two funnel walls, the basket trigger just under the rim, and the drawn
// pieces (the back with the board stays, the front and the net follow the rim).
void addHoop(Engine& engine) {
    const Vec2 r = hoopLayout().rimCentre;
    constexpr float kRimHalf = 0.1f;
    auto& root = engine.createObject("Panier");

    auto& board = child(engine, "Panneau", root, {r.x - 0.125f, r.y + 0.055f, 0});
    auto& boardBox = board.addComponent<platform::BoxCollider2D>(Vec2{0.02f, 0.26f});
    boardBox.setBounciness(0.25f);
    boardBox.setLayer(layers::kHoop);
    board.addComponent<PanneauScript>();

    auto& rim = child(engine, "Arceau", root, {r.x - kRimHalf, r.y, 0});
    auto& rimBody = rim.addComponent<Rigidbody2D>(platform::BodyType::Dynamic);
    rimBody.setGravityScale(0);
    rimBody.setMass(0.6f);
    rimBody.setAngularDrag(2);
    // Only the far end stands out: the near end meets the backboard, which closes that side.
    auto& farEnd = rim.addComponent<platform::CircleCollider2D>(0.011f);
    farEnd.setOffset({2 * kRimHalf - 0.008f, 0});
    for (auto* c : rim.getComponents<platform::Collider2D>()) {
        c->setBounciness(0.3f);
        c->setLayer(layers::kRim);
    }
    auto& hinge = rim.addComponent<platform::HingeJoint2D>();
    hinge.setConnectedBody(nullptr);
    hinge.setAnchor({0, 0});
    hinge.setUseLimits(true);
    hinge.setLimits({-9, 0});
    hinge.setUseMotor(true);
    hinge.setMotor({40, 0.02f});
    rim.addComponent<ArceauSoundScript>();

    // The top ring of the net narrows towards its foot: two walls that funnel a head inwards.
    auto& net = child(engine, "FiletCollider", root, {r.x, r.y, 0});
    auto& leftWall = net.addComponent<platform::EdgeCollider2D>(std::vector<Vec2>{{-0.088f, -0.012f}, {-0.07f, -0.075f}});
    auto& rightWall = net.addComponent<platform::EdgeCollider2D>(std::vector<Vec2>{{0.088f, -0.012f}, {0.07f, -0.075f}});
    for (auto* wall : {&leftWall, &rightWall}) {
        wall->setLayer(layers::kHoop);
        wall->setBounciness(0.1f);
    }
    net.addComponent<FiletSoundScript>();

    // From the board to the far end of the rim, just under the rim: a head counts once it has
    // dropped through the ring, whichever side it came down.
    auto& basket = child(engine, "PanierTrigger", root, {r.x - 0.015f, r.y - 0.05f, 0});
    auto& trigger = basket.addComponent<platform::BoxCollider2D>(Vec2{0.17f, 0.035f});
    trigger.setIsTrigger(true);
    trigger.setLayer(layers::kHoop);

    auto& back = child(engine, "ArceauBack", root, {r.x, r.y, 0});
    addSprite(back, "Head", -10);
    back.addComponent<ArceauBackScript>();

    auto& pivot = child(engine, "ArceauPivot", root, {r.x - kRimHalf, r.y, 0});
    pivot.addComponent<ArceauScript>().arceau = &rim;
    auto& front = child(engine, "ArceauFront", pivot, {kRimHalf, 0, 0});
    addSprite(front, "Head", 20);
    front.addComponent<ArceauFrontScript>();
    auto& grand = child(engine, "FiletGrand", pivot, {kRimHalf, -0.012f, 0});
    addSprite(grand, "Head", 13);
    grand.addComponent<FiletGrandScript>();
    auto& moyen = child(engine, "FiletMoyen", pivot, {kRimHalf, -0.077f, 0});
    addSprite(moyen, "Head", 12);
    moyen.addComponent<FiletMoyenScript>();
    auto& petit = child(engine, "FiletPetit", pivot, {kRimHalf, -0.133f, 0});
    addSprite(petit, "Head", 11);
    petit.addComponent<FiletPetitScript>();
}

CharacterScript& addCharacter(Engine& engine, CameraScript& camera) {
    auto& o = engine.createObject("Character");
    o.transform().setLocalPosition({kCharacterX, play::kWalkingLine, 0});
    o.addComponent<Rigidbody2D>(platform::BodyType::Kinematic);
    const Vec3 feet{0, -kFeetBelowLine, 0};

    auto& halo = child(engine, "Halo", o, feet);
    auto& haloScript = halo.addComponent<HaloScript>();
    auto& haloBack = child(engine, "HaloBack", halo);
    haloScript.haloBack = &addSprite(haloBack, "ZombieBack", 499);
    auto& haloFront = child(engine, "HaloFront", halo);
    haloScript.haloFront = &addSprite(haloFront, "ZombieBack", 520);

    auto& back = child(engine, "CharacterBack", o, feet);
    addSprite(back, "ZombieBack", 500);
    auto& front = child(engine, "CharacterFront", o, feet);
    addSprite(front, "ZombieBack", 700);
    front.setActive(false);

    auto& weapon = child(engine, "Weapon", o, feet);
    addSprite(weapon, "ZombieBack", 510);
    auto& weaponBody = weapon.addComponent<Rigidbody2D>(platform::BodyType::Kinematic);
    weaponBody.setSimulated(false);
    // As long as a loose weapon and flat, so a thrown weapon comes to lie on the ground.
    weapon.addComponent<platform::BoxCollider2D>(Vec2{0.22f, 0.05f}).setLayer(layers::kWeapon);
    auto& weaponScript = weapon.addComponent<WeaponScript>();

    auto& script = o.addComponent<CharacterScript>();
    script.characterBack = &back;
    script.characterFront = &front;
    script.haloScript = &haloScript;
    script.cameraScript = &camera;
    script.weaponScript = &weaponScript;
    return script;
}

// ---------------------------------------------------------------- the interface

struct Overlay {
    GameObject* canvasJeu = nullptr;
    Text* score = nullptr;
    ScoreTextScript* scoreText = nullptr;
    MultiplicateurScript* multi = nullptr;
    TextScpecialScript* special = nullptr;
    BarreDiscoScript* disco = nullptr;
    FlecheScript* fleche = nullptr;
    Button* pause = nullptr;
};

void addMultiplierAnimation(GameObject& o, MultiplicateurScript& multi) {
    auto& animator = o.addComponent<platform::Animator>();
    auto& idle = animator.addState("Idle");
    idle.track(platform::TrackProperty::Scale).key(0, Vec3{1, 1, 1});
    auto& go = animator.addState("MultiplicateurGo");
    go.track(platform::TrackProperty::Scale)
        .key(0, Vec3{0.4f, 0.4f, 1})
        .key(0.12f, Vec3{1.25f, 1.25f, 1}, platform::Interpolation::EaseOut)
        .key(0.25f, Vec3{1, 1, 1}, platform::Interpolation::EaseInOut)
        .key(0.9f, Vec3{1, 1, 1})
        .key(1.1f, Vec3{0, 0, 1}, platform::Interpolation::EaseIn);
    go.addEvent(1.1f, [&multi] { multi.desactive(); });
    animator.addTransition("MultiplicateurGo", "Idle");
    multi.animator = &animator;
}

Overlay addPlayOverlay(Engine& engine, float h, CharacterScript& character) {
    Overlay ov;
    auto& canvasJeu = engine.createObject("CanvasJeu");
    addCanvas(canvasJeu, "UI", 0);
    canvasJeu.addComponent<CanvasJeuScript>();
    ov.canvasJeu = &canvasJeu;
    canvasJeu.setActive(false);

    auto& score = child(engine, "Score", canvasJeu);
    ov.score = &addText(score, "0", 150, {0.6f, 0.18f}, {1, 0, 0, 1});
    ov.scoreText = &score.addComponent<ScoreTextScript>();
    ov.scoreText->text = ov.score;

    const float scoreY = h * 2 / 3 - 0.02f;
    auto& multi = child(engine, "Multiplicateur", canvasJeu, {0.31f, scoreY, 0});
    auto badge = ui("multiplierBadge");
    addImage(multi, badge, nativeSize(badge, {0.28f, 0.28f}) * 0.6f);
    auto& multiLabel = child(engine, "Texte", multi);
    auto& multiText = addText(multiLabel, "+2", 84, {0.25f, 0.12f}, {1, 0.8f, 0, 1});
    ov.multi = &multi.addComponent<MultiplicateurScript>();
    ov.multi->text = &multiText;
    addMultiplierAnimation(multi, *ov.multi);
    multi.setActive(false);

    auto& special = child(engine, "TextSpecial", canvasJeu, {-0.3f, scoreY, 0});
    auto& specialText = addText(special, "+2", 96, {0.3f, 0.14f}, {1, 0.85f, 0.1f, 1});
    specialText.setEnabled(false);
    ov.special = &special.addComponent<TextScpecialScript>();
    ov.special->text = &specialText;

    // The disco gauge on the right edge, above the character.
    auto& gauge = child(engine, "BarreDisco", canvasJeu, {0.43f, 0.18f, 0});
    gauge.transform().setLocalScale({0.55f, 0.55f, 1});
    auto frame = ui("discoGaugeFrame");
    addImage(gauge, frame, nativeSize(frame, {0.12f, 0.52f}));
    auto fillSprite = ui("discoGaugeFill");
    const Vec2 fillSize = nativeSize(fillSprite, {0.08f, 0.39f});
    auto& fill = child(engine, "ScaleInterne", gauge, {0, -fillSize.y / 2, 0});
    auto& fillImage = fill.addComponent<Image>();
    fillImage.setSprite(fillSprite);
    fillImage.rectTransform().setSizeDelta(fillSize);
    fillImage.rectTransform().setPivot({0.5f, 0});
    fill.transform().setLocalScale({1, 0, 1});
    ov.disco = &gauge.addComponent<BarreDiscoScript>();
    ov.disco->scaleInterne = &fill;
    ov.disco->characterScript = &character;
    ov.disco->scoreTextScript = ov.scoreText;

    // The hint arrow points down at the middle of the strike zone.
    auto& fleche = child(engine, "Fleche", canvasJeu);
    auto& arrow = child(engine, "FlecheImage", fleche, {0.2f, 0.07f, 0});
    auto arrowSprite = ui("hintArrow");
    addImage(arrow, arrowSprite, nativeSize(arrowSprite, {0.2f, 0.24f}) * 0.55f);
    arrow.transform().setLocalScale({0, 0, 0});
    ov.fleche = &fleche.addComponent<FlecheScript>();
    ov.fleche->fleche = &arrow;

    auto& dodge = child(engine, "Dodge", canvasJeu, {0, 0.1f, 0});
    auto dodgeSprite = ui("dodgeBanner");
    auto& dodgeImage = addImage(dodge, dodgeSprite, nativeSize(dodgeSprite, {0.7f, 0.22f}) * 0.8f);
    dodgeImage.setEnabled(false);
    dodge.transform().setLocalScale({1, 0, 1});
    dodge.addComponent<DodgeScript>().image = &dodgeImage;

    auto& pause = child(engine, "ButtonPause", canvasJeu, {-0.41f, h - 0.1f, 0});
    auto pauseSprite = ui("buttonPause");
    addImage(pause, pauseSprite, nativeSize(pauseSprite, {0.15f, 0.17f}) * 0.75f);
    ov.pause = &pause.addComponent<Button>();
    return ov;
}

Canvas& addCoinCounter(Engine& engine, float h) {
    auto& o = engine.createObject("CanvasCoins");
    auto& canvas = addCanvas(o, "UI", 1);
    auto& icon = child(engine, "CoinIcon", o, {0.43f, h - 0.07f, 0});
    auto coin = ui("coinIcon");
    addImage(icon, coin, nativeSize(coin, {0.11f, 0.11f}) * 0.7f);
    auto& label = child(engine, "CoinText", o, {0.23f, h - 0.07f, 0});
    auto& text = addText(label, "0", 70, {0.3f, 0.1f}, {1, 0.86f, 0.2f, 1});
    text.setAlignment(platform::TextAnchor::MiddleRight);
    o.addComponent<CoinUIscript>().textCoins = &text;
    return canvas;
}

}  // namespace

void registerGamePrefabs(Engine& engine) {
    engine.registerPrefab("Zombie0", [](Engine& e) -> GameObject& { return buildZombie<Zombie0Script>(e, "Zombie0"); });
    engine.registerPrefab("Zombie1", [](Engine& e) -> GameObject& { return buildZombie<Zombie1Script>(e, "Zombie1"); });
    engine.registerPrefab("Zombie2", [](Engine& e) -> GameObject& { return buildZombie<Zombie2Script>(e, "Zombie2"); });
    engine.registerPrefab("Girl", [](Engine& e) -> GameObject& {
        auto& o = walkerBase(e, "Girl");
        o.addComponent<GirlScript>();
        return o;
    });
    engine.registerPrefab("Head", [](Engine& e) -> GameObject& { return buildHead(e); });
    engine.registerPrefab("Coin", [](Engine& e) -> GameObject& { return buildCoin(e); });
    engine.registerPrefab("Sang", [](Engine& e) -> GameObject& { return buildBlood(e); });
    engine.registerPrefab("Facette", [](Engine& e) -> GameObject& { return buildFacette(e); });
    engine.registerPrefab("Cotillon", [](Engine& e) -> GameObject& { return buildCotillon(e); });
    engine.registerPrefab("Coins", [](Engine& e) -> GameObject& { return buildShowerCoin(e); });
}

void layoutGameScene(Engine& engine) {
    Autoplay::install();  // used only when the driver runs with --autoplay
    platform::SortingLayers::setOrder(kSortingLayers);
    setUpPhysics();
    addPersistentObjects(engine);
    addPool(engine);  // first, so its copies exist before anyone asks
    const float h = halfHeight();

    auto& camera = addCamera(engine);
    const Backgrounds backgrounds = addBackgrounds(engine, addStageRoot(engine, h));
    addGround(engine);
    addHoop(engine);
    auto& character = addCharacter(engine, camera);

    auto& blood = engine.createObject("GestionSang");
    auto& gestionSang = blood.addComponent<GestionSangScript>();
    auto& gameCenter = engine.createObject("GameCenter").addComponent<GameCenterScript>();

    Overlay overlay = addPlayOverlay(engine, h, character);
    Canvas& coins = addCoinCounter(engine, h);
    GameOverScript* gameOver = nullptr;
    GameObject& gameOverPanel = addGameOverLayout(engine, gameOver);
    GameObject& pausePanel = addPauseLayout(engine);
    addGiftShower(engine, pausePanel, h);
    addWaitOverlay(engine);
    character.pauseFondScript = pausePanel.child(0)->getComponent<PauseFondScript>();

    auto& controller = engine.createObject("GameControl");
    auto& game = controller.addComponent<GameControl>();
    game.cameraScript = &camera;
    game.textScore = overlay.score;
    game.canvasIntro = &addStartScreen(engine, game);
    game.canvasTransitionScript = &addTransitionOverlay(engine, true);
    game.canvasJeu = overlay.canvasJeu;
    game.canvasGameOver = &gameOverPanel;
    game.canvasPause = &pausePanel;
    game.canvasCoins = &coins;
    game.characterScript = &character;
    game.multiplicateurScript = overlay.multi;
    game.textScpecialScript = overlay.special;
    game.fondRalentiScript = backgrounds.ralenti;
    game.barreDiscoScript = overlay.disco;
    game.gestionSangScript = &gestionSang;
    game.gameCenterScript = &gameCenter;
    game.gameOverScript = gameOver;
    game.screenshotScript = character.screenshotScript = gameOverPanel.getComponentInChildren<ScreenshotScript>(true);
    game.flecheScript = overlay.fleche;
    overlay.pause->addListener([&game] { game.clickPause(); });
    overlay.multi->barreDiscoScript = overlay.disco;
    layoutEffects(engine, game);
    addCanvasJeuAnimations(*overlay.canvasJeu);  // once every element of the overlay is there
}

}  // namespace scenes
