#pragma once
// A stereo room reverb after Schroeder and Moorer (eight damped combs, four all-passes per side,
// the right side's delays a little longer so the two decorrelate).
#include <array>
#include <cstddef>
#include <vector>

namespace audio {

class Reverb {
public:
    // size 0..1 (decay time), damping 0..1 (how quickly the highs die away).
    Reverb(double size, double damping);
    // One mono input sample in, one stereo wet sample out.
    void process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float runComb(Comb& comb, float in);
    static float runAllPass(AllPass& pass, float in);

    float feedback_;
    float damping_;
    std::array<Comb, 8> combsLeft_, combsRight_;
    std::array<AllPass, 4> passesLeft_, passesRight_;
};

}  // namespace audio
