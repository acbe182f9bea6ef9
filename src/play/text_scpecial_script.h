// The bonus text of a special zombie's basket: "+" and the stage bonus, popping in, holding half a
// second, then shrinking away.
#pragma once

#include "platform/engine.h"

namespace platform {
class Text;
}

class TextScpecialScript : public platform::Behaviour {
public:
    static constexpr float vitesse = 40;
    static constexpr float tempsAttente = 0.5f;

    platform::Text* text = nullptr;
    int state = 0;  // 1 settling, 2 holding, 3 leaving
    platform::Vec2 objectif{1, 1};
    float temps = 0;

    void awake() override;
    void update() override;

    void Activation();

private:
    float ease(float scale, float target) const;
    void setScale(float s);
};
