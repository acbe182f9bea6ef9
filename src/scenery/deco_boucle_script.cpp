/*
 * Supplies what the frame loops share: frame names, the one-time lookup of frames into a vector by
 * index, and the clock that moves that index on.
 */
#include "scenery/deco_boucle_script.h"

#include "platform/log.h"

namespace decor {

std::string nomImage(int index, NomsImages noms) {
    switch (noms) {
        case NomsImages::deuxChiffres: return "0" + std::to_string(index + 1);
        // Names count from 1 here: index 0 gives "001" and index 9 gives "010".
        case NomsImages::troisChiffres: return (index + 1 < 10 ? "00" : "0") + std::to_string(index + 1);
        default: return std::to_string(index);
    }
}

std::vector<platform::Sprite> imagesDeBoucle(const std::map<std::string, platform::Sprite>& sheet, int taille,
                                             NomsImages noms, const std::string& dossier) {
    // A negative taille would become a huge size once cast, so it counts as 0.
    std::vector<platform::Sprite> images(static_cast<std::size_t>(taille > 0 ? taille : 0));
    for (int i = 0; i < taille; ++i) {
        const std::string nom = nomImage(i, noms);
        if (auto it = sheet.find(nom); it != sheet.end()) images[static_cast<std::size_t>(i)] = it->second;
        else platform::logWarningOnce("scenery loop " + dossier + " has no frame \"" + nom + "\"");
    }
    return images;
}

bool boucleAvance(float& tempsPasseeAnim, float tempsAnim, int& quelleImageJoue, int tailleAnim) {
    const float echelle = platform::Time::timeScale();
    if (echelle <= 0 || tailleAnim <= 0) return false;  // paused: the loop holds its frame
    const float maintenant = platform::Time::realtimeSinceStartup();
    // At time scale 0.5, a 0.1 s frame holds for 0.2 s.
    if (maintenant - tempsPasseeAnim < tempsAnim / echelle) return false;
    // Restarting from now means a long hitch moves the loop one frame, with no catching up.
    tempsPasseeAnim = maintenant;
    quelleImageJoue = quelleImageJoue + 1 >= tailleAnim ? 0 : quelleImageJoue + 1;
    return true;
}

}  // namespace decor
