#include "menu/need_coins_script.h"

#include "platform/time.h"
#include "platform/ui.h"

namespace {
constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kImageNormal{1, 1, 1, 1};
constexpr platform::Color kTextNormal{1, 225 / 255.0f, 0, 1};
}  // namespace

void NeedCoinsScript::awake() {
    etape = kIdle;
    paint(false);
}

void NeedCoinsScript::clignote() {
    etape = 0;
    temps = platform::Time::time();
    paint(true);
}

// One step per third of a second of game time: red, normal, red, normal, red, normal and idle.
void NeedCoinsScript::update() {
    if (etape >= kIdle) return;
    const float now = platform::Time::time();
    if (now - temps < kStepSeconds) return;
    ++etape;
    temps = now;
    paint(isRed());
}

void NeedCoinsScript::paint(bool red) {
    if (image) image->setColor(red ? kRed : kImageNormal);
    if (text) text->setColor(red ? kRed : kTextNormal);
}
