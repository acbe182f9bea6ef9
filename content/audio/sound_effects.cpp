/*
 * Synthesises short sound effects sample by sample and lists them in a table that pairs a string
 * key with a function making the sound. The recipes below either fill a buffer directly or layer
 * the shared helpers for ringing modes, noise bursts and thumps, which add into the buffer and
 * lengthen it when needed. Recipes built on those helpers therefore cut the buffer back to its
 * final length near the end. Levels inside a recipe only balance its layers, because
 * renderSoundEffect cleans up the result and sets the final peak.
 */
#include "audio/sound_effects.h"

#include <algorithm>
#include <stdexcept>

#include "audio/cries.h"
#include "audio/reverb.h"

namespace audio {

namespace {

// One ringing mode of a struck object.
struct Partial {
    // The amplitude is relative to the gain passed to ring(), and the decay is in seconds.
    double hz, amplitude, decay;
};

// A struck object: its modes ringing down from time `at`, written into `out`.
void ring(Buffer& out, double at, const std::vector<Partial>& partials, double gain) {
    double longest = 0.0;
    // The slowest mode sets one common length, so a single resize covers the writes of all modes.
    for (const auto& p : partials) longest = std::max(longest, p.decay);
    size_t start = samplesFor(at);
    size_t length = samplesFor(longest * 7.0);
    // Only ever grows the buffer, so a caller may start from an empty one or add to a longer one
    // without losing its end. A decay of 0.25 s needs 1.75 s here, often more than the effect
    // should last, hence the trims in the callers.
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    for (const auto& p : partials) {
        double w = kTwoPi * p.hz / kSampleRate;
        for (size_t i = 0; i < length; ++i) {
            double t = timeOf(i);
            // Adds rather than assigns, so strikes may overlap. The phase counts from the strike,
            // so each mode starts at a zero crossing wherever `at` lies.
            out[start + i] += static_cast<float>(gain * p.amplitude * strike(t, 0.0004, p.decay) * std::sin(w * i));
        }
    }
}

// A burst of filtered noise: the contact of a hit.
void noiseBurst(Buffer& out, Noise& noise, double at, double lowHz, double highHz, double decay, double gain) {
    // The filters start fresh for each burst, while the noise source belongs to the caller and
    // runs on from one burst to the next.
    Svf high, low;
    size_t start = samplesFor(at);
    size_t length = samplesFor(decay * 7.0);
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    for (size_t i = 0; i < length; ++i) {
        // High-pass then low-pass in series leaves the band between lowHz and highHz.
        float x = high.highPass(noise.white(), lowHz);
        x = low.lowPass(x, highHz);
        out[start + i] += static_cast<float>(gain * strike(timeOf(i), 0.0003, decay) * x);
    }
}

// A falling sine thump (kick-like), the body of impacts.
void thump(Buffer& out, double at, double fromHz, double toHz, double sweep, double decay, double gain) {
    Oscillator osc;
    size_t start = samplesFor(at);
    size_t length = samplesFor(decay * 7.0);
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    for (size_t i = 0; i < length; ++i) {
        double t = timeOf(i);
        // The pitch closes in on toHz exponentially, with about 37% of the gap left after `sweep`
        // seconds. From 190 to 55 Hz with a sweep of 0.035, it is near 105 Hz at 35 ms.
        double hz = toHz + (fromHz - toHz) * std::exp(-t / sweep);
        out[start + i] += static_cast<float>(gain * strike(t, 0.0008, decay) * osc.sine(hz));
    }
}

void addReverb(Buffer& buffer, double size, double damping, double wet, double tailSeconds) {
    // The silence must be appended before the loop, since it gives the reverb time to ring out
    // after the dry sound ends.
    buffer.resize(buffer.size() + samplesFor(tailSeconds), 0.0f);
    Reverb reverb(size, damping);
    for (float& s : buffer) {
        float left, right;
        reverb.process(s, left, right);
        // The dry sample stays at full level, and the average of both reverb channels is added to
        // fold the stereo tail into this single channel.
        s += static_cast<float>(wet) * 0.5f * (left + right);
    }
}

Buffer click() {
    Buffer out(samplesFor(0.07), 0.0f);
    // The seed comes from a fixed name instead of a shared generator, so the order in which
    // effects are rendered does not change this noise.
    Noise noise(content::hashName("click"));
    Oscillator tick, body;
    Svf air;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        // Two short tones of different decay: the 2300 Hz one gives the tick and fades first, the
        // 720 Hz one leaves a little body behind.
        double tone = 0.6 * tick.sine(2300.0) * strike(t, 0.0004, 0.006) + 0.5 * body.sine(720.0) * strike(t, 0.0006, 0.012);
        double snap = 0.5 * air.highPass(noise.white(), 3000.0) * strike(t, 0.0002, 0.0015);
        out[i] = static_cast<float>(tone + snap);
    }
    return out;
}

// A brass chord with a sparkle on top: the "you got it" fanfare.
Buffer tada() {
    Buffer out(samplesFor(1.3), 0.0f);
    struct Hit {
        double at, hold;
        std::vector<double> midi;
    };
    // Two short Gs in octaves lead to a held C major chord; the first number is the start and the
    // second the hold, in seconds.
    const std::vector<Hit> hits{{0.0, 0.09, {67, 55}}, {0.13, 0.08, {67, 55}}, {0.26, 0.85, {72, 76, 79, 84, 60}}};
    for (const auto& hit : hits) {
        for (size_t v = 0; v < hit.midi.size(); ++v) {
            double hz = midiToHz(hit.midi[v]);
            Oscillator a(0.1 * v), b(0.37 + 0.1 * v);
            Svf filter;
            size_t start = samplesFor(hit.at);
            // The extra 0.35 s leaves room for the release after the hold. The last chord would
            // run to 0.26 + 0.85 + 0.35 = 1.46 s, so the loop also has to stop at the buffer's
            // end.
            size_t length = samplesFor(hit.hold + 0.35);
            for (size_t i = 0; i < length && start + i < out.size(); ++i) {
                double t = timeOf(i);
                double env = adsr(t, 0.015, 0.12, 0.75, 0.3, hit.hold);
                // The filter follows the envelope, so louder means brighter: 600 Hz at silence,
                // 4400 Hz at full level.
                double cutoff = 600.0 + 3800.0 * env;
                // The vibrato fades in over 0.3 s, so the two short notes stay almost straight and
                // the held chord starts to waver.
                double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
                // The second saw is 0.4% sharp, which beats about twice a second at C5 (523 Hz)
                // and thickens the voice.
                float x = static_cast<float>(0.5 * (a.saw(hz * vib) + b.saw(hz * 1.004 * vib)));
                out[start + i] += static_cast<float>(0.22 * env) * filter.lowPass(x, cutoff, 0.9);
            }
        }
    }
    const std::vector<double> sparkle{84, 88, 91, 96, 100};
    for (size_t k = 0; k < sparkle.size(); ++k) {
        double hz = midiToHz(sparkle[k]);
        ring(out, 0.30 + 0.06 * k, {{hz, 1.0, 0.25}, {hz * 2.0, 0.3, 0.1}, {hz * 3.01, 0.15, 0.05}}, 0.12);
    }
    Noise noise(content::hashName("tada"));
    noiseBurst(out, noise, 0.26, 6000.0, 14000.0, 0.18, 0.15);
    // The last sparkle starts at 0.54 s and rings for 1.75 s, so the buffer has grown past 1.3 s.
    // Trim before the reverb, which then adds its own 0.5 s for a total of 1.8 s.
    out.resize(samplesFor(1.3));
    addReverb(out, 0.6, 0.5, 0.35, 0.5);
    return out;
}

// The clink of a single small coin: high, bright, inharmonic.
std::vector<Partial> coinClink(double hz) {
    return {{hz, 1.0, 0.12}, {hz * 1.51, 0.6, 0.08}, {hz * 2.37, 0.4, 0.05}, {hz * 3.13, 0.25, 0.03}};
}

// A shower of coins poured out.
Buffer coins() {
    Buffer out(samplesFor(1.1), 0.0f);
    content::HashRandom random("coins");
    Noise noise(content::hashName("coins-contact"));
    double t = 0.0;
    for (int k = 0; k < 16; ++k) {
        // Falls from 0.9 for the first coin to 0.3 for the sixteenth, so the shower thins out.
        double gain = 0.9 - 0.04 * k;
        ring(out, t, coinClink(random.uniform(2600.0, 4300.0)), gain * 0.5);
        noiseBurst(out, noise, t, 5000.0, 12000.0, 0.006, gain * 0.25);
        // Pitch and gap are drawn in turn from the same generator, so adding or reordering a draw
        // changes all the coins after it.
        t += random.uniform(0.025, 0.075);
    }
    // A chime on top, the sound of a reward.
    ring(out, 0.0, {{1975.5, 1.0, 0.3}, {2637.0, 0.8, 0.35}, {3951.0, 0.3, 0.15}}, 0.5);
    out.resize(samplesFor(1.1));
    return out;
}

// A two-note chip jingle, brightened with a bell tone.
Buffer coin() {
    Buffer out(samplesFor(0.42), 0.0f);
    Oscillator square;
    Svf soften;
    const double first = midiToHz(83), second = midiToHz(88);  // B5 then E6
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double hz = t < 0.075 ? first : second;
        // The envelope is still 1 at the switch to the second note and decays from there, so the
        // level does not jump with the pitch.
        double env = t < 0.075 ? 1.0 : std::exp(-(t - 0.075) / 0.12);
        out[i] = static_cast<float>(0.35 * env) * soften.lowPass(static_cast<float>(square.pulse(hz, 0.5)), 6000.0);
    }
    ring(out, 0.075, {{second, 1.0, 0.14}, {second * 2.0, 0.35, 0.07}}, 0.35);
    out.resize(samplesFor(0.42));
    return out;
}

