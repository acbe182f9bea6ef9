// The polaroid card of the offer: dressed for the offered item, it settles from a little larger
// than its resting size while its backdrop darkens, and its two glows turn behind it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class PolaScript : public platform::Behaviour {
public:
    platform::GameObject* carte = nullptr;  // the card
    platform::Image* fond = nullptr;        // the dark backdrop
    platform::Image* content = nullptr;     // the offered item on the card
    platform::Text* text = nullptr;         // the caption
    platform::GameObject* bling0 = nullptr;
    platform::GameObject* bling1 = nullptr;
    platform::Vec3 objectifScale{0, 0, 0};  // the card's resting scale, (1, 1, 1) once started
    float vitesseRot = 0.66f;               // degrees per frame
    static float vitesse;                   // how fast the card settles

    void start() override;
    void update() override;

    // `type` "avatar" or "weapon", `quel` the item's catalogue name.
    void Activation(const std::string& type, const std::string& quel);
};
