// The in-match overlay (score, multiplier, gauge): its opening animation has two triggers, one for
// a run started from the start screen and one for a run that starts or resumes directly.
#pragma once

#include "platform/engine.h"

namespace platform {
class Animator;
}

class CanvasJeuScript : public platform::Behaviour {
public:
    platform::Animator* animator = nullptr;

    void envoi();  // trigger "envoiCanvasJeu"
    void pret();   // trigger "pretCanvasJeu"

private:
    void trigger(const char* name);
};
