// Kind A, the three-layer backdrop: a standard picture with its disco and slow-motion editions
// drawn over it. A mode fades its layer in (then hides the standard one) and out again, 0.02 of
// opacity per physics step, so it takes the same real time in slow motion and stops in a pause.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "scenery/element_params.h"
#include "scenery/teinte_decor.h"

namespace decor {

// One mode layer's fade, one physics step; hides the standard layer once fully shown unless asked
// not to.
void fondu(platform::SpriteRenderer& couche, bool marche, platform::SpriteRenderer* principal, bool garderPrincipal);

template <const FondParams& P>
class DecoFondScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* SpriteRendererPrincipal = nullptr;
    platform::SpriteRenderer* spriteRendererDisco = nullptr;
    platform::SpriteRenderer* spriteRendererRalenti = nullptr;
    bool marcheDisco = false;
    bool marcheRalenti = false;

    static constexpr const FondParams& params = P;

    void awake() override {
        if constexpr (P.nom != nullptr) {
            const std::string base = dossierDecor(P.stage) + P.nom;
            if (SpriteRendererPrincipal) SpriteRendererPrincipal->setSprite(platform::Resources::load(base + "S"));
            if (spriteRendererDisco) spriteRendererDisco->setSprite(platform::Resources::load(base + "D"));
            if (spriteRendererRalenti) spriteRendererRalenti->setSprite(platform::Resources::load(base + "R"));
        }
        if constexpr (P.garderPrincipal) {
            if (spriteRendererDisco) spriteRendererDisco->setColor({1, 1, 1, 0});
            if (spriteRendererRalenti) spriteRendererRalenti->setColor({1, 1, 1, 0});
        }
    }

    void activationDisco() { montre(spriteRendererDisco, marcheDisco); }
    void desactivationDisco() { cache(marcheDisco); }
    void activationRalenti() { montre(spriteRendererRalenti, marcheRalenti); }
    void desactivationRalenti() { cache(marcheRalenti); }

    void fixedUpdate() override {
        if (spriteRendererDisco) fondu(*spriteRendererDisco, marcheDisco, SpriteRendererPrincipal, P.garderPrincipal);
        if (spriteRendererRalenti)
            fondu(*spriteRendererRalenti, marcheRalenti, SpriteRendererPrincipal, P.garderPrincipal);
    }

private:
    static void montre(platform::SpriteRenderer* couche, bool& marche) {
        if (couche) {
            couche->setColor({1, 1, 1, 0});
            couche->setEnabled(true);
        }
        marche = true;
    }
    void cache(bool& marche) {
        marche = false;
        if (SpriteRendererPrincipal) SpriteRendererPrincipal->setEnabled(true);
    }
};

}  // namespace decor
