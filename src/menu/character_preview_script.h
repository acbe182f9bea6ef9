// The selected character, animated, above the carousel. A hidden item that is not owned shows as
// a black silhouette until it is bought. The weapon preview keeps to the same frame.
#pragma once

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

class WeaponPreviewScript;

class CharacterPreviewScript : public platform::Behaviour {
public:
    std::map<std::string, platform::Sprite> spriteSheet;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    int tailleAnim = 16;
    float tempsAnim = 0.07f;     // seconds per frame at time scale 1, real time
    float tempsPasseeAnim = 0;   // real time of the last frame change
    int quelleImageJoue = 0;     // 0–7
    WeaponPreviewScript* weaponPreviewScript = nullptr;

    static constexpr int kFrames = 8;

    void awake() override;
    void update() override;

    void changeAvatar(int quel);
    int getImage() const { return quelleImageJoue; }

private:
    void load(int quel);
    void show();
};
