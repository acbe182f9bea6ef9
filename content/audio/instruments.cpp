/*
 * Builds the drum, bass, lead, chord and effect voices as closures that render one note into a
 * fresh buffer. The outer functions fix the tone settings, which the closures capture by value,
 * and each call then reads pitch, velocity and hold from the note. Oscillators and filters are
 * created inside the call, so no phase or filter memory passes between notes. The noise generator
 * is the exception: it is passed in by reference and advances with use, so the order in which
 * noisy notes are rendered affects their samples. Most voices multiply a tone by an envelope and a
 * velocity, sample by sample.
 */
#include "audio/instruments.h"

#include <algorithm>
#include <array>

namespace audio::instruments {

namespace {

// Metallic cluster of six square tones (the classic drum-machine cymbal), before filtering.
double metallic(std::array<Oscillator, 6>& oscs) {
    static constexpr double kRatios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0.0;
    // The frequencies run from about 349 to 1360 Hz and are not whole multiples of one another, so
    // the sum has no clear pitch. Dividing by six keeps it within the range of a single square.
    for (size_t i = 0; i < oscs.size(); ++i) sum += oscs[i].pulse(kRatios[i] * 1.7, 0.5);
    return sum / 6.0;
}

// Shared by both hats and the crash. `decay` is a 1/e time and `length` cuts the buffer, so length
// should span several decays: the closed hat's 0.2 s at decay 0.03 ends near 0.1% of the peak.
Buffer cymbal(Noise& noise, double decay, double length, double highPassHz, float velocity) {
    Buffer out(samplesFor(length), 0.0f);
    std::array<Oscillator, 6> oscs;
    Svf high, band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        float x = static_cast<float>(0.6 * metallic(oscs) + 0.5 * noise.white());
        float y = high.highPass(x, highPassHz, 0.9);
        // Blends the high-passed signal with a peak around 10 kHz, so the upper band stands out
        // without losing the rest.
        y = 0.6f * y + 0.6f * band.bandPass(y, 10000.0, 1.2);
        out[i] = static_cast<float>(velocity * strike(t, 0.0006, decay)) * y;
    }
    return out;
}

}  // namespace

// The buffer lasts six decay times, where the body is down to about 0.25%. Note hold and pitch are
// ignored.
Instrument kick(double startHz, double endHz, double decay) {
    return [=](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(decay * 6.0), 0.0f);
        Oscillator body;
        Svf clickFilter;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            // The drop has a 28 ms time constant. From 150 Hz to 50 Hz, the pitch at 28 ms is 50 +
            // 100 × 0.37, or about 87 Hz. The oscillator accumulates phase, so the sweep causes no
            // jumps.
            double hz = endHz + (startHz - endHz) * std::exp(-t / 0.028);
            double v = body.sine(hz) * strike(t, 0.001, decay);
            v += 0.25 * clickFilter.highPass(noise.white(), 3500.0) * strike(t, 0.0005, 0.003);
            // Velocity scales after the tanh, so a soft hit is quieter but saturated just as much
            // as a loud one.
            out[i] = static_cast<float>(note.velocity * std::tanh(1.6 * v));
        }
        return out;
    };
}

// `decay` shapes the noise rattle and the buffer length, while the two tones have fixed decays of
// 50 and 35 ms. The lower tone starts 30% sharp and settles within a few tens of milliseconds.
Instrument snare(double toneHz, double decay) {
    return [=](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(decay * 5.0), 0.0f);
        Oscillator a, b;
        Svf high, low;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double tone = 0.55 * a.sine(toneHz * (1.0 + 0.3 * std::exp(-t / 0.01))) * strike(t, 0.001, 0.05) +
                          0.25 * b.sine(toneHz * 1.74) * strike(t, 0.001, 0.035);
            // High-pass then low-pass leaves the noise between roughly 1.8 and 9 kHz, clear of the
            // drum's tones.
            float rattle = low.lowPass(high.highPass(noise.white(), 1800.0), 9000.0);
            out[i] = static_cast<float>(note.velocity * (tone + 0.75 * rattle * strike(t, 0.001, decay)));
        }
        return out;
    };
}

