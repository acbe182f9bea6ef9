// The stage change: the score thresholds of a run's stage sequence, the count of stage changes and
// the special zombie's bonus. It lives for the whole run of the application. When the score passes
// a threshold the current salvo may finish, the overlay closes behind clouds and a plane, and the
// game scene is loaded again on the next stage with the run handed over.
#pragma once

#include <nlohmann/json.hpp>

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
    void update() override;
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
    bool isDoitChanger() const { return doitChanger; }
    int getPalier() const { return palier; }
    int GetPoints() const { return points; }

    // Carries out the stage change: the next stage, the threshold made absolute, a higher bonus,
    // reload code 5 and the game scene loaded again.
    void lancementNextDecor();
    // Loads the pictures of the stage the change under way leads to, while the clouds close.
    void prechargeNextDecor() const;
    // Whether the pictures of the stage the change under way leads to are there to be shown.
    bool nextDecorArrived() const;
    void lancementSuite() { lancementNextDecor(); }

    static constexpr int kLastThreshold = 9999999;  // the last stage never ends

    // Every field by its own name, for --dump-state.
    nlohmann::ordered_json dumpState() const;

private:
    void checkThreshold();
};
