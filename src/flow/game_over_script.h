// The game-over panel: darkens the screen, celebrates a new best score, opens the score banner,
// offers to continue the run once, then shows the final buttons. The whole sequence is one state
// machine stepped in the physics step, so it keeps 60 steps a second of real time even in the
// slow motion that follows a death.
#pragma once

#include "platform/engine.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

class BandeauScript;
class GameCenterScript;

class GameOverScript : public platform::Behaviour {
public:
    // 0 waiting, 1 darkening, 2 banner, 3 choice, 10-11 continue opening, 12 continue offer,
    // 13 continue closes, 20 final buttons set up, 21 final buttons appear, 22 final.
    int state = 0;
    int temps = 0;  // physics steps since the panel became active, except while a video is on screen
    platform::Image* fond = nullptr;
    platform::GameObject* coinsUI = nullptr;
    platform::GameObject* partieContinue = nullptr;
    platform::GameObject* partiePlay = nullptr;     // the group of the final buttons
    platform::GameObject* screenBandeau = nullptr;
    platform::GameObject* buttonContinue = nullptr;
    platform::GameObject* barre = nullptr;  // count-down of the continue offer, x scale 1 to 0
    platform::GameObject* buttonNoThanks = nullptr;
    platform::GameObject* buttonQuit = nullptr;
    platform::GameObject* buttonRestart = nullptr;
    platform::GameObject* buttonDoubleCoins = nullptr;
    platform::GameObject* buttons = nullptr;  // the other screens' final buttons
    platform::GameObject* buttonShare = nullptr;
    BandeauScript* bandeauScript = nullptr;
    platform::GameObject* tops = nullptr;
    platform::GameObject* cotillons = nullptr;
    GameCenterScript* gameCenterScript = nullptr;
    platform::Button* buttonScreenshot = nullptr;
    platform::GameObject* posDoubleCoins = nullptr;
    platform::GameObject* posRestart = nullptr;     // anchor of the restart button

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    void remet();
    bool clickOk() const;
    void replaceRestart();
    void clickContinue();
    void clickNothanks();
    void clickQuit();
    void clickRestart();
    void CacheTop();
    void RemetTop() {}
    void popupRate();
    void reload();

private:
    void showFinalButtons();
    void placeButtons();
    void stepDarkening();
    void stepBanner();
    void stepChoice();
    void stepContinueOpens();
    void stepContinueOffer();
    void stepContinueCloses();
    void stepFinalSetUp();
    void stepFinalButtonsGrow();
    void stepShare();
    void celebrate();

    bool continuing_ = false;  // continue tapped: the panel holds still while the screen closes
};
