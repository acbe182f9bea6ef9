/*
 * Each activeButton method first folds and hides all three buttons, then activates its own, which
 * is what keeps two from showing together. update() then unrolls the images; their y scale is the
 * only animation state.
 */
#include "menu/buttons_buy_script.h"

#include <string>

#include "platform/ui.h"

namespace {
constexpr float kUnrollStep = 0.2f;

platform::Image* imageOf(platform::GameObject* button) {
    return button ? button->getComponent<platform::Image>() : nullptr;
}
}  // namespace

void ButtonsBuyScript::awake() {
    // Comes first: desactiveTout() can fold only the images it has.
    takeImagesFromButtons();
    desactiveTout();
}

void ButtonsBuyScript::takeImagesFromButtons() {
    if (!imageButtonCoins) imageButtonCoins = imageOf(buttonCoins);
    if (!imageButtonVideos) imageButtonVideos = imageOf(buttonVideos);
    if (!imageButtonPlay) imageButtonPlay = imageOf(buttonPlay);
}

void ButtonsBuyScript::desactiveTout() {
    hide(buttonCoins, imageButtonCoins);
    hide(buttonVideos, imageButtonVideos);
    hide(buttonPlay, imageButtonPlay);
}

void ButtonsBuyScript::hide(platform::GameObject* button, platform::Image* image) {
    reduit(image);
    if (button) button->setActive(false);
}

void ButtonsBuyScript::writeNumber(platform::GameObject* button, int number) {
    // The number goes into the first child's text; a button without children is left as it is.
    if (!button || button->childCount() == 0) return;
    if (auto* text = button->child(0)->getComponent<platform::Text>()) text->setText(std::to_string(number));
}

void ButtonsBuyScript::activeButtonCoins(int coins) {
    // Folds the coin button even if it is already showing, so asking for it again restarts the
    // unrolling.
    desactiveTout();
    if (buttonCoins) buttonCoins->setActive(true);
    writeNumber(buttonCoins, coins);
}

void ButtonsBuyScript::activeButtonVideos(int videos) {
    desactiveTout();
    if (buttonVideos) buttonVideos->setActive(true);
    writeNumber(buttonVideos, videos);
}

void ButtonsBuyScript::activeButtonPlay() {
    desactiveTout();
    if (buttonPlay) buttonPlay->setActive(true);
}

bool ButtonsBuyScript::buttonPlayIsActive() const { return buttonPlay && buttonPlay->activeInHierarchy(); }

void ButtonsBuyScript::update() {
    // Images of hidden buttons unroll here too, so the fold made when hiding does not last; the
    // one made at the next activation gives the visible unrolling.
    agrandit(imageButtonCoins);
    agrandit(imageButtonVideos);
    agrandit(imageButtonPlay);
}

void ButtonsBuyScript::agrandit(platform::Image* image) {
    if (!image) return;
    auto& t = image->transform();
    const float y = t.localScale().y;
    // From 0 the height goes 0.2, 0.4, 0.6, 0.8, then exactly 1, after which nothing more is
    // written.
    if (y + kUnrollStep < 1) t.setLocalScale({1, y + kUnrollStep, 1});
    else if (y != 1) t.setLocalScale({1, 1, 1});
}

void ButtonsBuyScript::reduit(platform::Image* image) {
    if (image) image->transform().setLocalScale({1, 0, 1});
}
