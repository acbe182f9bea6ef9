// Kinds D and E, the drifting pair: two copies of one seamless strip of mist or cloud side by side,
// moving along x at the game's pace and wrapping round, so the strip never ends. Kind D also takes
// the shared tint of the two modes, on both copies.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenery/element_params.h"
#include "scenery/teinte_decor.h"

namespace decor {

// Moves one copy along x (world units) and wraps it once it has gone a full width out.
void deriveCopie(platform::Transform& copie, float pas, float largeur, bool versLaGauche);
// Where the second copy starts, from the first copy's x and the strip's drawn width.
float xSecondeCopie(SecondeCopie seconde, float xPremiere, float largeur);

template <const DeriveParams& P>
class DecoDeriveScript : public platform::Behaviour {
public:
    platform::GameObject* brume0 = nullptr;
    platform::GameObject* brume1 = nullptr;
    platform::SpriteRenderer* spriteRendererBrume0 = nullptr;
    platform::SpriteRenderer* spriteRendererBrume1 = nullptr;
    TeinteDecor teinte;

    static constexpr const DeriveParams& params = P;

    void awake() override {
        if (!brume0 || !brume1) return;
        spriteRendererBrume0 = brume0->getComponent<platform::SpriteRenderer>();
        spriteRendererBrume1 = brume1->getComponent<platform::SpriteRenderer>();
        if (!spriteRendererBrume0 || !spriteRendererBrume1) return;
        const platform::Sprite bande = platform::Resources::load(dossierDecor(P.stage) + P.image);
        spriteRendererBrume0->setSprite(bande);
        spriteRendererBrume1->setSprite(bande);
        const platform::Vec3 premiere = brume0->transform().position();
        const platform::Vec3 seconde = brume1->transform().position();
        brume1->transform().setPosition({xSecondeCopie(P.seconde, premiere.x, largeur()), seconde.y, 0});
    }

    void update() override {
        if (!spriteRendererBrume0 || !spriteRendererBrume1) return;
        const float pas = P.vitesse * platform::Time::timeScale();
        const float w = largeur();
        deriveCopie(brume0->transform(), pas, w, P.vitesse < 0);
        deriveCopie(brume1->transform(), pas, w, P.vitesse < 0);
        if constexpr (P.teinte) {
            if (teinte.avance()) {
                spriteRendererBrume0->setColor(teinte.couleur());
                spriteRendererBrume1->setColor(teinte.couleur());
            }
        }
    }

    void activationDisco() requires(P.teinte) { teinte.vecCouleur = TeinteDecor::kDisco; }
    void desactivationDisco() requires(P.teinte) { teinte.vecCouleur = TeinteDecor::kBlanc; }
    void activationRalenti() requires(P.teinte) { teinte.vecCouleur = TeinteDecor::kRalenti; }
    void descativationRalenti() requires(P.teinte) { teinte.vecCouleur = TeinteDecor::kBlanc; }

private:
    float largeur() const { return spriteRendererBrume1->size().x; }
};

}  // namespace decor