Instrument clap() {
    return [](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(0.4), 0.0f);
        Svf band;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            // Several hands a few milliseconds apart, then the room.
            double env = 0.0;
            // Takes the maximum, not the sum, so overlapping hits do not pile up. At 12 ms the
            // first hit is down to 0.10 and the second is at 0.90, so the envelope is 0.90.
            for (double at : {0.0, 0.011, 0.022}) env = std::max(env, strike(t - at, 0.0005, 0.005));
            env = std::max(env, 0.7 * strike(t - 0.03, 0.002, 0.09));
            out[i] = static_cast<float>(3.0 * note.velocity * env) * band.bandPass(noise.white(), 1150.0, 1.3);
        }
        return out;
    };
}

Instrument closedHat() {
    return [](const NoteRequest& note, Noise& noise) { return cymbal(noise, 0.03, 0.2, 7000.0, note.velocity); };
}

Instrument openHat() {
    return [](const NoteRequest& note, Noise& noise) {
        // The hold sets the ring, but only between 0.06 and 0.22 s. A one-second note still decays
        // at 0.22 and lasts 1.1 s.
        double decay = std::min(0.22, std::max(0.06, note.hold));
        return cymbal(noise, decay, decay * 5.0, 6500.0, note.velocity);
    };
}

Instrument shaker() {
    return [](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(0.15), 0.0f);
        Svf band;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            // A 12 ms rise, far slower than the other drums' attacks, gives a soft swish instead
            // of a hit.
            double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.03);
            out[i] = static_cast<float>(note.velocity * env) * band.bandPass(noise.white(), 7500.0, 1.0);
        }
        return out;
    };
}

// The length is fixed at four seconds, whatever the note's hold.
Instrument crash() {
    return [](const NoteRequest& note, Noise& noise) { return cymbal(noise, 0.9, 4.0, 4000.0, note.velocity); };
}

// The buffer outlasts the hold by 0.08 s and the release takes 0.05 s, so the envelope reaches
// zero before the end. Lengthening the release means lengthening the tail too.
Instrument pluckBass(double brightness) {
    return [=](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.08), 0.0f);
        Oscillator saw, sine;
        Svf filter;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.003, 0.25, 0.7, 0.05, note.hold);
            // The cutoff follows the pitch, so low and high notes keep a similar tone once the
            // pluck has faded. At 55 Hz with brightness 1 it starts at 2960 Hz and settles to 360
            // Hz.
            double cutoff = note.hz * 2.0 + brightness * 2600.0 * std::exp(-t / 0.07) + 250.0;
            float x = static_cast<float>(0.7 * saw.saw(note.hz) + 0.6 * sine.sine(note.hz));
            out[i] = static_cast<float>(note.velocity * env) * filter.lowPass(x, cutoff, 1.3);
        }
        return out;
    };
}

// The filter is fixed, so its coefficients are computed once per note. The added sine keeps the
// fundamental strong when a narrow duty thins the square.
Instrument pulseBass(double duty) {
    return [=](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.05), 0.0f);
        Oscillator square, sine;
        Svf filter;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.002, 0.1, 0.8, 0.03, note.hold);
            float x = static_cast<float>(0.6 * square.pulse(note.hz, duty) + 0.5 * sine.sine(note.hz));
            out[i] = static_cast<float>(note.velocity * env) * filter.lowPass(x, 1800.0, 0.8);
        }
        return out;
    };
}

Instrument subBass() {
    return [](const NoteRequest& note, Noise&) {
        // The 0.6 s tail equals the release passed to adsr below; change them together, or the
        // note is cut off or padded with silence.
        Buffer out(samplesFor(note.hold + 0.6), 0.0f);
        Oscillator sine, tri;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.08, 0.4, 0.85, 0.6, note.hold);
            out[i] = static_cast<float>(note.velocity * env * (0.9 * sine.sine(note.hz) + 0.15 * tri.triangle(note.hz * 2.0)));
        }
        return out;
    };
}

