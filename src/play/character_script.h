// The player's character: swings the weapon on every tap while playing (two swing loops, the
// weapon and its trail following), is caught and carried off by the zombie that reaches him, or
// freezes in his oops pose when an innocent was struck.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class CameraScript;
class HaloScript;
class PauseFondScript;
class ScreenshotScript;
class WeaponScript;

class CharacterScript : public platform::Behaviour {
public:
    platform::GameObject* characterBack = nullptr;
    platform::GameObject* characterFront = nullptr;
    HaloScript* haloScript = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    ScreenshotScript* screenshotScript = nullptr;
    bool screenshot = false;
    CameraScript* cameraScript = nullptr;
    WeaponScript* weaponScript = nullptr;
    play::SpriteSheet spriteSheet;
    platform::SpriteRenderer* spriteRendererBack = nullptr;
    platform::SpriteRenderer* spriteRendererFront = nullptr;
    int state = 0;  // 0 swing A, 1 swing B, 2 oops, 10 caught
    int tailleAnim = 16;
    float tempsAnim = 0.07f;  // 0.0525 during disco
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    PauseFondScript* pauseFondScript = nullptr;

    void start() override;  // after the weapon and the trail loaded their pictures
    void update() override;

    void death(float speed, int typeZomb, float posX, float posY);
    void oops();
    void enleve();
    void debutDisco() { tempsAnim = 0.0525f; }
    void finDisco() { tempsAnim = 0.07f; }
    void tap();

    // Frame n of the avatar sheet is named "0" followed by n: "00", "09", "010", "015".
    static std::string frameName(int frame) { return "0" + std::to_string(frame); }

private:
    void showFrame(int frame);
    void decalSon();
};
