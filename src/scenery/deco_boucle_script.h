// Kinds B and C, the frame loop: an animal or an object showing the frames of its folder one after
// the other, on real time stretched by the time scale (slower in slow motion, still in a pause).
// Kind B also takes the shared tint of the two modes, with its own opacity in some members.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenery/element_params.h"
#include "scenery/teinte_decor.h"

namespace decor {

std::string nomImage(int index, NomsImages noms);
// The frames 0 … taille − 1 of a sheet by their names (a missing one is logged and left empty).
std::vector<platform::Sprite> imagesDeBoucle(const std::map<std::string, platform::Sprite>& sheet, int taille,
                                             NomsImages noms, const std::string& dossier);
// The loop's clock, once a frame: moves to the next frame when its time has come.
bool boucleAvance(float& tempsPasseeAnim, float tempsAnim, int& quelleImageJoue, int tailleAnim);

template <const BoucleParams& P>
class DecoBoucleScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    std::map<std::string, platform::Sprite> spriteSheet;
    int tailleAnim = P.tailleAnim;
    float tempsAnim = P.tempsAnim;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    TeinteDecor teinte;
    float alpha = 1;

    static constexpr const BoucleParams& params = P;

    void awake() override {
        spriteRenderer = gameObject().template getComponent<platform::SpriteRenderer>();
        const std::string dossier = dossierDecor(P.stage) + P.dossier;
        spriteSheet.clear();
        for (auto& [nom, sprite] : platform::Resources::loadAll(dossier)) spriteSheet.emplace(nom, sprite);
        images_ = imagesDeBoucle(spriteSheet, tailleAnim, P.noms, dossier);
        quelleImageJoue = P.premiere;
        montreImage();
    }

    void update() override {
        if (boucleAvance(tempsPasseeAnim, tempsAnim, quelleImageJoue, tailleAnim)) montreImage();
        if constexpr (P.teinte) {
            if (teinte.avance() && spriteRenderer) spriteRenderer->setColor(teinte.couleur(alpha));
        }
    }

    void activationDisco() requires(P.teinte) { vise(TeinteDecor::kDisco, P.alphaDisco); }
    void desactivationDisco() requires(P.teinte) { vise(TeinteDecor::kBlanc, 1); }
    void activationRalenti() requires(P.teinte) { vise(TeinteDecor::kRalenti, P.alphaRalenti); }
    void descativationRalenti() requires(P.teinte) { vise(TeinteDecor::kBlanc, 1); }

private:
    void vise(platform::Vec3 cible, float alphaMode) {
        teinte.vecCouleur = cible;
        if constexpr (P.alpha) alpha = alphaMode;
    }
    void montreImage() {
        if (!spriteRenderer || quelleImageJoue < 0 || quelleImageJoue >= static_cast<int>(images_.size())) return;
        spriteRenderer->setSprite(images_[static_cast<std::size_t>(quelleImageJoue)]);
    }
    std::vector<platform::Sprite> images_;  // the loop's frames by index, looked up once
};

}  // namespace decor
