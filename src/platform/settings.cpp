#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage.h"

namespace platform {
namespace {

const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> d = {
        {"adUnitId", "quillmoor-rewarded-house"},
        {"adTestUnitId", "quillmoor-rewarded-test"},
        {"adsAvailable", "true"},
        {"timeEndpoint", "http://127.0.0.1:8765/get-time.php"},
        {"privacyPolicyUrl", "https://quillmoor.example/privacy"},
        {"storeUrl", "https://quillmoor.example/store"},
        {"gameService", "local"},
        {"scoreServer", "http://127.0.0.1:8740"},  // the online game service's score server
        {"leaderboardId", "quillmoor.best"},
        {"achievementIds",
         "quillmoor.ach0,quillmoor.ach1,quillmoor.ach2,quillmoor.ach3,quillmoor.ach4,quillmoor.ach5,"
         "quillmoor.ach6,quillmoor.ach7,quillmoor.ach8"},
        {"development", "false"},
        {"effaceMemoire", "false"},
        {"editor", "false"},
        {"metButtonFreeCoins", "false"},
        {"picturesDir", ""},  // empty: the desktop's own pictures folder
    };
    return d;
}

std::map<std::string, std::string>& values() {
    static std::map<std::string, std::string> v = defaults();
    return v;
}

}  // namespace

std::string Settings::get(const std::string& key) {
    auto it = values().find(key);
    return it == values().end() ? std::string() : it->second;
}

bool Settings::flag(const std::string& key) {
    const std::string v = get(key);
    return v == "true" || v == "1" || v == "yes";
}

void Settings::set(const std::string& key, const std::string& value) { values()[key] = value; }

bool Settings::loadFile(const std::string& path) {
    // A settings file is a few hundred bytes; a huge one is not ours and is not read whole.
    constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
    if (const auto size = Storage::fileSize(path); size && *size > kMaxFileBytes) {
        logWarning("settings file " + path + " is " + std::to_string(*size) + " bytes, too big to be a settings file; using the defaults");
        return false;
    }
    const auto text = Storage::readFile(path);
    if (!text) {
        logWarning("settings file " + path + " cannot be read; using the defaults");
        return false;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        logWarning("settings file " + path + " is not a JSON object; using the defaults");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto& v = it.value();
        if (!defaults().count(it.key())) logWarning("settings file " + path + ": unknown key " + it.key());
        if (v.is_string()) set(it.key(), v.get<std::string>());
        else if (v.is_boolean()) set(it.key(), v.get<bool>() ? "true" : "false");
        else if (v.is_number()) set(it.key(), v.dump());
        else logWarning("settings file " + path + ": " + it.key() + " must be a string, number or boolean");
    }
    return true;
}

void Settings::resetToDefaults() { values() = defaults(); }
const std::map<std::string, std::string>& Settings::all() { return values(); }

}  // namespace platform
