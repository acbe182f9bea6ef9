// The build settings (ad unit ids, the time endpoint, the web pages, the game-service ids) and the
// development switches: compiled-in defaults, overridden by the settings file, then by the command
// line. Read by name.
#pragma once

#include <map>
#include <string>

namespace platform {

class Settings {
public:
    static std::string get(const std::string& key);  // empty when unknown
    static bool flag(const std::string& key);        // "true"/"1"/"yes"
    static void set(const std::string& key, const std::string& value);
    // A JSON object of strings, numbers and booleans. Unknown keys are kept (and logged);
    // a malformed file is logged and ignored, leaving the defaults.
    static bool loadFile(const std::string& path);
    static void resetToDefaults();
    static const std::map<std::string, std::string>& all();
};

}  // namespace platform
