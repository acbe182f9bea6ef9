// Reading the time endpoint's reply: the server's clock as whole decimal seconds in plain text.
#pragma once

#include <optional>
#include <string_view>

namespace rewards {

// The seconds the body gives, or nothing when it is not one whole decimal number that fits a
// signed 32-bit integer. Surrounding spaces and line ends are allowed; signs, fractions,
// exponents and any other character are not.
std::optional<int> parseTimeReply(std::string_view body);

}  // namespace rewards
