// How this build hands an address to the system: the desktop runs an opener program (xdg-open),
// the browser build opens a new tab. Web::openUrl has checked the address before.
#pragma once

#include <string>
#include <vector>

namespace platform {

// `command` is the opener program and its leading arguments (the browser build ignores it).
// False, with a warning, when the address could not be handed over.
bool openWithSystem(const std::vector<std::string>& command, const std::string& url);

}  // namespace platform
