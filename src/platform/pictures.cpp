/*
 * Works out the folder for saved photos by trying one source after another until one gives a
 * usable path. An empty path means "no answer here, try the next" throughout. The setting and the
 * environment are read afresh on each call, while the answer of xdg-user-dir is kept until
 * forgetCachedFolder().
 */
#include "platform/pictures.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/settings.h"
#include "platform/system_opener.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// No value means not asked yet; an empty path means asked without a usable answer, so a failed
// lookup is not repeated either.
std::optional<fs::path>& cachedUserDir() {
    static std::optional<fs::path> cached;
    return cached;
}

// Purely textual, with no look at the disk: "/a/../b" gives "/b", while "Pictures" and
// "~/Pictures" give an empty path.
fs::path absoluteOrEmpty(const std::string& text) {
    if (text.empty()) return {};
    fs::path p(text);
    return p.is_absolute() ? p.lexically_normal() : fs::path{};
}

fs::path home() {
    const char* h = std::getenv("HOME");
    return h ? absoluteOrEmpty(h) : fs::path{};
}

// `xdg-user-dir PICTURES`, its first line; empty when it is not installed or says nothing usable.
fs::path askXdgUserDir() {
    std::string answer = askSystemPicturesFolder();
    fs::path dir = absoluteOrEmpty(answer);
    // The home folder itself means "no pictures folder configured".
    if (!dir.empty() && dir == home()) return {};
    return dir;
}

}  // namespace

fs::path Pictures::folder() {
    if (fs::path set = absoluteOrEmpty(Settings::get("picturesDir")); !set.empty()) return set;
    if (!Settings::get("picturesDir").empty())
        logWarningOnce("the setting picturesDir must be an absolute path; it is ignored");
    if (const char* env = std::getenv("XDG_PICTURES_DIR")) {
        if (fs::path dir = absoluteOrEmpty(env); !dir.empty()) return dir;
    }
    if (!cachedUserDir()) cachedUserDir() = askXdgUserDir();
    if (!cachedUserDir()->empty()) return *cachedUserDir();
    const fs::path h = home();
    return h.empty() ? fs::path{} : h / "Pictures";
}

void Pictures::forgetCachedFolder() { cachedUserDir().reset(); }

}  // namespace platform
