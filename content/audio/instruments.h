#pragma once
// The music's instruments. Each renders one note as a mono clip that includes its release tail;
// the sequencer places the clips in time.
#include <functional>

#include "audio/dsp.h"

namespace audio {

struct NoteRequest {
    double hz;        // pitch (drums ignore it)
    double hold;      // seconds the note is held before release
    float velocity;   // 0..1
};

using Instrument = std::function<Buffer(const NoteRequest&, Noise&)>;

namespace instruments {

// Drums.
Instrument kick(double startHz = 160.0, double endHz = 48.0, double decay = 0.22);
Instrument snare(double toneHz = 190.0, double decay = 0.13);
Instrument clap();
Instrument closedHat();
Instrument openHat();
Instrument shaker();
Instrument crash();

// Basses.
Instrument pluckBass(double brightness);   // saw with a snapping filter, brightness 0..1
Instrument pulseBass(double duty);         // chip-style square bass
Instrument subBass();                      // round sine bass, slow attack

// Leads and chords.
Instrument squareLead(double duty, double vibratoSemitones);
Instrument sawLead(double brightness);
Instrument chip(double duty, double decay); // short, bright blips for fast arpeggios
Instrument pluckSynth(double resonance);    // filter-plucked saw, for arpeggios
Instrument pad(double cutoffHz, double attack, double release);
Instrument strings(double attack, double release);
Instrument guitar(bool muted);              // plucked string (Karplus-Strong)
Instrument electricPiano();                 // two-operator FM tine piano
Instrument bell();                          // FM bell, long ring
Instrument noiseSwell(double lowHz, double highHz);  // air rising and falling over the note

}  // namespace instruments
}  // namespace audio
