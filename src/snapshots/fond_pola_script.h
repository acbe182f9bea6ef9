// The polaroid offer's dark backdrop: a unit square stretched to the screen's height.
#pragma once

#include "platform/engine.h"

class FondPolaScript : public platform::Behaviour {
public:
    void awake() override;
};
