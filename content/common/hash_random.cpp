/*
 * Turns a name or a number into a repeatable stream of 64-bit values, then shapes them into
 * fractions, integers and yes/no draws. Draws share one state, so adding or reordering calls
 * changes the later results.
 */
#include "common/hash_random.h"

namespace content {

uint64_t hashName(std::string_view name) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t HashRandom::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
double HashRandom::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double HashRandom::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

int HashRandom::range(int lo, int hi) {
    // An empty or single-value range returns without drawing, so the state does not move.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

bool HashRandom::chance(double probability) { return uniform() < probability; }

}  // namespace content
