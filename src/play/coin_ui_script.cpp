/*
 * Compares the purse with the displayed text at each update, writing only when they differ.
 */
#include "play/coin_ui_script.h"

#include "platform/ui.h"
#include "state/variables.h"

void CoinUIscript::update() {
    if (!textCoins || !Variables::instance) return;
    const std::string coins = std::to_string(Variables::instance->coins);
    if (textCoins->text() != coins) textCoins->setText(coins);
}
