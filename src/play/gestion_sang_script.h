// The blood spray of a struck zombie: a handful of drops from the pool.
#pragma once

#include <vector>

#include "platform/engine.h"

class GestionSangScript : public platform::Behaviour {
public:
    std::vector<platform::GameObject*> sang;  // every drop taken from the pool

    // Room for a long stage's drops up front, so a running match never stops to move the list.
    void awake() override { sang.reserve(65536); }
    void bam(float posX, float posY, bool disco);
};
