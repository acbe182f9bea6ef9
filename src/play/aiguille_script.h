// The stage progress bar of the in-match overlay: full when a stage starts, empty when its score
// threshold comes near. It shows a continued run's progress at once instead of growing again.
#pragma once

#include "platform/engine.h"

class AiguilleScript : public platform::Behaviour {
public:
    bool pret = false;  // the first frame's set-up is done
    int palier = 0;     // the score threshold of the stage change
    float rapport = 0;  // progress per point: 1 ÷ (palier − score at the start of the stage)
    float calcul = 0;   // target progress, 0 at the start of the stage, 1 at the threshold
    float maintenant = 0;  // shown progress
    float vitesseScale = 0.01f;

    void update() override;

private:
    void setUp();
    float progressAt(int score) const;
    void show();
};
