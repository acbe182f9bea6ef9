// Makes a drawn piece of the hoop follow the rotation of the physical rim on its hinge.
#pragma once

#include "platform/engine.h"

class ArceauScript : public platform::Behaviour {
public:
    platform::GameObject* arceau = nullptr;  // the physical rim
    float targetRotation = 0;                // degrees about the view axis

    void update() override;
};
