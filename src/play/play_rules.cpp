/*
 * Gives the play behaviours shared answers about taps, pictures, body motion and screen edges.
 * Walkers load a sheet under a name that folderName() can join, start with startWalking(), and are
 * thrown by throwStruck() when hit. beyondRightOrBottom() and fadeAlpha() then judge the position
 * they are given. State kept between calls is limited to folderName()'s text and the empty map
 * behind a sheet without pictures.
 */
#include "play/play_rules.h"

#include "flow/canvas_transition_script.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/picture_preloader.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace play {

bool tapped() { return platform::Input::getMouseButtonDown(0); }

bool tappedInPlay() { return tapped() && !platform::EventSystem::anySelected(); }

bool overlayAcceptsTaps() {
    const auto* overlay = CanvasTransitionScript::instance;
    return !overlay || overlay->peutClick;
}

const SpriteSheet::Pictures& SpriteSheet::pictures() const {
    // A default-made sheet has no handle. Falling back on one shared empty map keeps find() and
    // end() on the same container, so show() can compare their iterators.
    static const Pictures none;
    return pictures_ ? *pictures_ : none;
}

SpriteSheet loadSheet(std::string_view folder) { return SpriteSheet(platform::Resources::folder(folder)); }

void preloadSheet(const SpriteSheet& sheet) {
    for (const auto& [name, sprite] : sheet) platform::preloadPicture(sprite);
}

std::string_view folderName(std::initializer_list<std::string_view> parts) {
    static std::string joined;
    // Parts must not view an earlier result of this function, because its text is emptied before
    // they are read.
    joined.clear();
    for (std::string_view part : parts) joined += part;
    return joined;
}

void show(platform::SpriteRenderer& renderer, const SpriteSheet& sheet, const std::string& name) {
    const auto it = sheet.find(name);
    if (it == sheet.end()) {
        platform::logWarningOnce("no picture \"" + name + "\" for " + renderer.gameObject().name());
        return;
    }
    renderer.setSprite(it->second);
}

bool beyondRightOrBottom(const platform::SpriteRenderer& renderer, platform::Vec2 position, float halfHeight) {
    // A sprite 0.2 wide is out once x passes 0.6, its half width beyond the edge at 0.5.
    const platform::Vec2 size = renderer.sprite().size();
    return position.x > size.x / 2 + 0.5f || position.y < -(size.y / 2) - halfHeight;
}

void startWalking(platform::Rigidbody2D& body, float speed) {
    // Together these undo what throwStruck() leaves on a reused body: the dynamic type, the tilt
    // and the spin.
    body.setBodyType(platform::BodyType::Kinematic);
    body.setRotation(0);
    body.setAngularVelocity(0);
    body.setPosition({kStartX, kWalkingLine});
    body.setVelocity({speed, 0});
}

void throwStruck(platform::Rigidbody2D& body) {
    body.setBodyType(platform::BodyType::Dynamic);
    const float vx = platform::Random::range(-0.66f, -0.33f);
    const float vy = platform::Random::range(0.9f, 1.1f);
    body.setVelocity({vx, vy});
    body.setAngularVelocity(platform::Random::range(15.0f, 90.0f));
}

bool fadeAlpha(float y, float halfHeight, float top, float bottom, float& alpha) {
    // With halfHeight 1, top 0.43 and bottom 0.1 the band runs from depth 0.57 to 0.9, and alpha
    // falls from 1 to 0.01. Outside it alpha is left untouched.
    const float depth = -y;
    if (depth < halfHeight - top || depth > halfHeight - bottom) return false;
    alpha = 1 - 3 * (depth - (halfHeight - top));
    return true;
}

}  // namespace play
