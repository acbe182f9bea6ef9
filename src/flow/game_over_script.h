// The game-over panel. This first cut waits out the panel's opening (121 physics steps), then takes
// its final state at once and offers the restart button; the darkening, the score banner, the
// continue offer and the other final buttons come with the game-over screen.
#pragma once

#include "platform/engine.h"

class GameOverScript : public platform::Behaviour {
public:
    int state = 0;  // 0 waiting, 22 final
    int temps = 0;  // physics steps since the panel became active
    platform::GameObject* partiePlay = nullptr;     // the group of the final buttons
    platform::GameObject* buttonRestart = nullptr;
    platform::GameObject* posRestart = nullptr;     // anchor of the restart button

    void fixedUpdate() override;

    void remet();
    bool clickOk() const;
    void replaceRestart();
    void clickRestart();

private:
    void showFinalButtons();
    void reload();
};
