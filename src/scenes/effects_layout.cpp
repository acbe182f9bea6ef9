#include "scenes/effects_layout.h"

#include "flow/game_over_script.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/aiguille_script.h"
#include "play/barre_disco_script.h"
#include "play/boule_et_facette_script.h"
#include "play/boule_script.h"
#include "play/cotillon_script.h"
#include "play/fond_disco_script.h"
#include "play/fond_ralenti_script.h"
#include "play/game_control.h"
#include "play/object_pooler.h"
#include "scenery/decors_script.h"
#include "scenes/game_scene.h"
#include "scenes/scenery_layout.h"

namespace scenes {

using platform::Animator;
using platform::Engine;
using platform::GameObject;
using platform::Image;
using platform::Interpolation;
using platform::SpriteRenderer;
using platform::TrackProperty;
using platform::Vec2;
using platform::Vec3;

namespace {

// Drawing orders on "Default": stage background −100, slow motion −99, disco −98; the scenery
// draws in front of them, the light spots (40) in front of the scenery and the ball in front of
// its spots. Walkers, heads and the hoop are on layers above.
constexpr int kFondDiscoOrder = -98;
constexpr int kBouleOrder = 45;

// The ball picture hangs from the top of its string; its ball's centre is this far below.
constexpr float kBallBelowPivot = 235 / 1080.0f;
constexpr float kHiddenAbove = 1.4f;  // the ball's drop, from out of sight above the screen
constexpr float kDropSeconds = 1.1f;
constexpr float kLiftSeconds = 0.8f;
constexpr platform::Color kStringColour{0.55f, 0.6f, 0.68f, 1};

// The camera's half-height once it is set up; the layout runs before any behaviour wakes.
float screenHalfHeight() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    return w > 0 ? 0.5f * static_cast<float>(h) / static_cast<float>(w) : 0.889f;
}

platform::Sprite ui(const std::string& name) { return platform::Resources::load("UI/" + name); }

GameObject& child(Engine& engine, const std::string& name, GameObject& parent, Vec3 local = {}) {
    auto& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o;
}

Vec2 nativeSize(const platform::Sprite& sprite, Vec2 fallback) { return sprite.valid() ? sprite.size() : fallback; }

// Copies for every light spot and confetti piece are made when the pool sets up, not mid-match.
void sizePool(Engine& engine) {
    auto* pool = engine.findObjectOfType<ObjectPooler>();
    if (!pool) {
        platform::logWarning("effects layout: the game scene has no pool");
        return;
    }
    auto ensure = [pool](const char* tag, int amount) {
        for (auto& item : pool->itemsToPool) {
            if (item.objectToPool != tag) continue;
            if (item.amountToPool < amount) item.amountToPool = amount;
            return;
        }
        pool->itemsToPool.push_back({tag, amount, true});
    };
    ensure("Facette", BouleEtFacetteScript::kSpots);
    ensure("Cotillon", CotillonScript::kPieces);
}

FondDiscoScript& addFondDisco(Engine& engine, GameControl& game, DecorsScript* decors) {
    auto& o = engine.createObject("FondDisco", engine.find(kStageRoot));  // covers the screen as the others
    auto& renderer = o.addComponent<SpriteRenderer>();
    renderer.setSortingLayerName("Default");
    renderer.setSortingOrder(kFondDiscoOrder);
    auto& script = o.addComponent<FondDiscoScript>();
    script.spriteRenderer = &renderer;
    script.decorsScript = decors;
    if (game.fondRalentiScript) script.SpriteRendererFondPrincipal = game.fondRalentiScript->SpriteRendererFondPrincipal;
    return script;
}

// The ball's descent and exit move the "Corde" child; the script keeps the object itself at the
// ball height, where the light spots turn.
void addBouleAnimations(Animator& animator) {
    animator.addState("Cache").track(TrackProperty::PositionY, "Corde").key(0, kHiddenAbove);
    auto& start = animator.addState("BouleStart");
    start.track(TrackProperty::PositionY, "Corde")
        .key(0, kHiddenAbove)
        .key(kDropSeconds * 0.8f, -0.03f, Interpolation::EaseOut)
        .key(kDropSeconds, 0.0f, Interpolation::EaseInOut);
    animator.addState("Tourne").setLoop(true).track(TrackProperty::PositionY, "Corde").key(0, 0.0f);
    auto& fin = animator.addState("BouleFin");
    fin.track(TrackProperty::PositionY, "Corde").key(0, 0.0f).key(kLiftSeconds, kHiddenAbove, Interpolation::EaseIn);
    animator.addTransition("BouleStart", "Tourne");
    animator.addTransition("BouleStart", "BouleFin", "finBoule");
    animator.addTransition("Tourne", "BouleFin", "finBoule");
    animator.addTransition("BouleFin", "Cache");
}

BouleScript& addBoule(Engine& engine) {
    auto& o = engine.createObject("Boule");
    auto& corde = child(engine, "Corde", o, {0, kHiddenAbove, 0});
    const auto ball = ui("mirrorBall");
    auto& picture = child(engine, "BouleImage", corde, {0, kBallBelowPivot, 0});
    auto& renderer = picture.addComponent<SpriteRenderer>(ball);
    renderer.setSortingOrder(kBouleOrder);
    // The string goes on up, out of the top of any screen.
    const auto white = ui("white");
    const Vec2 unit = nativeSize(white, {16 / 1080.0f, 16 / 1080.0f});
    constexpr float kStringLength = 2.0f, kStringWidth = 8 / 1080.0f;
    auto& string = child(engine, "Fil", corde, {0, kBallBelowPivot + kStringLength / 2, 0});
    string.transform().setLocalScale({kStringWidth / unit.x, kStringLength / unit.y, 1});
    auto& stringRenderer = string.addComponent<SpriteRenderer>(white);
    stringRenderer.setColor(kStringColour);
    stringRenderer.setSortingOrder(kBouleOrder - 1);

    auto& animator = o.addComponent<Animator>();
    addBouleAnimations(animator);
    auto& script = o.addComponent<BouleScript>();
    script.animator = &animator;
    return script;
}

// The stage progress bar lies across the top of the screen, right of the pause button and left of
// the middle, where the mirror ball's string comes down: turned a quarter clockwise, its foot is on
// the left, so the fill shrinks leftwards as the stage threshold comes near.
AiguilleScript* addProgressBar(Engine& engine, GameControl& game, float h) {
    if (!game.canvasJeu) return nullptr;
    auto& bar = child(engine, "Aiguille", *game.canvasJeu, {-0.19f, h - 0.075f, 0});
    bar.transform().setLocalRotation(-90);
    bar.transform().setLocalScale({0.45f, 0.45f, 1});
    const auto frame = ui("stageBarFrame");
    auto& frameImage = bar.addComponent<Image>();
    frameImage.setSprite(frame);
    frameImage.rectTransform().setSizeDelta(nativeSize(frame, {90 / 1080.0f, 520 / 1080.0f}));
    const auto fillSprite = ui("stageBarFill");
    const Vec2 fillSize = nativeSize(fillSprite, {58 / 1080.0f, 480 / 1080.0f});
    auto& fill = child(engine, "AiguilleFill", bar, {0, -fillSize.y / 2, 0});
    auto& fillImage = fill.addComponent<Image>();
    fillImage.setSprite(fillSprite);
    fillImage.rectTransform().setSizeDelta(fillSize);
    fillImage.rectTransform().setPivot({0.5f, 0});
    return &fill.addComponent<AiguilleScript>();
}

// The shower hangs under the panel's confetti group, so it shows whenever the panel shows that.
CotillonScript* addCotillons(Engine& engine, GameControl& game) {
    if (!game.gameOverScript || !game.gameOverScript->cotillons) return nullptr;
    auto& shower = child(engine, "CotillonShower", *game.gameOverScript->cotillons);
    auto& script = shower.addComponent<CotillonScript>();
    script.parent = &shower;
    return &script;
}

}  // namespace

EffectsLayout layoutEffects(Engine& engine, GameControl& game) {
    sizePool(engine);
    GameObject* stage = engine.find(kStageRoot);
    DecorsScript* decors = stage ? &addScenery(engine, *stage) : nullptr;
    if (game.fondRalentiScript) game.fondRalentiScript->decorsScript = decors;

    EffectsLayout layout;
    layout.fondDisco = &addFondDisco(engine, game, decors);
    layout.boule = &addBoule(engine);
    auto& holder = engine.createObject("BouleEtFacette");
    layout.facettes = &holder.addComponent<BouleEtFacetteScript>();
    layout.facettes->bouleScript = layout.boule;
    if (game.barreDiscoScript) {
        game.barreDiscoScript->fondDiscoScript = layout.fondDisco;
        game.barreDiscoScript->bouleEtFacetteScript = layout.facettes;
    }
    layout.aiguille = addProgressBar(engine, game, screenHalfHeight());
    layout.cotillons = addCotillons(engine, game);
    return layout;
}

}  // namespace scenes
