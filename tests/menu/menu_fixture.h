// The shop as the player meets it: "MenuScene" loaded headless on a 9:16 screen, with helpers
// for one finger's phases at world points and for finding the cards and buttons.
#pragma once

#include <string>

#include "menu/carousel_script.h"
#include "menu/menu_control.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace testing_support {

class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadScene("MenuScene");
        step(kOpening);
    }

    // The transition overlay opens and stops blocking presses.
    static constexpr int kOpening = 40;

    // Loads the menu again (the state object survives), as a return from the game scene does.
    void reopen() {
        loadScene("MenuScene");
        step(kOpening);
    }

    MenuControl& menu() const { return *MenuControl::instance; }
    CarouselScript& carousel() const { return *menu().carouselScript; }
    Variables& vars() const { return *Variables::instance; }
    float stripX() const { return carousel().baseCarousel->transform().position().x; }
    float restX(int page) const { return -carousel().pageSpace * carousel().scale * static_cast<float>(page); }
    float cardsY() const { return carousel().transform().position().y - 0.1f * carousel().scale; }

    void down(float x, float y, int finger = 0) {
        platform::InputState::pointerDown(finger, worldToScreen(x, y));
        step();
    }
    void move(float x, float y, int finger = 0) {
        platform::InputState::pointerMove(finger, worldToScreen(x, y));
        step();
    }
    void up(float x, float y, int finger = 0) {
        platform::InputState::pointerUp(finger, worldToScreen(x, y));
        step();
    }
    // A drag from x0 to x1 at the cards' height in `frames` moves, then the release.
    void drag(float x0, float x1, int frames) {
        const float y = cardsY();
        down(x0, y);
        for (int i = 1; i <= frames; ++i) move(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), y);
        up(x1, y);
    }
    // Steps until the strip rests (at most `max` frames).
    void settle(int max = 240) {
        for (int i = 0; i < max && (carousel().isRecal() || std::abs(stripX() - restX(carousel().quellePage)) > 0.001f); ++i)
            step();
    }
    void turnTo(int page) {
        while (carousel().quellePage < page) {
            drag(0.2f, -0.2f, 2);
            settle();
        }
    }

    platform::GameObject* card(bool weapon, int index) const {
        return engine.find((weapon ? "CardWeapon" : "CardCharacter") + std::to_string(index));
    }
    // A finger that lands on a card and lifts without moving.
    void tapCard(bool weapon, int index) {
        auto* c = card(weapon, index);
        ASSERT_NE(c, nullptr);
        const auto p = c->transform().position();
        tap(p.x, p.y);
    }
    platform::GameObject* shown(const std::string& button) const { return engine.find(button); }

    int count(const std::string& event, const std::string& key = {}, const std::string& value = {}) const {
        int n = 0;
        for (const auto& e : platform::Trace::recorded(event)) n += key.empty() || (e.contains(key) && e[key] == value);
        return n;
    }
};

}  // namespace testing_support
