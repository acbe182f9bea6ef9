// The backboard rings when a head hits it.
#pragma once

#include "platform/engine.h"

class PanneauScript : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;
};
