/*
 * Converts the online player to and from one line of JSON and replaces its file in a single step.
 * Reading is lenient about the token and best score, but an id is required.
 */
#include "platform/online/player_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace platform {

std::optional<OnlinePlayer> parseOnlinePlayer(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("id") || !json["id"].is_string()) return std::nullopt;
    OnlinePlayer player{json["id"].get<std::string>(), {}};
    // A missing token leaves the field empty, so a redacted copy still parses; uploadNext sends
    // nothing for such a player.
    if (json.contains("token") && json["token"].is_string()) player.token = json["token"].get<std::string>();
    if (json.contains("best") && json["best"].is_number_integer()) player.best = json["best"].get<std::int64_t>();
    if (player.id.empty()) return std::nullopt;
    return player;
}

std::string formatOnlinePlayer(const OnlinePlayer& player) {
    return nlohmann::json{{"id", player.id}, {"token", player.token}, {"best", player.best}}.dump() + "\n";
}

bool writeOnlinePlayer(const std::string& path, const OnlinePlayer& player) {
    const std::string temp = path + ".tmp";
    const std::string text = formatOnlinePlayer(player);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    fchmod(fd, S_IRUSR | S_IWUSR);  // a file left over from before keeps no wider mode
    // A short write counts as failure. The data is synced before the rename, so the final name
    // does not come to point at unwritten contents.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string redactedOnlinePlayer(const std::string& text) {
    auto player = parseOnlinePlayer(text);
    // Text that does not parse gives an empty result instead of being passed through with whatever
    // it holds.
    if (!player) return {};
    player->token.clear();
    return formatOnlinePlayer(*player);
}

}  // namespace platform
