// The stage change: the score thresholds of a run's stage sequence, the count of stage changes and
// the special zombie's bonus. It lives for the whole run of the application.
#pragma once

#include "platform/engine.h"

class CanvasLevelUpScript : public platform::Behaviour {
public:
    static CanvasLevelUpScript* instance;

    int palier = 0;             // score at which the next stage change starts
    bool palierChanger = false;  // a threshold was passed and not carried out yet
    bool doitChanger = false;    // a stage change waits for a clear field
    int Level = 0;               // stage changes started in the run
    int points = 0;              // bonus of a special zombie's basket
    bool marche = false;         // stage-change mode, read by the transition overlay
    bool transition = false;     // the stage-change animation is running

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Starts the sequence of a new run.
    void reset();
    void plusMarche() { marche = false; }
    // Undoes a threshold passed but not carried out (a lost run that is continued).
    void neDoitPasChanger();
    // Starts the stage-change animation once the field is clear.
    void setLevelUp();
    void finTransition() { transition = false; }
    bool isMarche() const { return marche; }
};
