/*
 * Draws all random numbers from one process-wide generator, so one extra draw anywhere shifts the
 * results of those after it. Until Random::seed() is called, it runs as if seeded with 0.
 */
#include "platform/random.h"

namespace platform {
namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed, and ours to keep stable.
struct Generator {
    // Must not be all zero, or next() would return 0 for ever; seed() fills it with four different
    // words.
    std::uint64_t s[4];

    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void seed(std::uint64_t x) {
        for (auto& v : s) v = splitmix(x);
    }
    // Needs k from 1 to 63, as a shift by 64 is undefined.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator g = [] {
        Generator x{};
        x.seed(0);
        return x;
    }();
    return g;
}

}  // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

std::uint64_t Random::nextBits() { return generator().next(); }

int Random::range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span from INT_MIN to INT_MAX does not fit an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for any span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 10 the limit ends in 610 and UINT64_MAX in 615: those top six values would
    // favour 0 to 5, so they are drawn again.
    std::uint64_t bits;
    do bits = nextBits();
    while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::value() {
    // 24 bits over [0, 2^24] inclusive: both 0 and 1 are reachable.
    const std::uint64_t steps = (1u << 24) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % steps;
    std::uint64_t bits;
    do bits = nextBits();
    while (bits >= limit);
    // Both numbers are exact as floats: 8388608 gives 0.5 and 16777216 gives 1.
    return static_cast<float>(bits % steps) / static_cast<float>(1u << 24);
}

float Random::range(float min, float max) {
    const float t = value();
    // Rounding in the formula below could miss max by a little.
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

}  // namespace platform
