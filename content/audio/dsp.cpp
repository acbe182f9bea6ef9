/*
 * Implements the sample-by-sample oscillators and filters, the envelope functions of time, and the
 * whole-buffer operations that finish a clip. Oscillators and filters carry their state from call
 * to call, so each sound needs its own instance and exactly one call per sample. The envelopes
 * keep no state and can be evaluated at any time.
 */
#include "audio/dsp.h"

#include <algorithm>

namespace audio {

// The correction covers one step either side of the wrap. It falls from 0 to -1 just after it and
// climbs from 0 to 1 just before, so subtracting it from a saw makes the jump pass through zero.
// With dt 0.01 and phase 0.005, x is 0.5 and the result -0.25, which lifts the naive saw from
// -0.99 to -0.74.
double polyBlep(double phase, double dt) {
    if (dt <= 0.0) return 0.0;
    if (phase < dt) {
        double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

void Oscillator::advance(double hz) {
    // A step below 0.5 keeps the two correction windows of polyBlep from overlapping. A negative
    // frequency becomes a step of 0, which freezes the phase.
    dt_ = std::clamp(hz / kSampleRate, 0.0, 0.49);
    phase_ += dt_;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
}

double Oscillator::sine(double hz) {
    double v = std::sin(kTwoPi * phase_);
    advance(hz);
    return v;
}

double Oscillator::saw(double hz) {
    // The step is set before advance() does so because polyBlep needs the width for this sample's
    // frequency, not the previous one's.
    dt_ = std::clamp(hz / kSampleRate, 0.0, 0.49);
    double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt_);
    advance(hz);
    return v;
}

double Oscillator::pulse(double hz, double duty) {
    dt_ = std::clamp(hz / kSampleRate, 0.0, 0.49);
    duty = std::clamp(duty, 0.05, 0.95);
    double v = phase_ < duty ? 1.0 : -1.0;
    v += polyBlep(phase_, dt_);
    // Moves the falling edge at `duty` to phase 0, so the same correction serves it with the
    // opposite sign.
    double shifted = phase_ - duty;
    if (shifted < 0.0) shifted += 1.0;
    v -= polyBlep(shifted, dt_);
    advance(hz);
    return v - (2.0 * duty - 1.0);  // without its DC offset, which would thump at every note edge
}

double Oscillator::triangle(double hz) {
    double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
    advance(hz);
    return v;
}

Svf::Out Svf::process(float x, double cutoffHz, double q) {
    // Compares the raw arguments, before clamping, so a steady caller skips the tan(). The clamp
    // to 0.45 of the sample rate keeps tan() away from its pole at half the rate.
    if (cutoffHz != lastCutoff_ || q != lastQ_) {
        lastCutoff_ = cutoffHz;
        lastQ_ = q;
        double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
        double g = std::tan(kPi * fc / kSampleRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double v3 = x - s2_;
    double v1 = a1_ * s1_ + a2_ * v3;
    double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    // The integrator states must be updated after v1 and v2, which are both computed from the old
    // states.
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    double high = x - k_ * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

float Svf::bandPass(float x, double centreHz, double q) {
    // The raw band output has a gain of q at the centre, so multiplying by 1/q brings it to one.
    double k = 1.0 / std::max(q, 0.05);
    return static_cast<float>(k * process(x, centreHz, q).band);
}

float Resonator::process(float x, double centreHz, double bandwidthHz) {
    if (centreHz != lastCentre_ || bandwidthHz != lastBandwidth_) {
        lastCentre_ = centreHz;
        lastBandwidth_ = bandwidthHz;
        const double T = 1.0 / kSampleRate;
        double f = std::clamp(centreHz, 40.0, 0.45 * kSampleRate);
        c_ = -std::exp(-kTwoPi * bandwidthHz * T);
        b_ = 2.0 * std::exp(-kPi * bandwidthHz * T) * std::cos(kTwoPi * f * T);
        // Makes the gain at 0 Hz, a / (1 - b - c), exactly one. The bandwidth must be positive: at
        // zero the poles sit on the unit circle and the ringing never dies.
        a_ = 1.0 - b_ - c_;
    }
    double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

Smoother::Smoother(double timeConstantSeconds, double start)
    : coefficient_(timeConstantSeconds <= 0.0 ? 0.0 : std::exp(-1.0 / (timeConstantSeconds * kSampleRate))),
      value_(start) {}

// After one time constant about 37% of the distance to the target is left. A time constant of zero
// or less gives a coefficient of 0, so the value jumps straight there.
double Smoother::process(double target) {
    value_ = target + coefficient_ * (value_ - target);
    return value_;
}

double adsr(double t, double attack, double decay, double sustain, double release, double hold) {
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    // The release starts from the level actually reached. With a 0.08 s attack and a 0.04 s hold
    // that is 0.5, so a short note does not jump to the sustain level.
    double level = held(hold);
    double r = (t - hold) / std::max(release, 1e-4);
    return r >= 1.0 ? 0.0 : level * (1.0 - r) * (1.0 - r);
}

// Zero before the start, so callers can pass t minus an offset to delay a hit. decayTime is the
// time to fall to 1/e, not to silence.
double strike(double t, double attack, double decayTime) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decayTime);
}

double smoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Points must be sorted by time. Two points at the same time make a step: the first value holds at
// that instant and the second applies just after.
double curve(const std::vector<std::pair<double, double>>& points, double t) {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].first) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i];
            double span = t1 - t0;
            return span <= 0.0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
        }
    }
    return points.back().second;
}

float peakOf(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalise(Buffer& buffer, double peakDb) {
    float peak = peakOf(buffer);
    // Avoids dividing by zero on silence or an empty buffer.
    if (peak <= 0.0f) return;
    float gain = static_cast<float>(dbToGain(peakDb) / peak);
    for (float& s : buffer) s *= gain;
}

void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    // Each fade is capped at the buffer length, so on a very short clip the two overlap and
    // multiply. The outermost samples become exactly 0.
    size_t in = std::min(buffer.size(), samplesFor(fadeInSeconds));
    size_t out = std::min(buffer.size(), samplesFor(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(smoothStep(static_cast<double>(i) / in));
    for (size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(smoothStep(static_cast<double>(i) / out));
}

void removeRumble(Buffer& buffer, double cutoffHz) {
    Svf filter;
    for (float& s : buffer) s = filter.highPass(s, cutoffHz);
}

void mixInto(Buffer& target, const Buffer& source, size_t at, float gain) {
    // The target only ever grows. An empty source placed beyond the end still extends it with
    // silence up to `at`.
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[at + i] += gain * source[i];
}

}  // namespace audio
