// The floor: a thud for anything that lands on it.
#pragma once

#include "platform/engine.h"

class SolScript : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;
};
