// The time endpoint's reply: any body gives either nothing or the whole seconds it spells out.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rewards/time_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto seconds = rewards::parseTimeReply(body);
    if (!seconds) return 0;
    // Only digits (and the spaces around them) make a time: the digits are the number itself.
    std::string digits;
    for (char c : body)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    const std::string canonical = first == std::string::npos ? "0" : digits.substr(first);
    if (*seconds < 0 || canonical != std::to_string(*seconds)) std::abort();
    return 0;
}
