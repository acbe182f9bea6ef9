// The game-over panel's double-coins button: offered when the run won coins and a video can be
// shown; a watched video pays the run's coins a second time. Its label tells how many.
#pragma once

#include "platform/engine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class DoubleCoinsScript : public platform::Behaviour {
public:
    static DoubleCoinsScript* instance;

    bool pret = false;    // the button was offered when the panel started
    int coinsPartie = 0;  // the run's coins as last shown, then as taken for the video
    platform::Button* button = nullptr;
    platform::Text* text = nullptr;  // the label, the button's first child

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void clickDoubleCoins();
    bool isPret() const;
    void fin();
    int getCoinsPartie() const { return coinsPartie; }

private:
    bool hidden() const;
};
