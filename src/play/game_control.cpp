#include "play/game_control.h"

GameControl* GameControl::instance = nullptr;

void GameControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void GameControl::onDestroy() {
    if (instance == this) instance = nullptr;
}
