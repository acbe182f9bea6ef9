// Web pages: opens an http or https address in the user's browser (xdg-open, started directly,
// never through a shell, so the address reaches it as one untouched argument). Any other
// address is refused with a warning.
//
// Opening is off until the window mode turns it on: headless runs and tests never start a
// browser. While off, an accepted address is only logged and traced as a "web" event.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Web {
public:
    // True when the address was accepted (and, with opening on, the opener started).
    static bool openUrl(const std::string& url);

    static void setOpening(bool on);
    static bool opening();

    // The program started for an address, with arguments before the address; xdg-open by
    // default. Tests point it at a program of their own.
    static void setOpener(std::string program, std::vector<std::string> leadingArguments = {});

    // The last address accepted, opened or not (tests, the driver).
    static const std::string& lastUrl();
};

}  // namespace platform
