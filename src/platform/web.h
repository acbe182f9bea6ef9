// Web pages: opens an http or https address in the user's browser (xdg-open, started directly,
// never through a shell, so the address reaches it as one untouched argument). One local folder
// may also be opened, as a file: address, once it has been allowed (where saved photos go); any
// other address is refused with a warning.
//
// Opening is off until the window mode turns it on: headless runs and tests never start a
// browser. While off, an accepted address is only logged and traced as a "web" event.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Web {
public:
    // True when the address was accepted (and, with opening on, the opener started).
    static bool openUrl(const std::string& url);

    // The one folder a file: address may open (its own address exactly, nothing inside or above
    // it); an empty path allows none again. Relative paths are refused.
    static void allowFolder(const std::filesystem::path& folder);
    // file:// address of an absolute path, every byte outside the unreserved set and "/" escaped.
    static std::string fileUrl(const std::filesystem::path& path);

    static void setOpening(bool on);
    static bool opening();

    // The program started for an address, with arguments before the address; xdg-open by
    // default. Tests point it at a program of their own.
    static void setOpener(std::string program, std::vector<std::string> leadingArguments = {});

    // The last address accepted, opened or not (tests, the driver).
    static const std::string& lastUrl();
};

}  // namespace platform
