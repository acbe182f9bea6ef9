// The player's own pictures folder, where saved photos go (never the working folder).
//
// Looked up in this order: the setting "picturesDir" (settings file), the environment variable
// XDG_PICTURES_DIR, what `xdg-user-dir PICTURES` prints (started directly, without a shell, and
// asked only once per run), and finally ~/Pictures. xdg-user-dir answers the home folder itself
// when no pictures folder is configured; that answer falls through to ~/Pictures. Only absolute
// paths are taken from any of these. Empty when no folder can be found at all (no HOME).
#pragma once

#include <filesystem>

namespace platform {

class Pictures {
public:
    static std::filesystem::path folder();

    // Forgets the cached xdg-user-dir answer (tests that change PATH or HOME).
    static void forgetCachedFolder();
};

}  // namespace platform
