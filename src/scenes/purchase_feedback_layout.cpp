/*
 * Builds feedback pieces on canvases that already exist. The functions are independent of one
 * another: each finds or creates its objects, attaches a script, points that script at the
 * components it drives and returns it. Nothing is played here, so the caller keeps the returned
 * pointer or reference to trigger the effect.
 */
#include "scenes/purchase_feedback_layout.h"

#include "menu/need_coins_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "scenes/panel_builders.h"

namespace scenes {

using platform::Interpolation;
using platform::TrackProperty;
using platform::Vec3;

NeedCoinsScript* addNeedCoins(platform::GameObject& screenCanvas) {
    auto* counter = screenCanvas.findChild("CoinsUI");
    if (!counter) return nullptr;
    auto& blink = counter->addComponent<NeedCoinsScript>();
    // The icon and the total are looked up separately, so a counter that has just one of them
    // still gets its script with that one wired.
    if (auto* icon = counter->findChild("Icon")) blink.image = icon->getComponent<platform::Image>();
    if (auto* total = counter->findChild("TextCoins")) blink.text = total->getComponent<platform::Text>();
    return &blink;
}

ValidationScript& addValidationFlash(platform::Engine& engine, platform::GameObject& canvas) {
    auto& flash = panels::child(engine, "Validation", canvas);
    auto& image = panels::addImage(flash, {}, {1, 1}, {1, 1, 1, 0});
    // At rest the flash is both disabled and at alpha 0, so showing it takes enabling the image
    // and raising its alpha.
    image.setEnabled(false);
    auto& script = flash.addComponent<ValidationScript>();
    script.image = &image;
    return script;
}

namespace {

// Hidden at rest; on the trigger it pops in, rises a little and fades, then rests hidden again.
void addBadgeAnimation(platform::Animator& animator) {
    auto& idle = animator.addState("Idle");
    idle.track(TrackProperty::Scale).key(0, Vec3{0, 0, 1});
    idle.track(TrackProperty::Opacity, "Icon").key(0, 0.0f);
    idle.track(TrackProperty::Opacity, "Text").key(0, 0.0f);
    auto& up = animator.addState("VideoMoinsUp");
    up.track(TrackProperty::Scale)
        .key(0, Vec3{0.3f, 0.3f, 1})
        .key(0.15f, Vec3{1.3f, 1.3f, 1}, Interpolation::EaseOut)
        .key(0.3f, Vec3{1, 1, 1}, Interpolation::EaseInOut)
        .key(1.2f, Vec3{1, 1, 1});
    // Opacity holds at 1 until 0.8 and reaches 0 at 1.2, where the rise also ends, so the jump
    // back to Idle's zero scale is not seen.
    up.track(TrackProperty::PositionY).key(0, 0.0f).key(1.2f, 0.08f, Interpolation::EaseOut);
    for (const char* part : {"Icon", "Text"})
        up.track(TrackProperty::Opacity, part).key(0, 1.0f).key(0.8f, 1.0f).key(1.2f, 0.0f, Interpolation::EaseIn);
    animator.addTransition(platform::kAnyState, "VideoMoinsUp", VideoMoinsScript::kTrigger);
    animator.addTransition("VideoMoinsUp", "Idle");
}

}  // namespace

VideoMoinsScript& addVideoMoins(platform::Engine& engine, platform::GameObject& canvas, Vec3 local) {
    // The holder carries the badge's place because the animation writes the badge's own Y from 0
    // to 0.08: with local.y at 0.3 it rises from 0.3 to 0.38.
    auto& holder = panels::child(engine, "VideoMoinsHolder", canvas, local);
    auto& badge = panels::child(engine, "VideoMoins", holder);
    // The names "Icon" and "Text" must match the parts the opacity tracks address.
    auto& icon = panels::child(engine, "Icon", badge, {-0.05f, 0, 0});
    panels::addImage(icon, panels::ui("videoIcon"), {0.09f, 0.077f});
    auto& label = panels::child(engine, "Text", badge, {0.05f, 0, 0});
    auto& text = panels::addText(label, "-1", 70, {0.12f, 0.09f}, {1, 1, 1, 1});
    text.setOutline(true, {0.14f, 0.12f, 0.13f, 1}, 8);
    auto& animator = badge.addComponent<platform::Animator>();
    addBadgeAnimation(animator);
    auto& script = badge.addComponent<VideoMoinsScript>();
    script.animator = &animator;
    return script;
}

}  // namespace scenes
