/*
 * Turns the compile-time records of the element classes into one flat list of pictures, then uses
 * that list to load a stage's pictures and to ask for those of one mood to be decoded ahead. Both
 * preload functions check the stage number and whether its pictures have arrived before handing
 * over to the same helper, which filters the list by stage, takes a loop's folder whole and adds
 * the stage's three backgrounds. The list is rebuilt on each call and nothing is remembered here,
 * so what lasts between calls is the state of the resource cache and of the preloader.
 */
#include "scenery/scenery_elements.h"

#include <set>

#include "platform/picture_preloader.h"
#include "platform/resources.h"

namespace decor {

namespace {

using Liste = std::vector<ImageDecor>;

// A three-layer backdrop's letter: "S" in every mood, "D" in disco, "R" in slow motion.
Ambiance ambianceDe(char lettre) {
    return lettre == 'D' ? Ambiance::disco : lettre == 'R' ? Ambiance::ralenti : Ambiance::toutes;
}

// Adds one entry per layer: kDeco0Terre gives "/terreS", "/terreD" and "/terreR", for every mood,
// disco and slow motion in turn. The empty braces leave the folder empty, which is how
// demandeImages knows a picture to load singly.
template <class Element>
void fond(Liste& out, const char* classe) {
    constexpr const FondParams& p = Element::params;
    // A record with no name adds nothing; a std::string must not be built from its null pointer.
    if constexpr (p.nom != nullptr)
        for (const char* suffixe : {"S", "D", "R"})
            out.push_back({classe, p.stage, std::string(p.nom) + suffixe, {}, ambianceDe(*suffixe)});
}

// The loops of one mood each keep it in their folder: "/Hublot/D/".
Ambiance ambianceDuDossier(std::string_view dossier) {
    // Both slashes count: "/Hublot/D/" is disco, while "/CameleonD/" ends in "D/" but not in "/D/"
    // and so shows in every mood.
    return dossier.ends_with("/D/") ? Ambiance::disco : dossier.ends_with("/R/") ? Ambiance::ralenti : Ambiance::toutes;
}

// Adds one entry per frame, all with the same folder and mood: kDeco1HublotD gives 16, for i from
// 0 to 15. The frame shown first (premiere) plays no part here.
template <class Element>
void boucle(Liste& out, const char* classe) {
    constexpr const BoucleParams& p = Element::params;
    for (int i = 0; i < p.tailleAnim; ++i)
        out.push_back({classe, p.stage, p.dossier + nomImage(i, p.noms), p.dossier, ambianceDuDossier(p.dossier)});
}

// One entry is enough for the two drifting copies, since they show the same strip; folder and mood
// keep their defaults.
template <class Element>
void derive(Liste& out, const char* classe) {
    out.push_back({classe, Element::params.stage, Element::params.image});
}

}  // namespace

// The list is kept by hand: a new element class needs its own line here, or demandeImages will not
// know its pictures.
std::vector<ImageDecor> imagesDuDecor() {
    Liste out;
    fond<Deco0AvantPlanScript>(out, "Deco0AvantPlanScript");
    fond<Deco0TerreScript>(out, "Deco0TerreScript");
    fond<Deco1AvantPlanScript>(out, "Deco1AvantPlanScript");
    fond<Deco2CielScript>(out, "Deco2CielScript");
    fond<Deco2EauScript>(out, "Deco2EauScript");
    fond<Deco3AvantPlanScript>(out, "Deco3AvantPlanScript");
    fond<Deco3HorizonScript>(out, "Deco3HorizonScript");
    fond<Deco4HorizonScript>(out, "Deco4HorizonScript");
    fond<Deco6BackScript>(out, "Deco6BackScript");
    fond<Deco6MiddleScript>(out, "Deco6MiddleScript");
    fond<Deco6FrontScript>(out, "Deco6FrontScript");

    boucle<Deco0CameleonDScript>(out, "Deco0CameleonDScript");
    boucle<Deco0CameleonGScript>(out, "Deco0CameleonGScript");
    boucle<Deco0SingeDScript>(out, "Deco0SingeDScript");
    boucle<Deco0SingeGScript>(out, "Deco0SingeGScript");
    boucle<Deco0ToucanScript>(out, "Deco0ToucanScript");
    boucle<Deco1TentaculesScript>(out, "Deco1TentaculesScript");
    boucle<Deco2GrenouilleScript>(out, "Deco2GrenouilleScript");
    boucle<Deco2MouetteAssiseScript>(out, "Deco2MouetteAssiseScript");
    boucle<Deco2MouetteCouveuseScript>(out, "Deco2MouetteCouveuseScript");
    boucle<Deco2MouettePicoreuseScript>(out, "Deco2MouettePicoreuseScript");
    boucle<Deco3ChouetteScript>(out, "Deco3ChouetteScript");
    boucle<Deco3LapereauScript>(out, "Deco3LapereauScript");
    boucle<Deco3LapinScript>(out, "Deco3LapinScript");
    boucle<Deco4PandaDeboutScript>(out, "Deco4PandaDeboutScript");
    boucle<Deco4PandaPepereScript>(out, "Deco4PandaPepereScript");
    boucle<Deco5BallonScript>(out, "Deco5BallonScript");
    boucle<Deco5CerceauScript>(out, "Deco5CerceauScript");
    boucle<Deco5CrabeScript>(out, "Deco5CrabeScript");
    boucle<Deco5LapinScript>(out, "Deco5LapinScript");
    boucle<Deco5PoissonScript>(out, "Deco5PoissonScript");
    boucle<Deco5VaguesScript>(out, "Deco5VaguesScript");
    boucle<Deco6CorbeauD>(out, "Deco6CorbeauD");
    boucle<Deco6CorbeauG>(out, "Deco6CorbeauG");
    // These six loops stand in for Deco1HublotScript and Deco1VentilateurScript, whose own records
    // name no picture; their moods come from their folders.
    boucle<Deco1HublotSScript>(out, "Deco1HublotSScript");
    boucle<Deco1HublotDScript>(out, "Deco1HublotDScript");
    boucle<Deco1HublotRScript>(out, "Deco1HublotRScript");
    boucle<Deco1VentilateurSScript>(out, "Deco1VentilateurSScript");
    boucle<Deco1VentilateurDScript>(out, "Deco1VentilateurDScript");
    boucle<Deco1VentilateurRScript>(out, "Deco1VentilateurRScript");
    boucle<Deco2Onde0Script>(out, "Deco2Onde0Script");
    boucle<Deco2Onde1Script>(out, "Deco2Onde1Script");
    boucle<Deco2Onde2Script>(out, "Deco2Onde2Script");

    derive<Deco2NuagesGScript>(out, "Deco2NuagesGScript");
    derive<Deco2NuagesPScript>(out, "Deco2NuagesPScript");
    derive<Deco3BrumeLScript>(out, "Deco3BrumeLScript");
    derive<Deco3BrumeRScript>(out, "Deco3BrumeRScript");
    derive<Deco4BrumeB0Script>(out, "Deco4BrumeB0Script");
    derive<Deco4BrumeB1Script>(out, "Deco4BrumeB1Script");
    derive<Deco4BrumeH0>(out, "Deco4BrumeH0");
    derive<Deco4BrumeH1>(out, "Deco4BrumeH1");
    derive<Deco4NuagesScript>(out, "Deco4NuagesScript");
    derive<Deco6BrumeBasScript>(out, "Deco6BrumeBasScript");
    derive<Deco6BrumeHautScript>(out, "Deco6BrumeHautScript");
    derive<Deco6NuagesBackScript>(out, "Deco6NuagesBackScript");
    derive<Deco6NuagesFrontScript>(out, "Deco6NuagesFrontScript");
    derive<Deco1GrosseBrumeScript>(out, "Deco1GrosseBrumeScript");
    derive<Deco1PetiteBrumeScript>(out, "Deco1PetiteBrumeScript");
    derive<Deco2RefletEauScript>(out, "Deco2RefletEauScript");

    out.push_back({"Deco4Lumiere", kDeco4Lumiere.stage, kDeco4Lumiere.image});
    // The record's image is null because the three glows differ by object, so the paths are built
    // from kQuelsLueur: "/lueur0", "/lueur1", "/lueur2".
    for (const char* quel : kQuelsLueur) out.push_back({"Deco6LueurScript", kDeco6Lueur.stage, std::string("/") + quel});
    out.push_back({"Deco5OtarieScript", kDeco5Otarie.stage, kDeco5Otarie.ouvert});
    out.push_back({"Deco5OtarieScript", kDeco5Otarie.stage, kDeco5Otarie.ferme});
    return out;
}

namespace {

// Loads every picture of a stage into the resource cache, and asks for those of one mood to be
// decoded ahead (those it shows in every mood: the ones it shows at once).
void demandeImages(int stage, Ambiance ambiance) {
    const std::string folder = "Decors/Deco" + std::to_string(stage);
    // The mood only decides what is decoded ahead. The picture is loaded before this is called, so
    // the other moods' pictures reach the cache too.
    const auto ask = [ambiance](const platform::Sprite& sprite, Ambiance sienne) {
        if (sienne == ambiance) platform::preloadPicture(sprite);
    };
    std::set<std::string> folders;
    for (const auto& image : imagesDuDecor()) {
        if (image.stage != stage) continue;
        if (image.dossier.empty()) {
            ask(platform::Resources::load(folder + image.chemin), image.ambiance);
        } else if (folders.insert(image.dossier).second) {
            // Only the first entry of a folder gets here: of the five for "/CameleonD/", four find
            // it already in the set. Its mood holds for the whole folder, being derived from the
            // folder's name.
            for (const auto& [name, sprite] : *platform::Resources::folder(folder + image.dossier))
                ask(sprite, image.ambiance);
        }
    }
    if (ambiance == Ambiance::toutes)  // the stage's hoop, shown from its first frame
        for (const auto& [name, sprite] : *platform::Resources::folder("Paniers/Panier" + std::to_string(stage)))
            platform::preloadPicture(sprite);
    const std::string fonds = "Fonds/Fond" + std::to_string(stage);
    // The backgrounds are numbered differently from Ambiance: 1 is slow motion and 2 is disco, so
    // the number cannot be cast to the enum.
    ask(platform::Resources::load(fonds + "/0"), Ambiance::toutes);
    ask(platform::Resources::load(fonds + "/1"), Ambiance::ralenti);
    ask(platform::Resources::load(fonds + "/2"), Ambiance::disco);
}

}  // namespace

// When the pictures have not all arrived this returns without loading and leaves no request behind
// to retry, so the caller has to call again later.
void prechargeDecor(int stage) {
    if (stage < 0 || stage > 6 || !decorArrived(stage)) return;
    demandeImages(stage, Ambiance::toutes);
}

// Unlike prechargeDecor, this does nothing at all when the preloader is off, not even the loading.
void prechargeAmbiance(int stage, Ambiance ambiance) {
    if (stage < 0 || stage > 6 || !decorArrived(stage)) return;
    if (platform::PicturePreloader::instance().enabled()) demandeImages(stage, ambiance);
}

// Both questions are put before the answers are combined. Joined directly with &&, the backgrounds
// would not be asked for, and so not hurried, until the scenery had arrived.
bool decorArrived(int stage) {
    const std::string n = std::to_string(stage);
    const bool scenery = platform::Resources::arrived("Decors/Deco" + n);
    const bool backgrounds = platform::Resources::arrived("Fonds/Fond" + n);
    return scenery && backgrounds;
}

}  // namespace decor
