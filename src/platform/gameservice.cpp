/*
 * Keeps the one service pointer for the run and turns the build settings' id strings into ids and
 * indexes, parsing them again on each call.
 */
#include "platform/gameservice.h"

#include <sstream>

#include "platform/settings.h"

namespace platform {
namespace {
GameService* installed = nullptr;
}

const char* signInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
    }
    return "InternalError";
}

GameService* gameService() { return installed; }

void setGameService(GameService* service) { installed = service; }

std::string leaderboardId() { return Settings::get("leaderboardId"); }

std::vector<std::string> achievementIds() {
    std::vector<std::string> ids;
    std::istringstream in(Settings::get("achievementIds"));
    for (std::string id; std::getline(in, id, ',');) {
        const auto first = id.find_first_not_of(" \t");
        const auto last = id.find_last_not_of(" \t");
        // A blank entry stays as an empty string so later ones keep their index: "a, ,c" gives c
        // index 2.
        ids.push_back(first == std::string::npos ? std::string() : id.substr(first, last - first + 1));
    }
    return ids;
}

int achievementIndex(const std::string& id) {
    // Without this an empty id would match the first blank entry.
    if (id.empty()) return -1;
    const auto ids = achievementIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
