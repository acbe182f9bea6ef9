// The transition overlay of a scene: four dark panels that cover the screen while a scene changes,
// then load the scene a command names; the next scene's overlay starts closed and opens again.
// Between two stages the same overlay closes two cloud layers while a plane flies up instead.
#pragma once

#include <string>

#include "platform/engine.h"

namespace platform {
class Camera;
}

class CanvasTransitionScript : public platform::Behaviour {
public:
    static CanvasTransitionScript* instance;

    // The four panel images, set by the scene layout.
    platform::GameObject* left = nullptr;
    platform::GameObject* right = nullptr;
    platform::GameObject* top = nullptr;
    platform::GameObject* down = nullptr;
    // The full-screen blocker that catches touches on the interface while panels move.
    platform::GameObject* button = nullptr;

    bool open = true;    // the panels are opening
    bool close = false;  // the panels are closing
    platform::Vec2 objectif{};  // target of the panel being moved (scratch)
    platform::Camera* cam = nullptr;
    float vitesse = 20;  // panel speed factor
    std::string ouVaNous;  // the command of the closing under way
    float largeurLeftRight = 0;  // half the screen's width in world units
    float largeurTopDown = 0;    // the screen's full width in world units
    bool peutClick = false;  // taps in play and on the start screen are accepted

    // The stage change's two cloud layers and plane (the game scene only).
    platform::GameObject* leftNuages = nullptr;
    platform::GameObject* rightNuages = nullptr;
    platform::GameObject* avion = nullptr;
    int state = 0;  // stage-change closing: 0 while the plane flies, 1 once it has left the screen
    static float tempsDeplacement;  // divisor of the stage-change speeds
    float vitesseDeplacement = 0;   // speed of the cloud or plane step in progress (scratch)
    float hauteurAvion = 0.3f;      // the plane's height at scale 1
    float objectifScale = 2;        // the plane's scale when it leaves the screen

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool isPeutClick() const { return peutClick; }
    // Starts the closing toward a command ("restart", "goMenu", ...): the panels jump to their open
    // position and the command is kept for when the screen is covered.
    void fermeture(const std::string& ou);
    // Starts the stage-change closing: taps are refused from now on.
    void fermetureLevelUp();

    // Gives the panels their opaque colour again (a stage change left them transparent).
    void reActive();
    // Shows the four panels and the blocker.
    void activation();

private:
    void measure();
    bool stageChangeMode() const;
    void ouverture();
    void fermetureStep();
    void movePanels(float factor, float beyond, float f);
    void ouvertureLevelUp();
    void fermetureLevelUpStep();
    void finOuverture();
    void finFermeture();
    void carryOut(const std::string& command);
    void setPanelsAt(float leftRightFactor, float topDownFactor);

    bool measured_ = false;
    float halfHeight_ = 0.5f;  // H: the camera's orthographic size
};
