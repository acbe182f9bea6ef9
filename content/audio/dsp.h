#pragma once
// Small signal-processing pieces the sound effects and the music are built from: oscillators,
// filters, envelopes and noise. Everything runs at one fixed rate and is free of hidden state, so
// the same calls give the same samples on every run.
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/hash_random.h"

namespace audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kSampleRate)); }
inline double timeOf(size_t sample) { return static_cast<double>(sample) / kSampleRate; }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double semitones(double count) { return std::exp2(count / 12.0); }  // frequency ratio

// Band-limited sawtooth / square correction (polyBLEP) for a phase in [0, 1) advancing by dt.
double polyBlep(double phase, double dt);

// A phase accumulator; each call advances by frequency / sample rate.
class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
    double sine(double hz);
    double saw(double hz);                      // band-limited, -1..1
    double pulse(double hz, double duty = 0.5); // band-limited, -1..1
    double triangle(double hz);                 // naive, its harmonics fall off fast anyway
    double phase() const { return phase_; }

private:
    void advance(double hz);
    double phase_;
    double dt_ = 0.0;
};

// Zavalishin's topology-preserving state-variable filter: stable while its cutoff moves, which
// the sweeps and filter envelopes rely on.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out process(float x, double cutoffHz, double q);
    float lowPass(float x, double cutoffHz, double q = 0.707) { return process(x, cutoffHz, q).low; }
    float highPass(float x, double cutoffHz, double q = 0.707) { return process(x, cutoffHz, q).high; }
    // Band-pass normalised to unity gain at the centre frequency.
    float bandPass(float x, double centreHz, double q);

private:
    double s1_ = 0.0, s2_ = 0.0;
    // Coefficients of the last cutoff and q: most filters hold still, and tan() is costly.
    double lastCutoff_ = -1.0, lastQ_ = -1.0;
    double k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
};

// One formant: Klatt's two-pole resonator, unity gain at 0 Hz so a cascade of them shapes a
// glottal buzz the way a vocal tract does.
class Resonator {
public:
    float process(float x, double centreHz, double bandwidthHz);

private:
    double y1_ = 0.0, y2_ = 0.0;
    double lastCentre_ = -1.0, lastBandwidth_ = -1.0;
    double a_ = 0.0, b_ = 0.0, c_ = 0.0;
};

// Single-pole smoother, for parameters that must not step (zipper noise).
class Smoother {
public:
    explicit Smoother(double timeConstantSeconds, double start = 0.0);
    double process(double target);

private:
    double coefficient_;
    double value_;
};

// White noise in -1..1 from a name-seeded generator.
class Noise {
public:
    explicit Noise(uint64_t seed) : random_(seed) {}
    float white() { return static_cast<float>(random_.uniform(-1.0, 1.0)); }
    content::HashRandom& random() { return random_; }

private:
    content::HashRandom random_;
};

// Attack / decay / sustain / release level at time t of a note held for `hold` seconds.
double adsr(double t, double attack, double decay, double sustain, double release, double hold);
// Exponential decay with a short linear attack, the shape of every struck sound.
double strike(double t, double attack, double decayTime);
// Smooth 0..1 ramp (raised cosine) over [0, 1].
double smoothStep(double x);
// Value of a piecewise-linear curve given as (time, value) points, held beyond both ends.
double curve(const std::vector<std::pair<double, double>>& points, double t);

// Largest absolute sample.
float peakOf(const Buffer& buffer);
// Scales so the peak sits at `peakDb` dBFS; a silent buffer is left alone.
void normalise(Buffer& buffer, double peakDb);
// Short raised-cosine fades at both ends, so a clip starts and stops without a click.
void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Removes DC and sub-audible rumble (second-order high-pass, run forwards).
void removeRumble(Buffer& buffer, double cutoffHz = 25.0);
// Mixes `source` into `target` starting at sample `at`, growing target as needed.
void mixInto(Buffer& target, const Buffer& source, size_t at, float gain = 1.0f);

}  // namespace audio