Instrument squareLead(double duty, double vibratoSemitones) {
    return [=](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.12), 0.0f);
        Oscillator square, octave;
        Svf filter;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.004, 0.12, 0.7, 0.1, note.hold);
            // Vibrato waits 0.15 s and reaches full depth at 0.40 s. smoothStep clamps its
            // argument, so the pitch is steady before that and short notes get none.
            double depth = vibratoSemitones * smoothStep((t - 0.15) / 0.25);
            double hz = note.hz * semitones(depth * std::sin(kTwoPi * 5.6 * t));
            float x = static_cast<float>(0.7 * square.pulse(hz, duty) + 0.2 * octave.pulse(hz * 0.5, 0.5));
            // The cutoff rides on the envelope, from 3000 Hz up to 5500 Hz at the attack's peak,
            // so the tone dulls as the note falls.
            out[i] = static_cast<float>(note.velocity * env) * filter.lowPass(x, 3000.0 + 2500.0 * env, 0.8);
        }
        return out;
    };
}

Instrument sawLead(double brightness) {
    return [=](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.15), 0.0f);
        // Different start phases keep the saws' jumps from lining up at the start of the note.
        Oscillator a(0.0), b(0.31), sub(0.6);
        Svf filter;
        // One saw is raised and the other lowered by 7 cents. At 440 Hz they lie about 3.6 Hz
        // apart, which is heard as slow beating around the true pitch.
        const double detune = semitones(0.07);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.01, 0.2, 0.75, 0.12, note.hold);
            double depth = 0.18 * smoothStep((t - 0.2) / 0.3);
            double hz = note.hz * semitones(depth * std::sin(kTwoPi * 5.2 * t));
            float x = static_cast<float>(0.45 * a.saw(hz * detune) + 0.45 * b.saw(hz / detune) + 0.3 * sub.pulse(hz * 0.5, 0.5));
            double cutoff = 900.0 + brightness * (2200.0 + 2600.0 * std::exp(-t / 0.18));
            out[i] = static_cast<float>(note.velocity * env) * filter.lowPass(x, cutoff, 1.1);
        }
        return out;
    };
}

Instrument chip(double duty, double decay) {
    return [=](const NoteRequest& note, Noise&) {
        // Stops at four decay times even if the note is held longer. With decay 0.1 and a hold of
        // 1 s the buffer is 0.41 s long and ends below 2% of the peak.
        Buffer out(samplesFor(std::min(note.hold, decay * 4.0) + 0.01), 0.0f);
        Oscillator square;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            // The second factor is 1 up to the hold and falls to 0 over the next 10 ms, which is
            // what the extra 0.01 s of buffer is for.
            double env = strike(t, 0.002, decay) * (1.0 - smoothStep((t - note.hold) / 0.01));
            out[i] = static_cast<float>(note.velocity * env * square.pulse(note.hz, duty));
        }
        return out;
    };
}

Instrument pluckSynth(double resonance) {
    return [=](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.2), 0.0f);
        Oscillator saw, square(0.25);
        Svf filter;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, 0.002, 0.18, 0.25, 0.15, note.hold);
            // The pluck is mostly this sweep, from 5550 Hz to about 2260 Hz after 60 ms and on
            // towards 350 Hz. It ignores pitch, so high notes lose more of their level than low
            // ones.
            double cutoff = 350.0 + 5200.0 * std::exp(-t / 0.06);
            float x = static_cast<float>(0.6 * saw.saw(note.hz) + 0.3 * square.pulse(note.hz * 1.003, 0.3));
            // Maps resonance 0 to a q of 0.8 and 1 to 4.8.
            out[i] = static_cast<float>(note.velocity * env) * filter.lowPass(x, cutoff, 0.8 + 4.0 * resonance);
        }
        return out;
    };
}