// "Uh-uh": two low buzzing notes going down.
Buffer wrong() {
    Buffer out(samplesFor(0.62), 0.0f);
    struct Note {
        double at, hold, hz;
    };
    // The first note is cut at 0.20 s, just after the second begins at 0.19 s, so the two overlap
    // briefly and must be summed.
    for (const Note& n : {Note{0.0, 0.14, 311.1}, Note{0.19, 0.32, 233.1}}) {
        Oscillator a, b;
        Svf filter;
        size_t start = samplesFor(n.at);
        for (size_t i = 0; start + i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.006, 0.05, 0.8, 0.05, n.hold);
            if (t > n.hold + 0.06) break;
            float x = static_cast<float>(0.5 * a.pulse(n.hz, 0.5) + 0.5 * b.saw(n.hz * 1.006));
            out[start + i] += static_cast<float>(0.5 * env) * filter.lowPass(x, 2200.0, 1.2);
        }
    }
    return out;
}

// A propeller plane passing: the engine's pitch falls (Doppler) as it comes near and goes.
Buffer plane() {
    const double duration = 3.0;
    Buffer out(samplesFor(duration), 0.0f);
    Noise noise(content::hashName("plane"));
    Oscillator engine, blade;
    Svf tone, wind, windLow;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        // A bell curve that is 1 at 1.4 s, the moment of passing, and about 0.03 at the start. It
        // drives loudness and brightness together.
        double closeness = std::exp(-std::pow((t - 1.4) / 0.75, 2.0));
        // The factor runs from about 1.12 through 1 at the passing to about 0.88, taking the 92 Hz
        // engine from 103 down to 81 Hz. Keep its 1.4 equal to the one in closeness.
        double doppler = 1.0 + 0.12 * std::tanh((1.4 - t) / 0.5);
        double hz = 92.0 * doppler;
        // Swings between 0 and 1 at half the engine pitch, so the buzz below pulses between 60%
        // and 100%.
        double prop = 0.5 + 0.5 * blade.sine(hz * 0.5);
        float buzz = static_cast<float>(engine.pulse(hz, 0.22) * (0.6 + 0.4 * prop));
        float body = tone.lowPass(buzz, 500.0 + 2200.0 * closeness, 1.1);
        float air = windLow.lowPass(wind.highPass(noise.white(), 500.0), 2500.0 + 2000.0 * closeness);
        double level = 0.08 + 0.92 * closeness;
        out[i] = static_cast<float>(level * (0.7 * body + 0.35 * air));
    }
    return out;
}

