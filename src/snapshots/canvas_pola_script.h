// The polaroid offer: decides when a card offering a one-video item opens (on the start screen
// every third launch with candidates, after a game over at most every two minutes) and picks it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

class PolaScript;

class CanvasPolaScript : public platform::Behaviour {
public:
    static CanvasPolaScript* instance;

    platform::GameObject* pola = nullptr;  // the card with its backdrop
    PolaScript* polaScript = nullptr;
    std::string dou;
    std::vector<std::string> cartes;
    std::vector<std::string> type;
    std::vector<int> numero;
    int quelContent = 0;
    int combienDispo = 0;
    bool peutValideVideo = false;  // a video was asked for from this offer and its reward is still to be paid

    void awake() override;
    void onDestroy() override;

    bool DoisJeActivePola(const std::string& where);
    bool IsContentDispo();
    void ActivePola();
    // The card's video button: asks for the video that unlocks the offered item.
    void ClickVideo();
    // The payout of reward code 6000: unlocks the offered item and makes it the one in use.
    void ValideVideo();
    // The card's close button.
    void clickQuit();
    void popUp();

    nlohmann::ordered_json dumpState() const;

private:
    void closeScreen();
    void hide();
};
