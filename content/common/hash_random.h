#pragma once
// A small deterministic generator for variety in generated pictures and sounds: seeded from a
// name, so each item looks the same on every run whatever order the threads take.
#include <cstdint>
#include <string_view>
#include <vector>

namespace content {

// FNV-1a 64-bit hash of a string.
uint64_t hashName(std::string_view name);

class HashRandom {
public:
    explicit HashRandom(uint64_t seed) : state_(seed) {}
    explicit HashRandom(std::string_view name) : state_(hashName(name)) {}

    uint64_t next();                           // splitmix64
    double uniform();                          // [0, 1)
    double uniform(double lo, double hi);      // [lo, hi)
    int range(int lo, int hi);                 // [lo, hi], inclusive
    bool chance(double probability);
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    uint64_t state_;
};

}  // namespace content
