// The net rattles when a head hits it.
#pragma once

#include "platform/engine.h"

class FiletSoundScript : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;
};
