// The rim rings when a head hits it.
#pragma once

#include "platform/engine.h"

class ArceauSoundScript : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;
};
