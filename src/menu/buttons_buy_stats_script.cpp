/*
 * Takes the images from the buttons on waking, then hides the coin and video buttons.
 */
#include "menu/buttons_buy_stats_script.h"

void ButtonsBuyStatsScript::awake() {
    takeImagesFromButtons();
    desactiveIntro();
}

void ButtonsBuyStatsScript::desactiveIntro() {
    hide(buttonCoins, imageButtonCoins);
    hide(buttonVideos, imageButtonVideos);
}
