// The selected weapon in the preview character's hand, always on the character's frame. A hidden
// weapon that is not owned shows as a black silhouette until it is bought.
#pragma once

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

class CharacterPreviewScript;

class WeaponPreviewScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    std::map<std::string, platform::Sprite> spriteSheet;
    int quelleImageJoue = 0;
    CharacterPreviewScript* characterPreviewScript = nullptr;

    void awake() override;
    void update() override;

    void changeWeapon(int quelle);
    int getImage() const { return quelleImageJoue; }

private:
    void show();
};
