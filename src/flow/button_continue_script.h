// The continue button's picture: the continue after a lost run needs no video, so the button shows
// the picture of a free continue.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
}

class ButtonContinueScript : public platform::Behaviour {
public:
    platform::Image* image = nullptr;
    platform::Sprite sprite;  // the free continue's picture

    void awake() override;
};
