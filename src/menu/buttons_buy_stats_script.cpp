#include "menu/buttons_buy_stats_script.h"

#include <string>

#include "platform/ui.h"

namespace {

platform::Image* imageOf(platform::GameObject* button, platform::Image* given) {
    if (given || !button) return given;
    return button->getComponent<platform::Image>();
}

}  // namespace

void ButtonsBuyStatsScript::awake() {
    imageButtonCoins = imageOf(buttonCoins, imageButtonCoins);
    imageButtonVideos = imageOf(buttonVideos, imageButtonVideos);
    imageButtonPlay = imageOf(buttonPlay, imageButtonPlay);
    desactiveIntro();
}

void ButtonsBuyStatsScript::update() {
    agrandit(imageButtonCoins);
    agrandit(imageButtonVideos);
    agrandit(imageButtonPlay);
}

void ButtonsBuyStatsScript::activeButtonCoins(int coins) {
    desactiveTout();
    show(buttonCoins, coins);
}

void ButtonsBuyStatsScript::activeButtonVideos(int videos) {
    desactiveTout();
    show(buttonVideos, videos);
}

void ButtonsBuyStatsScript::activeButtonPlay() {
    desactiveTout();
    if (buttonPlay) buttonPlay->setActive(true);
}

void ButtonsBuyStatsScript::desactiveTout() {
    desactiveIntro();
    reduit(buttonPlay, imageButtonPlay);
}

void ButtonsBuyStatsScript::desactiveIntro() {
    reduit(buttonCoins, imageButtonCoins);
    reduit(buttonVideos, imageButtonVideos);
}

bool ButtonsBuyStatsScript::buttonPlayIsActive() const { return buttonPlay && buttonPlay->activeInHierarchy(); }

// Shows the button and writes the number into its first child's text.
void ButtonsBuyStatsScript::show(platform::GameObject* button, int number) {
    if (!button) return;
    button->setActive(true);
    if (button->children().empty()) return;
    if (auto* text = button->children().front()->getComponent<platform::Text>()) text->setText(std::to_string(number));
}

void ButtonsBuyStatsScript::agrandit(platform::Image* image) {
    if (!image) return;
    auto& t = image->transform();
    const float y = t.localScale().y;
    if (y + kUnrollStep < 1) t.setLocalScale({1, y + kUnrollStep, 1});
    else if (y != 1) t.setLocalScale({1, 1, 1});
}

void ButtonsBuyStatsScript::reduit(platform::GameObject* button, platform::Image* image) {
    if (image) image->transform().setLocalScale({1, 0, 1});
    if (button) button->setActive(false);
}
