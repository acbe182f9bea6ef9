/*
 * Raises the multiplier by one per ordinary basket, up to ten, and passes it to the disco gauge; a
 * disco basket shows a fixed "+10" and changes neither.
 */
#include "play/multiplicateur_script.h"

#include "platform/animation.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"

namespace {
constexpr int kMaxMulti = 10;
}

void MultiplicateurScript::activation(bool disco) {
    gameObject().setActive(true);
    if (disco) {
        if (text) {
            text->setText("+10");
            text->setColor({0, 0.7058824f, 1});
        }
        if (animator) animator->play("MultiplicateurGo");
        return;
    }
    if (multi <= kMaxMulti - 1) multi += 1;
    if (multi >= 2 && text) {
        text->setText("+" + std::to_string(multi));
        // Green falls from 0.8 at multi 2 to 0 at 10, which is pure red.
        text->setColor({1, 1 - multi / 10.0f, 0});
    }
    if (barreDiscoScript) barreDiscoScript->up(multi);
    if (multi >= 2 && animator) animator->play("MultiplicateurGo");
}

void MultiplicateurScript::desactive() { gameObject().setActive(false); }
