// Kind F, the flickering light: a glow whose opacity jumps at random moments of real time, so it
// goes on flickering in slow motion and in a pause. It takes the shared tint of the two modes.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenery/element_params.h"
#include "scenery/teinte_decor.h"

namespace decor {

template <const LueurParams& P>
class DecoLueurScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    float temps = 0;
    std::string quel;  // the picture's name, for the members that name it per object
    TeinteDecor teinte;

    static constexpr const LueurParams& params = P;

    void awake() override {
        spriteRenderer = gameObject().template getComponent<platform::SpriteRenderer>();
        const std::string image = P.image ? std::string(P.image) : "/" + quel;
        if (spriteRenderer) spriteRenderer->setSprite(platform::Resources::load(dossierDecor(P.stage) + image));
        temps = platform::Time::realtimeSinceStartup() + static_cast<float>(platform::Random::range(10, 100)) / 100;
    }

    void update() override {
        if (!spriteRenderer) return;
        if (teinte.avance()) spriteRenderer->setColor(teinte.couleur());
        const float maintenant = platform::Time::realtimeSinceStartup();
        if (maintenant < temps) return;
        temps = maintenant + static_cast<float>(platform::Random::range(P.prochaineMin, P.prochaineMax)) / 100;
        spriteRenderer->setColor(teinte.couleur(static_cast<float>(platform::Random::range(50, 101)) / 100));
    }

    void activationDisco() { teinte.vecCouleur = TeinteDecor::kDisco; }
    void desactivationDisco() { teinte.vecCouleur = TeinteDecor::kBlanc; }
    void activationRalenti() { teinte.vecCouleur = TeinteDecor::kRalenti; }
    void descativationRalenti() { teinte.vecCouleur = TeinteDecor::kBlanc; }
};

}  // namespace decor
