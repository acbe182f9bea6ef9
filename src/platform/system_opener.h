// What this build asks of the system: the desktop runs programs (xdg-open, xdg-user-dir), the
// browser build opens a new tab and has no folders of the user's. Web::openUrl has checked the
// address before.
#pragma once

#include <string>
#include <vector>

namespace platform {

// `command` is the opener program and its leading arguments (the browser build ignores it).
// False, with a warning, when the address could not be handed over.
bool openWithSystem(const std::vector<std::string>& command, const std::string& url);

// The desktop's pictures folder as `xdg-user-dir PICTURES` gives it (its first line, not yet
// checked); empty when there is no answer, and always in the browser build.
std::string askSystemPicturesFolder();

}  // namespace platform