// A record scratched forth and back: noise and a tone whose pitch follows the hand's speed.
Buffer scratch() {
    const double duration = 0.42;
    Buffer out(samplesFor(duration), 0.0f);
    Noise noise(content::hashName("scratch"));
    Oscillator groove;
    Svf band, body;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        // Hand speed: a quick push forward, then a longer pull back.
        double speed = t < 0.15 ? std::sin(kPi * t / 0.15) : -0.8 * std::sin(kPi * (t - 0.15) / 0.27);
        // Only the size of the speed shapes the sound; the pull back differs by its lower peak,
        // 396 Hz against 480 Hz for the tone.
        double a = std::fabs(speed);
        float hiss = band.bandPass(noise.white(), 400.0 + 3200.0 * a, 2.5);
        float tone = body.lowPass(static_cast<float>(groove.saw(60.0 + 420.0 * a)), 300.0 + 2500.0 * a);
        out[i] = static_cast<float>(std::pow(a, 0.7) * (0.7 * hiss + 0.5 * tone));
    }
    return out;
}

// A weapon cutting the air: band of noise sweeping up and back down.
Buffer sweep() {
    const double duration = 0.34;
    Buffer out(samplesFor(duration), 0.0f);
    Noise noise(content::hashName("sweep"));
    Svf band, air;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        // The last point sits at the clip's duration, so change both together.
        double centre = curve({{0.0, 350.0}, {0.12, 1900.0}, {0.34, 450.0}}, t);
        // The clamp keeps the sine from going negative past the end, where a fractional power
        // would give NaN.
        double env = std::pow(std::sin(kPi * std::min(1.0, t / duration)), 1.6);
        float x = noise.white();
        out[i] = static_cast<float>(env * (band.bandPass(x, centre, 1.8) + 0.25 * air.bandPass(x, centre * 2.3, 2.0)));
    }
    return out;
}

