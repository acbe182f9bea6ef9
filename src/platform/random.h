// The game's one source of randomness. Integer ranges exclude the upper bound, float ranges include
// both bounds. Seeded once at start-up (the driver's --seed); same seed, same sequence.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static void seed(std::uint64_t seed);

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // [min, max], both ends reachable.
    static float range(float min, float max);
    // [0, 1], both ends reachable.
    static float value();

    static std::uint64_t nextBits();
};

}  // namespace platform
