// Every element class of the seven stages: one of the kind templates with its own pictures and
// constants. The records are the tables of the scenery; the class names are the ones the stage
// trees and their root scripts use.
#pragma once

#include <string>
#include <vector>

#include "scenery/deco_boucle_script.h"
#include "scenery/deco_clignement_script.h"
#include "scenery/deco_derive_script.h"
#include "scenery/deco_fond_script.h"
#include "scenery/deco_lueur_script.h"

namespace decor {

using N = NomsImages;
using C = SecondeCopie;

// ---- kind A, three-layer backdrops ("S", "D" and "R" after the name)
inline constexpr FondParams kDeco0AvantPlan{0, "/avantPlan"};
inline constexpr FondParams kDeco0Terre{0, "/terre"};
inline constexpr FondParams kDeco1AvantPlan{1, "/avantPlan"};
inline constexpr FondParams kDeco2Ciel{2, "/ciel"};
inline constexpr FondParams kDeco2Eau{2, "/eau"};
inline constexpr FondParams kDeco3AvantPlan{3, "/avantPlan"};
inline constexpr FondParams kDeco3Horizon{3, "/horizon"};
inline constexpr FondParams kDeco4Horizon{4, "/horizon"};
inline constexpr FondParams kDeco6Back{6, "/back", true};
inline constexpr FondParams kDeco6Middle{6, "/front", true};
inline constexpr FondParams kDeco6Front{6, "/avant"};
inline constexpr FondParams kDeco1Hublot{1, nullptr};  // its layers are the three Hublot loops
inline constexpr FondParams kDeco1Ventilateur{1, nullptr};

// ---- kind B, frame loops with tint: stage, folder, frames, seconds, first, names, tint, alpha
inline constexpr BoucleParams kDeco0CameleonD{0, "/CameleonD/", 5, 0.1f, 2};
inline constexpr BoucleParams kDeco0CameleonG{0, "/CameleonG/", 5, 0.1f, 0};
inline constexpr BoucleParams kDeco0SingeD{0, "/SingeD/", 5, 0.1f, 0};
inline constexpr BoucleParams kDeco0SingeG{0, "/SingeG/", 5, 0.1f, 0};
inline constexpr BoucleParams kDeco0Toucan{0, "/Toucan/", 14, 0.1f, 0};
inline constexpr BoucleParams kDeco1Tentacules{1, "/Tentacules/", 9, 0.1f, 0};
inline constexpr BoucleParams kDeco2Grenouille{2, "/Grenouille/", 6, 0.1f, 0};
inline constexpr BoucleParams kDeco2MouetteAssise{2, "/mouetteAssise/", 5, 0.1f, 2};
inline constexpr BoucleParams kDeco2MouetteCouveuse{2, "/mouetteCouveuse/", 5, 0.1f, 0};
inline constexpr BoucleParams kDeco2MouettePicoreuse{2, "/mouettePicoreuse/", 5, 0.1f, 4};
inline constexpr BoucleParams kDeco3Chouette{3, "/Chouette/", 8, 0.1f, 0, N::simples, true, true, 0.5f, 0.33f};
inline constexpr BoucleParams kDeco3Lapereau{3, "/Lapereau/", 10, 0.1f, 2};
inline constexpr BoucleParams kDeco3Lapin{3, "/Lapin/", 10, 0.1f, 4};
inline constexpr BoucleParams kDeco4PandaDebout{4, "/PandaDebout/", 10, 0.1f, 0, N::simples, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco4PandaPepere{4, "/PandaPepere/", 10, 0.1f, 0, N::simples, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Ballon{5, "/Ballon/", 8, 0.05f, 0, N::deuxChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Cerceau{5, "/Cerceau/", 15, 0.1f, 0, N::troisChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Crabe{5, "/Crabe/", 7, 0.1f, 0, N::deuxChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Lapin{5, "/Lapin/", 7, 0.1f, 0, N::deuxChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Poisson{5, "/Poisson/", 6, 0.1f, 0, N::deuxChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco5Vagues{5, "/Vagues/", 8, 0.2f, 0, N::deuxChiffres, true, true, 0.9f, 0.9f};
inline constexpr BoucleParams kDeco6CorbeauD{6, "/corbeauD/", 23, 0.1f, 10};
inline constexpr BoucleParams kDeco6CorbeauG{6, "/corbeauG/", 23, 0.1f, 0};

// ---- kind C, plain frame loops
inline constexpr BoucleParams kDeco1HublotS{1, "/Hublot/S/", 16, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco1HublotD{1, "/Hublot/D/", 16, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco1HublotR{1, "/Hublot/R/", 16, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco1VentilateurS{1, "/Ventilateur/S/", 3, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco1VentilateurD{1, "/Ventilateur/D/", 3, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco1VentilateurR{1, "/Ventilateur/R/", 3, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco2Onde0{2, "/onde0/", 6, 0.1f, 2, N::simples, false};
inline constexpr BoucleParams kDeco2Onde1{2, "/onde1/", 6, 0.1f, 0, N::simples, false};
inline constexpr BoucleParams kDeco2Onde2{2, "/onde2/", 6, 0.1f, 4, N::simples, false};

// ---- kinds D (tinted) and E (not), drifting pairs: stage, strip, speed (negative: left), second copy
inline constexpr DeriveParams kDeco2NuagesG{2, "/nuagesG", -0.002f, C::aDroite};
inline constexpr DeriveParams kDeco2NuagesP{2, "/nuagesP", -0.001f, C::aDroite};
inline constexpr DeriveParams kDeco3BrumeL{3, "/brumeL", -0.001f, C::aDroite};
inline constexpr DeriveParams kDeco3BrumeR{3, "/brumeR", -0.002f, C::aDroite};
inline constexpr DeriveParams kDeco4BrumeB0{4, "/brumeBas0", -0.002f, C::aDroite};
inline constexpr DeriveParams kDeco4BrumeB1{4, "/brumeBas1", -0.001f, C::aDroite};
inline constexpr DeriveParams kDeco4BrumeH0{4, "/brumeHaut0", -0.002f, C::aDroite};
inline constexpr DeriveParams kDeco4BrumeH1{4, "/brumeHaut1", -0.001f, C::aDroite};
inline constexpr DeriveParams kDeco4Nuages{4, "/nuages", -0.001f, C::aDroite};
inline constexpr DeriveParams kDeco6BrumeBas{6, "/brumeBas", 0.002f, C::avantLaPremiere};
inline constexpr DeriveParams kDeco6BrumeHaut{6, "/brumeHaut", 0.001f, C::avantLaPremiere};
inline constexpr DeriveParams kDeco6NuagesBack{6, "/nuagesBack", 0.001f, C::avantLaPremiere};
inline constexpr DeriveParams kDeco6NuagesFront{6, "/nuagesFront", 0.002f, C::avantLaPremiere};
inline constexpr DeriveParams kDeco1GrosseBrume{1, "/Brume/1", -0.002f, C::aDroite, false};
inline constexpr DeriveParams kDeco1PetiteBrume{1, "/Brume/0", -0.001f, C::aDroite, false};
inline constexpr DeriveParams kDeco2RefletEau{2, "/refletEau", 0.001f, C::aGauche, false};

// ---- kind F, flickering lights; kind G, the blinking seal
inline constexpr LueurParams kDeco4Lumiere{4, "/lumiere", 10, 50};
inline constexpr LueurParams kDeco6Lueur{6, nullptr, 5, 25};
inline constexpr ClignementParams kDeco5Otarie{5, "/Otarie/01", "/Otarie/02"};
// The pictures of the three halloween glows, one per object (their `quel`).
inline constexpr const char* kQuelsLueur[] = {"lueur0", "lueur1", "lueur2"};

}  // namespace decor

using Deco0AvantPlanScript = decor::DecoFondScript<decor::kDeco0AvantPlan>;
using Deco0TerreScript = decor::DecoFondScript<decor::kDeco0Terre>;
using Deco1AvantPlanScript = decor::DecoFondScript<decor::kDeco1AvantPlan>;
using Deco2CielScript = decor::DecoFondScript<decor::kDeco2Ciel>;
using Deco2EauScript = decor::DecoFondScript<decor::kDeco2Eau>;
using Deco3AvantPlanScript = decor::DecoFondScript<decor::kDeco3AvantPlan>;
using Deco3HorizonScript = decor::DecoFondScript<decor::kDeco3Horizon>;
using Deco4HorizonScript = decor::DecoFondScript<decor::kDeco4Horizon>;
using Deco6BackScript = decor::DecoFondScript<decor::kDeco6Back>;
using Deco6MiddleScript = decor::DecoFondScript<decor::kDeco6Middle>;
using Deco6FrontScript = decor::DecoFondScript<decor::kDeco6Front>;
using Deco1HublotScript = decor::DecoFondScript<decor::kDeco1Hublot>;
using Deco1VentilateurScript = decor::DecoFondScript<decor::kDeco1Ventilateur>;

using Deco0CameleonDScript = decor::DecoBoucleScript<decor::kDeco0CameleonD>;
using Deco0CameleonGScript = decor::DecoBoucleScript<decor::kDeco0CameleonG>;
using Deco0SingeDScript = decor::DecoBoucleScript<decor::kDeco0SingeD>;
using Deco0SingeGScript = decor::DecoBoucleScript<decor::kDeco0SingeG>;
using Deco0ToucanScript = decor::DecoBoucleScript<decor::kDeco0Toucan>;
using Deco1TentaculesScript = decor::DecoBoucleScript<decor::kDeco1Tentacules>;
using Deco2GrenouilleScript = decor::DecoBoucleScript<decor::kDeco2Grenouille>;
using Deco2MouetteAssiseScript = decor::DecoBoucleScript<decor::kDeco2MouetteAssise>;
using Deco2MouetteCouveuseScript = decor::DecoBoucleScript<decor::kDeco2MouetteCouveuse>;
using Deco2MouettePicoreuseScript = decor::DecoBoucleScript<decor::kDeco2MouettePicoreuse>;
using Deco3ChouetteScript = decor::DecoBoucleScript<decor::kDeco3Chouette>;
using Deco3LapereauScript = decor::DecoBoucleScript<decor::kDeco3Lapereau>;
using Deco3LapinScript = decor::DecoBoucleScript<decor::kDeco3Lapin>;
using Deco4PandaDeboutScript = decor::DecoBoucleScript<decor::kDeco4PandaDebout>;
using Deco4PandaPepereScript = decor::DecoBoucleScript<decor::kDeco4PandaPepere>;
using Deco5BallonScript = decor::DecoBoucleScript<decor::kDeco5Ballon>;
using Deco5CerceauScript = decor::DecoBoucleScript<decor::kDeco5Cerceau>;
using Deco5CrabeScript = decor::DecoBoucleScript<decor::kDeco5Crabe>;
using Deco5LapinScript = decor::DecoBoucleScript<decor::kDeco5Lapin>;
using Deco5PoissonScript = decor::DecoBoucleScript<decor::kDeco5Poisson>;
using Deco5VaguesScript = decor::DecoBoucleScript<decor::kDeco5Vagues>;
using Deco6CorbeauD = decor::DecoBoucleScript<decor::kDeco6CorbeauD>;
using Deco6CorbeauG = decor::DecoBoucleScript<decor::kDeco6CorbeauG>;

using Deco1HublotSScript = decor::DecoBoucleScript<decor::kDeco1HublotS>;
using Deco1HublotDScript = decor::DecoBoucleScript<decor::kDeco1HublotD>;
using Deco1HublotRScript = decor::DecoBoucleScript<decor::kDeco1HublotR>;
using Deco1VentilateurSScript = decor::DecoBoucleScript<decor::kDeco1VentilateurS>;
using Deco1VentilateurDScript = decor::DecoBoucleScript<decor::kDeco1VentilateurD>;
using Deco1VentilateurRScript = decor::DecoBoucleScript<decor::kDeco1VentilateurR>;
using Deco2Onde0Script = decor::DecoBoucleScript<decor::kDeco2Onde0>;
using Deco2Onde1Script = decor::DecoBoucleScript<decor::kDeco2Onde1>;
using Deco2Onde2Script = decor::DecoBoucleScript<decor::kDeco2Onde2>;

using Deco2NuagesGScript = decor::DecoDeriveScript<decor::kDeco2NuagesG>;
using Deco2NuagesPScript = decor::DecoDeriveScript<decor::kDeco2NuagesP>;
using Deco3BrumeLScript = decor::DecoDeriveScript<decor::kDeco3BrumeL>;
using Deco3BrumeRScript = decor::DecoDeriveScript<decor::kDeco3BrumeR>;
using Deco4BrumeB0Script = decor::DecoDeriveScript<decor::kDeco4BrumeB0>;
using Deco4BrumeB1Script = decor::DecoDeriveScript<decor::kDeco4BrumeB1>;
using Deco4BrumeH0 = decor::DecoDeriveScript<decor::kDeco4BrumeH0>;
using Deco4BrumeH1 = decor::DecoDeriveScript<decor::kDeco4BrumeH1>;
using Deco4NuagesScript = decor::DecoDeriveScript<decor::kDeco4Nuages>;
using Deco6BrumeBasScript = decor::DecoDeriveScript<decor::kDeco6BrumeBas>;
using Deco6BrumeHautScript = decor::DecoDeriveScript<decor::kDeco6BrumeHaut>;
using Deco6NuagesBackScript = decor::DecoDeriveScript<decor::kDeco6NuagesBack>;
using Deco6NuagesFrontScript = decor::DecoDeriveScript<decor::kDeco6NuagesFront>;
using Deco1GrosseBrumeScript = decor::DecoDeriveScript<decor::kDeco1GrosseBrume>;
using Deco1PetiteBrumeScript = decor::DecoDeriveScript<decor::kDeco1PetiteBrume>;
using Deco2RefletEauScript = decor::DecoDeriveScript<decor::kDeco2RefletEau>;

using Deco4Lumiere = decor::DecoLueurScript<decor::kDeco4Lumiere>;
using Deco6LueurScript = decor::DecoLueurScript<decor::kDeco6Lueur>;
using Deco5OtarieScript = decor::DecoClignementScript<decor::kDeco5Otarie>;

namespace decor {

// One picture an element loads: a single picture, or the frames of a folder.
// The mood a picture shows in: every one, or only disco or slow motion (its "D" and "R" layers).
enum class Ambiance { toutes, disco, ralenti };

struct ImageDecor {
    std::string classe;  // the element class that loads it
    int stage;
    std::string chemin;  // after the stage folder: "/avantPlanS", "/CameleonD/0"
    std::string dossier = {};  // a loop's folder, which it loads whole ("/CameleonD/"); empty otherwise
    Ambiance ambiance = Ambiance::toutes;
};

// Every picture that every element class names, with the frames its loop shows.
std::vector<ImageDecor> imagesDuDecor();

// Loads a stage's pictures (its scenery and its three backgrounds) into the resource cache, so the
// scene that shows them next finds them there; a stage outside 0–6 loads nothing. In a window the
// pictures it shows at once (its hoop's too) are also decoded ahead on a worker; those of its disco
// and slow motion wait for prechargeAmbiance, asked when that mood is coming.
void prechargeDecor(int stage);
// Asks, in a window, for the pictures a stage shows only in disco (or only in slow motion) to be
// decoded ahead.
void prechargeAmbiance(int stage, Ambiance ambiance);

// Whether a stage's pictures are all there to be shown (a browser fetches most stages while the
// game runs); asking hurries them. The screens that load a stage wait, covered, until it is.
bool decorArrived(int stage);

}  // namespace decor
