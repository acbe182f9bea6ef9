/*
 * Turns a short key into a rendered vocal clip by looking up a phrase and a voice style in one
 * table and handing both to the voice synthesiser. The human styles build on one another, so a
 * change to the adult male voice also reaches the female, girl's and young man's voices, while the
 * zombie style starts afresh. The table is built on first use and not altered afterwards. The key
 * list and the lookup both read it, so an entry added there appears in both. A clip's seed comes
 * from its key, not from the clips made before it.
 */
#include "audio/cries.h"

#include <map>
#include <stdexcept>

#include "audio/voice.h"

namespace audio {

namespace {

using V = Vowel;

// Each phrase in the table starts at 0.00 and lists its keys in rising time. The fourth number is
// 0.0 in the first and last key, so a cry rises from zero and returns to it; keep this when adding
// one.
struct Cry {
    VoiceStyle style;
    std::vector<VoiceKey> phrase;
};

// Base of the other human voices. Fields not set here, such as brightness, keep the defaults of
// VoiceStyle.
VoiceStyle adultMale() {
    VoiceStyle s;
    s.formantScale = 1.0;
    s.vibratoHz = 5.2;
    s.vibratoSemitones = 0.3;
    s.jitter = 0.012;
    s.shimmer = 0.08;
    s.roughness = 0.12;
    return s;
}

// Jitter 0.012 and shimmer 0.08 carry over from the adult male; only the fields assigned here
// differ.
VoiceStyle adultFemale() {
    VoiceStyle s = adultMale();
    s.formantScale = 1.17;
    s.vibratoHz = 6.0;
    s.vibratoSemitones = 0.4;
    s.roughness = 0.05;
    s.brightness = 1.2;
    return s;
}

// The values replace the inherited ones and do not multiply them: the formant scale is 1.28, not
// 1.17 × 1.28. Vibrato rate 6.0 and roughness 0.05 come from the adult female.
VoiceStyle youngGirl() {
    VoiceStyle s = adultFemale();
    s.formantScale = 1.28;
    s.vibratoSemitones = 0.5;
    s.brightness = 1.3;
    return s;
}

VoiceStyle youngMan() {
    VoiceStyle s = adultMale();
    s.formantScale = 1.06;
    s.roughness = 0.06;
    return s;
}

// Zombies: a longer, slacker vocal tract, very unsteady folds and a growl.
VoiceStyle zombie(double roughness, double tremoloHz) {
    // Begins from a default style, so retuning the human voices leaves the zombies alone. Jitter
    // is nearly six times the adult male's, and shimmer nearly four times.
    VoiceStyle s;
    s.formantScale = 0.88;
    s.vibratoHz = 3.0;
    s.vibratoSemitones = 0.6;
    s.jitter = 0.07;
    s.shimmer = 0.3;
    s.roughness = roughness;
    s.tremoloHz = tremoloHz;
    s.tremoloDepth = 0.35;
    s.brightness = 0.45;  // murky: the groan lives low
    return s;
}

// The local static is filled once, by the first caller, and C++ makes that initialisation
// thread-safe. References to the entries stay valid because nothing changes the map later.
const std::map<std::string, Cry>& cryTable() {
    static const std::map<std::string, Cry> table = [] {
        std::map<std::string, Cry> t;
        // Player's character, male: "Aaargh!", "Nooo!", "Oh! Aaah...", a choked "Uuagh".
        t["am0"] = {adultMale(), {{0.00, 150, V::A, 0.0, 0.5}, {0.05, 195, V::A, 1.0, 0.15}, {0.45, 180, V::A, 0.9, 0.15},
                                  {0.75, 125, V::O, 0.5, 0.25}, {0.95, 95, V::Uh, 0.0, 0.4}}};
        t["am1"] = {adultMale(), {{0.00, 140, V::U, 0.0, 0.2}, {0.08, 170, V::O, 0.9, 0.1}, {0.55, 215, V::O, 1.0, 0.1},
                                  {0.90, 150, V::U, 0.6, 0.2}, {1.10, 110, V::U, 0.0, 0.4}}};
        // The fourth value falls to 0.0 at 0.22 and stays there until 0.30, which separates the
        // "Oh!" from the "Aaah" within one phrase.
        t["am2"] = {adultMale(), {{0.00, 170, V::O, 0.0, 0.3}, {0.03, 190, V::O, 1.0, 0.1}, {0.17, 160, V::U, 0.7, 0.2},
                                  {0.22, 150, V::U, 0.0, 0.3}, {0.30, 175, V::Ae, 0.0, 0.3}, {0.36, 205, V::A, 1.0, 0.15},
                                  {0.80, 150, V::A, 0.7, 0.2}, {1.05, 100, V::Uh, 0.0, 0.5}}};
        // The lambda roughens its own copy of the style, raising roughness from 0.12 to 0.45, so
        // the other male cries keep the plain voice.
        t["am3"] = {[] { auto s = adultMale(); s.roughness = 0.45; s.jitter = 0.03; return s; }(),
                    {{0.00, 105, V::U, 0.0, 0.3}, {0.06, 125, V::U, 0.9, 0.2}, {0.35, 140, V::A, 1.0, 0.2},
                     {0.70, 110, V::Uh, 0.6, 0.3}, {0.90, 85, V::Uh, 0.0, 0.6}}};
        // Player's character, female: "Aaah!", "Nooo!", "Eek, aah!".
        t["af0"] = {adultFemale(), {{0.00, 300, V::A, 0.0, 0.4}, {0.05, 420, V::A, 1.0, 0.1}, {0.50, 390, V::Ae, 0.95, 0.1},
                                    {0.80, 280, V::A, 0.5, 0.2}, {1.00, 230, V::Uh, 0.0, 0.4}}};
        t["af1"] = {adultFemale(), {{0.00, 300, V::U, 0.0, 0.2}, {0.07, 340, V::O, 0.9, 0.1}, {0.50, 410, V::O, 1.0, 0.1},
                                    {0.85, 280, V::U, 0.5, 0.2}, {1.00, 240, V::U, 0.0, 0.4}}};
        t["af2"] = {adultFemale(), {{0.00, 450, V::I, 0.0, 0.3}, {0.03, 520, V::I, 1.0, 0.1}, {0.16, 480, V::I, 0.8, 0.1},
                                    {0.20, 460, V::E, 0.0, 0.3}, {0.27, 420, V::A, 0.0, 0.2}, {0.32, 440, V::A, 1.0, 0.1},
                                    {0.75, 300, V::A, 0.6, 0.2}, {0.95, 240, V::Uh, 0.0, 0.4}}};
        // Innocents, girls: "Eek!", "Ah-ee!", "Oww!".
        t["if0"] = {youngGirl(), {{0.00, 520, V::I, 0.0, 0.3}, {0.03, 610, V::I, 1.0, 0.1}, {0.35, 560, V::I, 0.9, 0.1},
                                  {0.50, 430, V::E, 0.0, 0.3}}};
        t["if1"] = {youngGirl(), {{0.00, 430, V::A, 0.0, 0.4}, {0.04, 470, V::A, 1.0, 0.1}, {0.25, 520, V::E, 0.9, 0.1},
                                  {0.45, 580, V::I, 0.9, 0.1}, {0.62, 450, V::I, 0.0, 0.3}}};
        t["if2"] = {youngGirl(), {{0.00, 470, V::A, 0.0, 0.3}, {0.04, 500, V::A, 1.0, 0.1}, {0.25, 440, V::O, 0.9, 0.1},
                                  {0.45, 370, V::U, 0.6, 0.2}, {0.58, 330, V::U, 0.0, 0.4}}};
        // Innocents, boys: "Oof!", "Ow!", "Hey!", "Aah!".
        t["im0"] = {youngMan(), {{0.00, 150, V::U, 0.0, 0.8}, {0.03, 145, V::U, 1.0, 0.45}, {0.15, 125, V::Uh, 0.7, 0.4},
                                 {0.32, 100, V::Uh, 0.0, 0.7}}};
        t["im1"] = {youngMan(), {{0.00, 170, V::A, 0.0, 0.3}, {0.04, 185, V::A, 1.0, 0.1}, {0.22, 160, V::O, 0.9, 0.1},
                                 {0.38, 140, V::U, 0.5, 0.2}, {0.50, 120, V::U, 0.0, 0.4}}};
        // The "H" comes from the high fifth value, 0.9 then 0.7, which drops to 0.1 at 0.11 just
        // as the fourth reaches full.
        t["im2"] = {youngMan(), {{0.00, 160, V::E, 0.0, 0.9}, {0.07, 165, V::E, 0.5, 0.7}, {0.11, 175, V::E, 1.0, 0.1},
                                 {0.28, 205, V::I, 0.9, 0.1}, {0.45, 180, V::I, 0.0, 0.3}}};
        t["im3"] = {youngMan(), {{0.00, 170, V::A, 0.0, 0.4}, {0.05, 215, V::A, 1.0, 0.1}, {0.45, 190, V::A, 0.85, 0.15},
                                 {0.70, 140, V::Uh, 0.0, 0.4}}};
        // Zombies: "Uuurgh", "Braaains", a breathy "Hhhuuaah", a growled "Grr-ooh".
        t["zomb0"] = {zombie(0.6, 7.0), {{0.00, 70, V::U, 0.0, 0.5}, {0.15, 78, V::U, 0.9, 0.3}, {0.70, 88, V::Er, 1.0, 0.3},
                                         {1.20, 72, V::Uh, 0.7, 0.35}, {1.50, 62, V::Uh, 0.0, 0.6}}};
        t["zomb1"] = {zombie(0.5, 5.0), {{0.00, 75, V::Uh, 0.0, 0.4}, {0.10, 80, V::Er, 0.8, 0.3}, {0.30, 92, V::A, 1.0, 0.25},
                                         {1.00, 85, V::Ae, 0.9, 0.3}, {1.30, 78, V::I, 0.6, 0.5}, {1.60, 70, V::I, 0.0, 0.8}}};
        t["zomb2"] = {zombie(0.7, 9.0), {{0.00, 62, V::O, 0.0, 0.95}, {0.30, 66, V::O, 0.6, 0.8}, {0.55, 82, V::U, 1.0, 0.4},
                                         {1.00, 90, V::A, 0.9, 0.3}, {1.40, 68, V::Uh, 0.0, 0.6}}};
        t["zomb3"] = {zombie(0.8, 12.0), {{0.00, 72, V::Uh, 0.0, 0.4}, {0.08, 70, V::Er, 1.0, 0.3}, {0.55, 68, V::Er, 0.9, 0.3},
                                          {0.75, 76, V::O, 1.0, 0.25}, {1.05, 64, V::U, 0.5, 0.4}, {1.25, 58, V::U, 0.0, 0.6}}};
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<std::string>& cryKeys() {
    // A std::map iterates in sorted key order, so the list runs from "af0" to "zomb3" whatever
    // order the entries are written in.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& [key, cry] : cryTable()) k.push_back(key);
        return k;
    }();
    return keys;
}

Buffer makeCry(const std::string& key) {
    auto found = cryTable().find(key);
    if (found == cryTable().end()) throw std::invalid_argument("no cry named " + key);
    // Works on a copy because the table is const and shared; the seed belongs to this one
    // rendering.
    VoiceStyle style = found->second.style;
    style.seed = content::hashName(key);
    return synthesiseVoice(found->second.phrase, style);
}

}  // namespace audio
