// The multiplier of unbroken runs of baskets: 1, 2, … up to 10; shown as "+N" from the second
// basket of a run, and fed to the disco gauge on every non-disco basket.
#pragma once

#include "platform/engine.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

class BarreDiscoScript;

class MultiplicateurScript : public platform::Behaviour {
public:
    int multi = 0;  // 0–10
    platform::Animator* animator = nullptr;
    platform::Text* text = nullptr;
    BarreDiscoScript* barreDiscoScript = nullptr;

    void activation(bool disco);
    void resetMulti() { multi = 0; }
    int getMulti() const { return multi; }
    void levelUp(int combien) { multi = combien; }
    void desactive();  // the end of the "MultiplicateurGo" animation
};
