// The online player's file in the private data folder: the id and the secret token the score
// server gave at registration, and the best score sent, as {"id": "...", "token": "...",
// "best": N}, readable by its owner only.
// Recordings carry the data folder's files, so they carry this one with the token blanked: a
// recording attached to a bug report or sent with a score never gives the token away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kOnlinePlayerFile = "online-player.json";

struct OnlinePlayer {
    std::string id;
    std::string token;  // empty in a recording's copy
    std::int64_t best = 0;  // the best score sent, so that an older best is not sent again
};

std::optional<OnlinePlayer> parseOnlinePlayer(const std::string& text);
std::string formatOnlinePlayer(const OnlinePlayer& player);
// Writes the file readable and writable by its owner only (never more, not even for a moment).
bool writeOnlinePlayer(const std::string& path, const OnlinePlayer& player);
// The same file without the token.
std::string redactedOnlinePlayer(const std::string& text);

}  // namespace platform
