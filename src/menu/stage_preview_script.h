// The picture of the stage a match starts on.
#pragma once

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

class StagePreviewScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    std::map<std::string, platform::Sprite> spriteSheet;

    void awake() override;

    void changeStage(int quel);
};