Instrument pad(double cutoffHz, double attack, double release) {
    return [=](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(note.hold + release), 0.0f);
        static constexpr double kCents[4] = {-11.0, -4.0, 5.0, 12.0};
        // Random start phases keep the four saws from peaking together at the start. Braced
        // initialisers are evaluated left to right, so a given generator state yields the same
        // phases in the same order.
        std::array<Oscillator, 4> voices{Oscillator(noise.random().uniform()), Oscillator(noise.random().uniform()),
                                         Oscillator(noise.random().uniform()), Oscillator(noise.random().uniform())};
        double pitches[4];
        // The table is in cents, hence the division by 100 before semitones().
        for (size_t v = 0; v < voices.size(); ++v) pitches[v] = note.hz * semitones(kCents[v] / 100.0);
        Svf filter;
        double cutoff = cutoffHz;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, attack, 0.6, 0.85, release, note.hold);
            double sum = 0.0;
            for (size_t v = 0; v < voices.size(); ++v) sum += voices[v].saw(pitches[v]);
            // The slow filter sweep moves at control rate; per-sample updates would gain nothing.
            if (i % 64 == 0) cutoff = cutoffHz * (1.0 + 0.25 * std::sin(kTwoPi * 0.23 * t));
            out[i] = static_cast<float>(note.velocity * env * 0.3) * filter.lowPass(static_cast<float>(sum), cutoff, 0.9);
        }
        return out;
    };
}

Instrument strings(double attack, double release) {
    return [=](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(note.hold + release), 0.0f);
        static constexpr double kCents[5] = {-14.0, -6.0, 0.0, 7.0, 15.0};
        std::array<Oscillator, 5> voices;
        // Each voice draws its phase here, before any sample is rendered; adding a voice would
        // shift every later draw from this generator.
        for (auto& v : voices) v = Oscillator(noise.random().uniform());
        double pitches[5];
        for (size_t v = 0; v < voices.size(); ++v) pitches[v] = note.hz * semitones(kCents[v] / 100.0);
        Oscillator vibratoLfo;
        Svf low, high;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double env = adsr(t, attack, 0.2, 0.9, release, note.hold);
            // One vibrato is shared by all five voices, so they move together and their detuning
            // ratios stay constant.
            double vibrato = 1.0 + 0.0058 * vibratoLfo.sine(5.0);  // about a tenth of a semitone
            double sum = 0.0;
            for (size_t v = 0; v < voices.size(); ++v) sum += voices[v].saw(pitches[v] * vibrato);
            float y = low.lowPass(static_cast<float>(sum * 0.25), 3800.0, 0.7);
            // The high-pass removes the low end below about 250 Hz, so the fundamentals of low
            // notes are thinned.
            out[i] = static_cast<float>(note.velocity * env) * high.highPass(y, 250.0);
        }
        return out;
    };
}

// Plucked string made from a delay line one period long: a burst of filtered noise circulates,
// losing a little treble and level on each pass, and its length sets the pitch.
Instrument guitar(bool muted) {
    return [=](const NoteRequest& note, Noise& noise) {
        const double ring = muted ? std::min(note.hold, 0.09) + 0.05 : note.hold + 0.3;
        Buffer out(samplesFor(ring), 0.0f);
        // The period is a whole number of samples: 110 Hz gives 400.9, rounded to 401. note.hz
        // must be above zero, and the minimum of 2 keeps the loop valid at extreme pitches.
        size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kSampleRate / note.hz)));
        std::vector<float> line(period);
        Svf pickFilter;
        for (float& s : line) s = pickFilter.lowPass(noise.white(), muted ? 2500.0 : 5000.0);
        // The loss applies once per pass, so higher notes die sooner. At 110 Hz a muted string
        // keeps about 45% after 0.1 s from this factor alone, an open one about 64% after a whole
        // second.
        const float loss = muted ? 0.93f : 0.996f;
        size_t at = 0;
        float previous = 0.0f;
        Svf body;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            float current = line[at];
            // The old sample is read before its slot is overwritten. Averaging it with its
            // predecessor is a gentle low-pass, so high harmonics fade first.
            line[at] = loss * 0.5f * (current + previous);
            previous = current;
            at = (at + 1) % period;
            double env = muted ? 1.0 : adsr(t, 0.001, 0.05, 1.0, 0.3, note.hold);
            out[i] = static_cast<float>(note.velocity * env) * body.lowPass(current, muted ? 2200.0 : 4500.0, 0.9);
        }
        // A muted note has no envelope of its own, so the 20 ms fade is what brings it to zero at
        // the end of the buffer.
        fadeEdges(out, 0.0005, 0.02);
        return out;
    };
}

