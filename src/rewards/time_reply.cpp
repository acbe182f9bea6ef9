/*
 * Trims blanks from both ends of the text, then builds the number digit by digit in 64 bits, so
 * the range test sees a too large value before it can overflow.
 */
#include "rewards/time_reply.h"

#include <cstdint>
#include <limits>

namespace rewards {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<int> parseTimeReply(std::string_view body) {
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);
    while (!body.empty() && isBlank(body.back())) body.remove_suffix(1);
    // Without this test, a body of blanks would skip the digit loop and count as 0.
    if (body.empty()) return std::nullopt;
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    std::int64_t value = 0;
    for (const char c : body) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLargest) return std::nullopt;  // also stops long runs of digits early
    }
    return static_cast<int>(value);
}

}  // namespace rewards
