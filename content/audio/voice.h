#pragma once
// A small formant voice: a glottal buzz with breath, jitter and vibrato, shaped by four vocal-tract
// resonances that glide from vowel to vowel. The death cries, the innocents' cries and the zombie
// groans are all phrases of it.
#include <cstdint>
#include <vector>

#include "audio/dsp.h"

namespace audio {

enum class Vowel { A, E, I, O, U, Ae, Uh, Er };

// Formant frequencies and bandwidths of an adult male voice for each vowel.
struct Formants {
    double frequency[4];
    double bandwidth[4];
};
Formants formantsOf(Vowel vowel);

// One point of a phrase: at `time` seconds the voice has this pitch, vowel, loudness (0..1)
// and breathiness (0 = clean buzz, 1 = whisper). Values glide linearly between points.
struct VoiceKey {
    double time;
    double pitchHz;
    Vowel vowel;
    double loudness;
    double breath;
};

// Who is speaking: vocal-tract size, steadiness and roughness.
struct VoiceStyle {
    double formantScale = 1.0;  // 1 adult male, ~1.17 female, ~1.3 child, <1 a big zombie
    double vibratoHz = 5.5;
    double vibratoSemitones = 0.25;
    double jitter = 0.01;       // random period change per cycle (fraction)
    double shimmer = 0.05;      // random loudness change per cycle (fraction)
    double roughness = 0.0;     // alternate cycles weakened: the subharmonic of a strained voice
    double tremoloHz = 0.0;     // slow loudness wobble (a growl)
    double tremoloDepth = 0.0;
    double brightness = 1.0;    // wider upper formants and more high end when > 1
    uint64_t seed = 1;
};

Buffer synthesiseVoice(const std::vector<VoiceKey>& phrase, const VoiceStyle& style);

}  // namespace audio
