// The scenery selector of the game scene: switches on the tree of the current stage when the scene
// starts, and relays the disco and slow-motion switches to that stage's scenery.
#pragma once

#include <array>

#include "platform/engine.h"

class DecorsScript : public platform::Behaviour {
public:
    // One root object per stage (0 "dock" … 6 "halloween"); all inactive when the scene loads.
    platform::GameObject* deco0 = nullptr;
    platform::GameObject* deco1 = nullptr;
    platform::GameObject* deco2 = nullptr;
    platform::GameObject* deco3 = nullptr;
    platform::GameObject* deco4 = nullptr;
    platform::GameObject* deco5 = nullptr;
    platform::GameObject* deco6 = nullptr;

    void awake() override;

    void activationDisco();
    void desactivationDisco();
    void activationRalenti();
    void descativationRalenti();
    // A mood is coming (the disco bar past half way, a brain away from slow motion): in a window
    // the stage's pictures for it are decoded ahead now (held a minute, or until the stage ends).
    void discoBientot() const;
    static constexpr float kDiscoComingFill = 0.5f;  // of the disco bar: the disco is coming
    void ralentiBientot() const;

    // The root of the current stage (Variables.quelleDeco read now); nullptr outside 0–6.
    platform::GameObject* currentRoot() const;

private:
    template <class Op>
    void relay(Op op) const;
    std::array<platform::GameObject*, 7> roots() const { return {deco0, deco1, deco2, deco3, deco4, deco5, deco6}; }
};
