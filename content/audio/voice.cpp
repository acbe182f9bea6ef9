#include "audio/voice.h"

#include <algorithm>

namespace audio {

Formants formantsOf(Vowel vowel) {
    switch (vowel) {
        case Vowel::A: return {{730, 1090, 2440, 3400}, {90, 110, 140, 200}};
        case Vowel::E: return {{530, 1840, 2480, 3500}, {70, 100, 140, 200}};
        case Vowel::I: return {{280, 2250, 2950, 3600}, {60, 100, 140, 200}};
        case Vowel::O: return {{570, 840, 2410, 3300}, {80, 90, 140, 200}};
        case Vowel::U: return {{310, 870, 2240, 3300}, {60, 90, 140, 200}};
        case Vowel::Ae: return {{660, 1720, 2410, 3400}, {90, 110, 140, 200}};
        case Vowel::Uh: return {{640, 1190, 2390, 3400}, {90, 100, 140, 200}};
        case Vowel::Er: return {{490, 1350, 1690, 3300}, {70, 100, 120, 200}};
    }
    return formantsOf(Vowel::Uh);
}

namespace {

// Glottal flow over one period (Rosenberg): a smooth opening, a quicker closing, then closed.
double glottalFlow(double phase) {
    constexpr double kOpen = 0.40, kClosed = 0.52;  // a quick closure: the pressed voice of a cry
    if (phase < kOpen) return 0.5 * (1.0 - std::cos(kPi * phase / kOpen));
    if (phase < kClosed) return std::cos(0.5 * kPi * (phase - kOpen) / (kClosed - kOpen));
    return 0.0;
}

struct PhrasePoint {
    double pitch, loudness, breath;
    Formants formants;
};

PhrasePoint pointAt(const std::vector<VoiceKey>& phrase, double t) {
    size_t i = 1;
    while (i < phrase.size() && phrase[i].time < t) ++i;
    const VoiceKey& a = phrase[std::min(i - 1, phrase.size() - 1)];
    const VoiceKey& b = phrase[std::min(i, phrase.size() - 1)];
    double span = b.time - a.time;
    double w = span <= 0.0 ? 0.0 : std::clamp((t - a.time) / span, 0.0, 1.0);
    Formants fa = formantsOf(a.vowel), fb = formantsOf(b.vowel), f{};
    for (int k = 0; k < 4; ++k) {
        f.frequency[k] = fa.frequency[k] + w * (fb.frequency[k] - fa.frequency[k]);
        f.bandwidth[k] = fa.bandwidth[k] + w * (fb.bandwidth[k] - fa.bandwidth[k]);
    }
    // Pitch glides in log frequency, as a voice does.
    double pitch = a.pitchHz * std::pow(b.pitchHz / a.pitchHz, w);
    return {pitch, a.loudness + w * (b.loudness - a.loudness), a.breath + w * (b.breath - a.breath), f};
}

}  // namespace

Buffer synthesiseVoice(const std::vector<VoiceKey>& phrase, const VoiceStyle& style) {
    if (phrase.empty()) return {};
    const double duration = phrase.back().time;
    const size_t count = samplesFor(duration);
    Buffer out(count, 0.0f);
    Noise noise(style.seed);
    content::HashRandom& random = noise.random();

    Resonator tract[4];
    Svf breathFilter, airFilter, presence;
    Smoother loudness(0.012), breathiness(0.02);
    Smoother drift(0.15);
    double phase = 0.0, previousFlow = 0.0, previousDerivative = 0.0;
    double cycleJitter = 0.0, cycleShimmer = 1.0, driftTarget = 0.0;
    long cycle = 0;

    for (size_t n = 0; n < count; ++n) {
        double t = timeOf(n);
        PhrasePoint p = pointAt(phrase, t);
        if (n % 2205 == 0) driftTarget = random.uniform(-1.0, 1.0);
        double wobble = style.vibratoSemitones * std::sin(kTwoPi * style.vibratoHz * t) + 0.3 * drift.process(driftTarget);
        double f0 = p.pitch * std::pow(2.0, wobble / 12.0) * (1.0 + cycleJitter);

        phase += f0 / kSampleRate;
        if (phase >= 1.0) {
            phase -= 1.0;
            ++cycle;
            cycleJitter = style.jitter * random.uniform(-1.0, 1.0);
            cycleShimmer = 1.0 + style.shimmer * random.uniform(-1.0, 1.0);
            if (style.roughness > 0.0 && (cycle & 1)) cycleShimmer *= 1.0 - style.roughness;
        }
        double flow = glottalFlow(phase) * cycleShimmer;
        double derivative = (flow - previousFlow) * 12.0;  // flow derivative: the lips radiate it
        previousFlow = flow;
        // Pre-emphasis: a shouting voice carries far more upper harmonics than a calm one; part of
        // the plain pulse stays in so the voice keeps its chest.
        double excitation = 0.35 * derivative + (derivative - 0.9 * previousDerivative);
        previousDerivative = derivative;

        // Breath noise, stronger while the folds are open.
        double air = breathFilter.highPass(noise.white(), 900.0) * (0.35 + 0.65 * glottalFlow(phase));
        double breath = breathiness.process(p.breath);
        double source = (1.0 - breath) * excitation + breath * 0.9 * air;

        double y = source;
        for (int k = 0; k < 4; ++k) {
            double width = p.formants.bandwidth[k] * (k >= 2 ? style.brightness : 1.0);
            y = tract[k].process(static_cast<float>(y), p.formants.frequency[k] * style.formantScale, width);
        }
        // The cascade alone leaves the upper formants too weak for a shout: lift everything above
        // the second formant, and add some air above the formants.
        y += 4.5 * style.brightness * presence.highPass(static_cast<float>(y), 1600.0, 0.6);
        y += 0.08 * style.brightness * airFilter.highPass(static_cast<float>(source), 3500.0);

        double tremolo = 1.0 - style.tremoloDepth * 0.5 * (1.0 + std::sin(kTwoPi * style.tremoloHz * t));
        out[n] = static_cast<float>(y * loudness.process(p.loudness) * tremolo);
    }
    return out;
}

}  // namespace audio
