// The transition overlay of a scene: four dark panels that cover the screen while a scene changes.
#pragma once

#include <string>

#include "platform/engine.h"

class CanvasTransitionScript : public platform::Behaviour {
public:
    static CanvasTransitionScript* instance;

    // The four panel images, set by the scene layout.
    platform::GameObject* left = nullptr;
    platform::GameObject* right = nullptr;
    platform::GameObject* top = nullptr;
    platform::GameObject* down = nullptr;

    bool open = true;    // the panels are opening
    bool close = false;  // the panels are closing
    std::string ouVaNous;  // the command of the closing under way
    bool peutClick = false;  // taps in play and on the start screen are accepted

    void awake() override;
    void onDestroy() override;

    bool isPeutClick() const { return peutClick; }
    // Starts the closing toward a command ("restart", "goMenu", ...): the panels jump to their open
    // position and the command is kept for when the screen is covered.
    void fermeture(const std::string& ou);
    // Starts the stage-change closing: taps are refused from now on.
    void fermetureLevelUp();

    // Gives the panels their opaque colour again (a stage change left them transparent).
    void reActive();
};
