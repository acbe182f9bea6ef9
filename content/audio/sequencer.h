#pragma once
// A small pattern sequencer for the music loops: parts of notes written as note tables, drum
// grids and chord progressions, rendered into a stereo loop whose end flows into its start
// (every tail, echo and reverb wraps around the loop point).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "audio/dsp.h"
#include "audio/instruments.h"

namespace audio {

struct Tempo {
    double bpm;
    int bars;
    double swing = 0.0;  // delay of every off-beat sixteenth, as a fraction of a sixteenth
};

struct Hit {
    double beat;   // from the loop start
    double beats;  // held length
    double midi;
    float velocity;
};

struct Part {
    std::string name;
    Instrument instrument;
    double gain = 1.0;
    double pan = 0.0;          // -1 left .. +1 right
    double reverbSend = 0.0;
    double delaySend = 0.0;
    double duck = 0.0;         // how far the part dips under each beat (the disco pump)
    std::vector<Hit> hits;
};

// A chord: root and the pitch classes above it (semitones).
struct Chord {
    int root;                  // 0 = C .. 11 = B
    std::vector<int> intervals;
};

// Parses "C", "Am", "F#m7", "Bbmaj7", "E7sus4", "Dm9", "G7", "Asus2", "Cadd9", "Bdim".
// Throws std::invalid_argument on anything else.
Chord parseChord(std::string_view symbol);
// Parses "c5", "f#4", "bb3" into a MIDI number (c4 = 60). Throws std::invalid_argument.
int parseNote(std::string_view name);

// The chords of one bar: one symbol, or two separated by a space (half a bar each).
using Progression = std::vector<std::string>;

struct Mix {
    double reverbSize = 0.6;
    double reverbDamping = 0.5;
    double reverbLevel = 1.0;
    double delayBeats = 0.75;  // ping-pong echo time
    double delayFeedback = 0.35;
    double masterLowPassHz = 0.0;  // 0 = open
    double drive = 1.4;            // soft saturation of the master bus
};

class Arrangement {
public:
    explicit Arrangement(Tempo tempo);

    Part& addPart(std::string name, Instrument instrument, double gain, double pan = 0.0, double reverbSend = 0.0,
                  double delaySend = 0.0);

    // Notes as "e5:4 g5:2 r:2 | d5:8 ..." from `bar` on (0-based): pitch and length in sixteenths,
    // "r" a rest; "|" marks a bar line and must fall on one.
    void melody(Part& part, int bar, std::string_view notes, float velocity = 0.9f) const;
    // A drum grid, one character per sixteenth, repeated over bars [from, to): 'x' full, 'o' soft,
    // '1'..'9' tenths of full, '.' nothing. A grid longer than a bar spans several bars.
    void drums(Part& part, int from, int to, std::string_view grid, double hold = 0.1) const;
    // A bass line over the progression: per sixteenth 'R' root, 'O' octave, '3' third, '5' fifth,
    // '7' seventh (octave when the chord has none), '-' holds the previous note, '.' silence.
    void bass(Part& part, const Progression& chords, int from, int to, std::string_view grid, int lowestMidi) const;
    // Chords voiced around `centreMidi`, struck per sixteenth where the grid has 'x' or 'o' and
    // held over following '-'.
    void chords(Part& part, const Progression& chords, int from, int to, std::string_view grid, int centreMidi,
                double strum = 0.0) const;
    // An arpeggio: per sixteenth a digit picks a chord tone counted up from the voicing's lowest
    // note (past the chord's size it continues an octave up), '.' silence, '-' holds.
    void arpeggio(Part& part, const Progression& chords, int from, int to, std::string_view grid, int lowestMidi,
                  double gate = 0.8) const;

    // Renders the loop: interleaved stereo, exactly bars long, peak at `peakDb` dBFS.
    std::vector<float> render(const Mix& mix, double peakDb, uint64_t seed) const;

    size_t loopSamples() const;
    double secondsPerBeat() const { return 60.0 / tempo_.bpm; }

private:
    const Chord& chordAt(const std::vector<std::vector<Chord>>& bars, double beat) const;
    std::vector<std::vector<Chord>> parseProgression(const Progression& chords) const;
    size_t sampleOfBeat(double beat) const;
    Buffer renderPart(const Part& part, uint64_t seed) const;

    Tempo tempo_;
    std::deque<Part> parts_;  // a deque: addPart hands out references that must stay valid
};

}  // namespace audio
