// Kind G, the blinking animal: eyes open for a random while, closed for a quarter of a second, on
// real time (it goes on blinking in slow motion and in a pause). It takes the shared tint.
#pragma once

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenery/element_params.h"
#include "scenery/teinte_decor.h"

namespace decor {

// P is a template argument, so each set of parameters makes its own class. awake() loads both
// pictures and sets the first deadline; update() then swaps them whenever real time passes it.
template <const ClignementParams& P>
class DecoClignementScript : public platform::Behaviour {
public:
    static constexpr float kYeuxFermes = 0.25f;

    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Sprite spriteOuvert;
    platform::Sprite spriteFerme;
    // The real time at which the eyes next change state, not a duration.
    float temps = 0;
    TeinteDecor teinte;
    float alpha = 1;

    static constexpr const ClignementParams& params = P;

    void awake() override {
        spriteRenderer = gameObject().template getComponent<platform::SpriteRenderer>();
        spriteOuvert = platform::Resources::load(dossierDecor(P.stage) + P.ouvert);
        spriteFerme = platform::Resources::load(dossierDecor(P.stage) + P.ferme);
        if (spriteRenderer) spriteRenderer->setSprite(spriteOuvert);
        ouvert_ = true;
        // The draw is in tenths of a second: 12 gives a first wait of 1.2 s.
        temps = platform::Time::realtimeSinceStartup() + static_cast<float>(platform::Random::range(5, 16)) / 10;
    }

    void update() override {
        if (!spriteRenderer) return;
        const float maintenant = platform::Time::realtimeSinceStartup();
        if (maintenant >= temps) {
            // The state flips first, so the wait chosen below belongs to the new state. Eyes
            // opening at 20.0 with a draw of 14 close at about 21.4 and open again from about
            // 21.65.
            ouvert_ = !ouvert_;
            spriteRenderer->setSprite(ouvert_ ? spriteOuvert : spriteFerme);
            temps = maintenant + (ouvert_ ? static_cast<float>(platform::Random::range(5, 21)) / 10 : kYeuxFermes);
        }
        if (teinte.avance()) spriteRenderer->setColor(teinte.couleur(alpha));
    }

    bool yeuxOuverts() const { return ouvert_; }

    void activationDisco() { vise(TeinteDecor::kDisco); }
    void desactivationDisco() { vise(TeinteDecor::kBlanc); }
    void activationRalenti() { vise(TeinteDecor::kRalenti); }
    void descativationRalenti() { vise(TeinteDecor::kBlanc); }

private:
    // Sets only the target; the renderer's colour changes in update(), on frames where avance()
    // returns true.
    void vise(platform::Vec3 cible) {
        teinte.vecCouleur = cible;
        alpha = 1;
    }
    bool ouvert_ = true;
};

}  // namespace decor
