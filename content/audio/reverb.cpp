/*
 * Turns a mono signal into a stereo tail one sample at a time: eight parallel combs build the
 * decay and four all-passes in series smear it. The delay lines carry over between calls, so
 * samples must arrive in order.
 */
#include "audio/reverb.h"

namespace audio {

namespace {
// Delay lengths in samples at 44.1 kHz: mutually prime-ish so the echoes never line up.
constexpr std::array<size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPassLengths{556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
}  // namespace

// Size 0 to 1 maps to feedback 0.7 to 0.98; staying below 1 is what makes the tail die away.
Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(0.4 * damping)) {
    for (size_t i = 0; i < 8; ++i) {
        combsLeft_[i].line.assign(kCombLengths[i], 0.0f);
        combsRight_[i].line.assign(kCombLengths[i] + kStereoSpread, 0.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        passesLeft_[i].line.assign(kAllPassLengths[i], 0.0f);
        passesRight_[i].line.assign(kAllPassLengths[i] + kStereoSpread, 0.0f);
    }
}

float Reverb::runComb(Comb& comb, float in) {
    // Read before the write below, so the echo is one full line length late.
    float out = comb.line[comb.at];
    // A one-pole low-pass inside the loop, so highs fade further on each trip.
    comb.store = out * (1.0f - damping_) + comb.store * damping_;
    comb.line[comb.at] = in + comb.store * feedback_;
    if (++comb.at == comb.line.size()) comb.at = 0;
    return out;
}

float Reverb::runAllPass(AllPass& pass, float in) {
    float delayed = pass.line[pass.at];
    float out = delayed - in;
    pass.line[pass.at] = in + delayed * 0.5f;
    if (++pass.at == pass.line.size()) pass.at = 0;
    return out;
}

void Reverb::process(float in, float& left, float& right) {
    float scaled = in * 0.015f;
    float l = 0.0f, r = 0.0f;
    for (auto& comb : combsLeft_) l += runComb(comb, scaled);
    for (auto& comb : combsRight_) r += runComb(comb, scaled);
    for (auto& pass : passesLeft_) l = runAllPass(pass, l);
    for (auto& pass : passesRight_) r = runAllPass(pass, r);
    left = l;
    right = r;
}

}  // namespace audio
