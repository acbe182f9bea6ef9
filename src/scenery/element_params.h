// What tells one scenery element from another of its kind: its pictures and its constants. Each
// element class of the stages is one of the kind templates given one of these records.
#pragma once

namespace decor {

// How a loop names its frames: "0", "1", … (plain), "01", "02", … (two digits) or "001" … "015".
enum class NomsImages { simples, deuxChiffres, troisChiffres };

// Kind A: a backdrop drawn three times over itself (standard, disco, slow motion).
struct FondParams {
    int stage;
    const char* nom;  // loaded with the suffixes "S", "D", "R"; nullptr: the layers bring their own loops
    bool garderPrincipal = false;  // the standard layer stays on under a fully shown mode layer
};

// Kinds B and C: a frame loop, tinted (B) or not (C).
struct BoucleParams {
    int stage;
    const char* dossier;  // "/CameleonD/": a folder of the stage folder
    int tailleAnim;
    float tempsAnim;  // seconds per frame at time scale 1
    int premiere;     // the frame shown first
    NomsImages noms = NomsImages::simples;
    bool teinte = true;  // kind B; false: kind C, no tint and no mode switches
    bool alpha = false;  // kind B members with their own opacity in the two modes
    float alphaDisco = 1, alphaRalenti = 1;
};

// Where the second copy of a drifting strip starts.
enum class SecondeCopie { aDroite, avantLaPremiere, aGauche };  // W, first copy's x − W, −W

// Kinds D and E: two copies of one strip drifting along x and wrapping round.
struct DeriveParams {
    int stage;
    const char* image;  // "/nuagesG"
    float vitesse;      // world units per frame at time scale 1; negative drifts left
    SecondeCopie seconde;
    bool teinte = true;  // kind D; false: kind E, no tint and no mode switches
};

// Kind F: a light whose opacity flickers.
struct LueurParams {
    int stage;
    const char* image;  // nullptr: "/" followed by the object's `quel`
    int prochaineMin, prochaineMax;  // hundredths of a second to the next flicker, max excluded
};

// Kind G: an animal that opens and closes its eyes.
struct ClignementParams {
    int stage;
    const char* ouvert;  // "/Otarie/01"
    const char* ferme;   // "/Otarie/02"
};

}  // namespace decor