Instrument electricPiano() {
    return [](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 0.35), 0.0f);
        Oscillator carrier, modulator, tine;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            // The index is the modulation depth in radians. It falls from 1.85 towards 0.25, so
            // the note starts bright and mellows. Carrier and modulator share one frequency, which
            // keeps the overtones harmonic.
            double index = 0.25 + 1.6 * std::exp(-t / 0.35);
            double mod = index * modulator.sine(note.hz);
            // Phase modulation: offset the carrier's phase by the modulator.
            double c = std::sin(kTwoPi * carrier.phase() + mod);
            // Called only to advance the phase; its return value is dropped. It must follow the
            // phase() read above, or the carrier would run one sample ahead.
            carrier.sine(note.hz);
            double bar = 0.12 * tine.sine(note.hz * 7.0) * std::exp(-t / 0.03);
            // The strike decays on its own, and after the hold a second, faster decay of 80 ms
            // acts as the damper.
            double env = strike(t, 0.002, 1.4) * (t < note.hold ? 1.0 : std::exp(-(t - note.hold) / 0.08));
            out[i] = static_cast<float>(note.velocity * env * (0.7 * c + bar));
        }
        return out;
    };
}

Instrument bell() {
    return [](const NoteRequest& note, Noise&) {
        Buffer out(samplesFor(note.hold + 3.5), 0.0f);
        Oscillator carrier, modulator, partial;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            double index = 0.3 + 2.2 * std::exp(-t / 0.6);
            // A modulator at 3.5 times the note puts partials at 2.5 and 4.5 times it, which are
            // not harmonics and give the metallic colour.
            double mod = index * modulator.sine(note.hz * 3.5);
            double c = std::sin(kTwoPi * carrier.phase() + mod);
            carrier.sine(note.hz);
            double glass = 0.25 * partial.sine(note.hz * 2.76) * std::exp(-t / 0.5);
            // The hold does not damp the bell; it only makes the buffer longer.
            out[i] = static_cast<float>(note.velocity * strike(t, 0.003, 1.5) * (0.6 * c + glass));
        }
        return out;
    };
}

Instrument noiseSwell(double lowHz, double highHz) {
    return [=](const NoteRequest& note, Noise& noise) {
        Buffer out(samplesFor(note.hold), 0.0f);
        Svf filter;
        for (size_t i = 0; i < out.size(); ++i) {
            // Position within the note, from 0 to 1. A hold of zero gives an empty buffer, so the
            // division is never reached.
            double x = timeOf(i) / note.hold;
            double shape = std::sin(kPi * x);
            // Loudness and cutoff share the squared sine, so both peak halfway. A quarter of the
            // way in the square is 0.5: from 300 to 4300 Hz the cutoff is then 2300 Hz.
            double cutoff = lowHz + (highHz - lowHz) * shape * shape;
            out[i] = static_cast<float>(note.velocity * shape * shape) * filter.lowPass(noise.white(), cutoff, 1.2);
        }
        return out;
    };
}

}  // namespace audio::instruments
