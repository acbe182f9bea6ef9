// The disco gauge and switch: baskets fill it; once full, the next salvo launched while playing is
// a disco salvo. When that salvo ends the gauge empties and needs 30 more points next time.
#pragma once

#include "platform/engine.h"

class BouleEtFacetteScript;
class CharacterScript;
class FondDiscoScript;
class ScoreTextScript;

class BarreDiscoScript : public platform::Behaviour {
public:
    int energie = 0;
    float level = 30;
    float scaleY = 0;  // target fill, energie ÷ level capped at 1
    bool ready = false;
    bool disco = false;
    platform::GameObject* scaleInterne = nullptr;  // the bar's inner fill (vertical scale 0–1)
    FondDiscoScript* fondDiscoScript = nullptr;
    BouleEtFacetteScript* bouleEtFacetteScript = nullptr;
    CharacterScript* characterScript = nullptr;
    ScoreTextScript* scoreTextScript = nullptr;

    void update() override;

    void up(int count);
    void debutDisco();
    void finDisco();
    void setContinue();
    float getLevel() const { return level; }
    int getEnergie() const { return energie; }

private:
    float fill() const;
    void setFill(float f);
};