// The light sabre: a beating electric hum that bends with the swing, with a little crackle.
Buffer sabreLaser() {
    const double duration = 0.62;
    Buffer out(samplesFor(duration), 0.0f);
    Noise noise(content::hashName("sabreLaser"));
    Oscillator a, b, c;
    Svf filter, crackle;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double bend = curve({{0.0, 0.92}, {0.2, 1.28}, {0.62, 0.88}}, t);
        double hz = 96.0 * bend;
        float hum = static_cast<float>(0.45 * a.saw(hz) + 0.45 * b.saw(hz * 1.015) + 0.4 * c.sine(hz * 2.0));
        double cutoff = curve({{0.0, 500.0}, {0.2, 3800.0}, {0.62, 700.0}}, t);
        // Rises over 0.06 s and falls from 0.35 to 0.62 s. The arguments leave 0..1 in between, so
        // this relies on smoothStep staying flat outside that range.
        double env = smoothStep(t / 0.06) * (1.0 - smoothStep((t - 0.35) / 0.27));
        float sparks = crackle.highPass(noise.white(), 3000.0) * (noise.random().chance(0.02) ? 1.0f : 0.08f);
        // The crackle grows with the bend, from a factor of 0.12 at the start to 0.48 at the peak.
        // The bend must stay above 0.8 for the factor to remain positive.
        out[i] = static_cast<float>(env * (filter.lowPass(hum, cutoff, 2.0) + 0.25 * sparks * (bend - 0.8)));
    }
    return out;
}

// A punchy cartoon hit: low thump, a mid smack and a crack.
Buffer bam() {
    Buffer out;
    Noise noise(content::hashName("bam"));
    thump(out, 0.0, 190.0, 55.0, 0.035, 0.09, 1.0);
    noiseBurst(out, noise, 0.0, 600.0, 1800.0, 0.05, 0.9);
    noiseBurst(out, noise, 0.0, 2500.0, 12000.0, 0.012, 0.6);
    out.resize(samplesFor(0.45), 0.0f);
    // Saturating after the mix squashes thump, smack and crack as one sound and keeps samples
    // within -1..1.
    for (float& s : out) s = std::tanh(1.8f * s);
    return out;
}

// Something landing on the ground: soft and low.
Buffer sol() {
    Buffer out;
    Noise noise(content::hashName("sol"));
    thump(out, 0.0, 110.0, 48.0, 0.03, 0.07, 1.0);
    noiseBurst(out, noise, 0.0, 60.0, 450.0, 0.04, 0.8);
    // Starts 4 ms after the thump, a faint touch of grit at the landing.
    noiseBurst(out, noise, 0.004, 1500.0, 4000.0, 0.02, 0.15);
    out.resize(samplesFor(0.36), 0.0f);
    return out;
}

// The hoop's steel rim struck: inharmonic ringing modes with a slow beat between close pairs.
Buffer metal() {
    Buffer out;
    Noise noise(content::hashName("metal"));
    // The pair at 412 and 414.5 Hz beats 2.5 times a second.
    ring(out, 0.0,
         {{412.0, 0.9, 0.35}, {414.5, 0.6, 0.3}, {1127.0, 0.8, 0.25}, {1983.0, 0.55, 0.18}, {2715.0, 0.4, 0.13},
          {3871.0, 0.25, 0.09}, {5302.0, 0.15, 0.06}},
         0.5);
    noiseBurst(out, noise, 0.0, 2000.0, 9000.0, 0.006, 0.6);
    out.resize(samplesFor(1.1), 0.0f);
    return out;
}

// A chain net shaken: a cluster of tiny link clinks over a rustle.
Buffer chaine() {
    Buffer out;
    content::HashRandom random("chaine");
    Noise noise(content::hashName("chaine-rustle"));
    double t = 0.0;
    for (int k = 0; k < 28; ++k) {
        double hz = random.uniform(2800.0, 6200.0);
        // Later links are quieter, down to about 37% after 0.25 s, with a random factor so that
        // they do not sound even.
        double gain = 0.5 * std::exp(-t / 0.25) * random.uniform(0.5, 1.0);
        ring(out, t, {{hz, 1.0, 0.035}, {hz * 1.71, 0.5, 0.02}, {hz * 2.6, 0.25, 0.012}}, gain);
        t += random.uniform(0.004, 0.03);
    }
    noiseBurst(out, noise, 0.0, 3500.0, 9000.0, 0.09, 0.25);
    // The random gaps make the length vary, so this may cut the last clinks or pad with silence.
    out.resize(samplesFor(0.7), 0.0f);
    return out;
}

// The fast-zombie siren: a wailing tone rising and falling three times.
Buffer rapide() {
    const double duration = 3.0;
    Buffer out(samplesFor(duration), 0.0f);
    Oscillator tone, shine;
    Svf filter;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        phase += 1.0 / kSampleRate;  // one wail per second
        // Starts at the bottom of the wail and peaks half a second into each cycle, moving the
        // pitch between 620 and 1140 Hz.
        double wail = 0.5 - 0.5 * std::cos(kTwoPi * phase);
        double hz = 620.0 + 520.0 * wail;
        float x = static_cast<float>(0.6 * tone.pulse(hz, 0.5) + 0.5 * shine.sine(hz * 2.0));
        double env = smoothStep(t / 0.08) * (1.0 - smoothStep((t - 2.75) / 0.25));
        out[i] = static_cast<float>(env) * filter.lowPass(x, 2600.0, 0.8);
    }
    return out;
}

// A steady 1 kHz beep with a faint octave above, its edges ramped over 5 and 20 ms to avoid
// clicks.
Buffer bip() {
    const double duration = 0.16;
    Buffer out(samplesFor(duration), 0.0f);
    Oscillator a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double env = smoothStep(t / 0.005) * (1.0 - smoothStep((t - 0.14) / 0.02));
        out[i] = static_cast<float>(env * (0.8 * a.sine(1000.0) + 0.15 * b.sine(2000.0)));
    }
    return out;
}

// Wraps a cry as a maker without arguments. The key is captured by copy because the function is
// stored and called long after the argument may be gone.
std::function<Buffer()> cry(const std::string& key) {
    return [key] { return makeCry(key); };
}

}  // namespace

// The table is built on the first call and kept for the life of the program, so the reference
// stays valid. Entries without a level take the default of SoundEffect, and the cries follow the
// effects listed by hand.
const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> effects = [] {
        std::vector<SoundEffect> list{
            {"click", click},   {"tada", tada},       {"coins", coins},   {"wrong", wrong},   {"plane", plane},
            {"coin", coin},     {"scratch", scratch}, {"sweep", sweep},   {"sabreLaser", sabreLaser},
            {"bam", bam},       {"sol", sol},         {"metal", metal},   {"chaine", chaine}, {"rapide", rapide, -6.0},
            {"bip", bip, -5.0},
        };
        for (const auto& key : cryKeys()) list.push_back({key, cry(key)});
        return list;
    }();
    return effects;
}

// Synthesises the clip anew on each call. Normalising comes last because the rumble filter and the
// edge fades can both change the peak; an empty clip throws before any of them runs.
Buffer renderSoundEffect(const SoundEffect& effect) {
    Buffer clip = effect.make();
    if (clip.empty()) throw std::logic_error("sound " + effect.key + " came out empty");
    removeRumble(clip, 30.0);
    fadeEdges(clip, 0.0005, 0.01);
    normalise(clip, effect.peakDb);
    return clip;
}

}  // namespace audio
