/*
 * Checks an address, records it if accepted and, when opening is on, hands it to the system
 * opener. openUrl looks for the file scheme first: such an address must name exactly the folder
 * given to allowFolder, and any other must pass Http::isHttpAddress. The settings and the last
 * accepted address are function-local statics shared by the whole process, so a setting affects
 * only the openUrl calls made after it.
 */
#include "platform/web.h"

#include <optional>
#include <string_view>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/system_opener.h"
#include "platform/trace.h"

namespace platform {
namespace {

struct Opener {
    std::string program = "xdg-open";
    std::vector<std::string> leading;
};

Opener& opener() {
    static Opener o;
    return o;
}

bool& openingOn() {
    static bool on = false;
    return on;
}

std::filesystem::path& allowedFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Setting bit 0x20 folds ASCII capitals, so "FILE:" matches too; the size test comes first to keep
// the indexes in range.
bool startsWithFileScheme(const std::string& url) {
    return url.size() >= 5 && (url[0] | 0x20) == 'f' && (url[1] | 0x20) == 'i' && (url[2] | 0x20) == 'l' &&
           (url[3] | 0x20) == 'e' && url[4] == ':';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a "file:///..." address; nullopt for anything else (a host, a query, a bad
// escape, an escaped NUL or control character).
std::optional<std::filesystem::path> filePathOf(const std::string& url) {
    constexpr std::string_view kPrefix = "file://";
    if (url.size() <= kPrefix.size() || !startsWithFileScheme(url) || url.compare(4, 3, "://") != 0) return std::nullopt;
    std::string path;
    for (std::size_t i = kPrefix.size(); i < url.size(); ++i) {
        const char c = url[i];
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
        if (c != '%') {
            path += c;
            continue;
        }
        // Both digits must exist: an address ending in "%4" is refused here, before url[i + 2] is
        // read.
        if (i + 2 >= url.size()) return std::nullopt;
        const int hi = hexValue(url[i + 1]), lo = hexValue(url[i + 2]);
        // "%2F" gives 2 * 16 + 15 = 47, a "/". An escaped space (32) passes, though a raw one is
        // refused above.
        if (hi < 0 || lo < 0 || hi * 16 + lo < 0x20 || hi * 16 + lo == 0x7f) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (path.empty() || path.front() != '/') return std::nullopt;  // "file://host/..." is not local
    return std::filesystem::path(path);
}

bool isAllowedFolderAddress(const std::string& url) {
    if (allowedFolder().empty()) return false;
    const auto path = filePathOf(url);
    if (!path) return false;
    // Runs on the decoded path, so "%2e%2e" is caught, and before lexically_normal, which would
    // fold ".." away.
    for (const auto& part : *path)
        if (part == "..") return false;  // no climbing, even back into the folder
    // Compared after folding "." and repeated or trailing "/".
    std::string wanted = allowedFolder().lexically_normal().string();
    std::string given = path->lexically_normal().string();
    // The size test keeps the root "/" from being stripped to nothing.
    for (std::string* s : {&wanted, &given})
        while (s->size() > 1 && s->back() == '/') s->pop_back();
    return given == wanted;
}

std::string& last() {
    static std::string url;
    return url;
}

// The address goes last, as its own element after the program and its leading arguments.
bool spawnOpener(const std::string& url) {
    std::vector<std::string> command{opener().program};
    command.insert(command.end(), opener().leading.begin(), opener().leading.end());
    return openWithSystem(command, url);
}

// An address is shown in the log as it stands, minus anything that could break the line.
std::string printable(const std::string& text) {
    std::string out = text;
    // The cast matters where char is signed: UTF-8 bytes would be negative there and turn into
    // "?".
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

bool Web::openUrl(const std::string& url) {
    if (startsWithFileScheme(url)) {
        if (!isAllowedFolderAddress(url)) {
            logWarning("refused to open \"" + printable(url) + "\": only the pictures folder opens as a local address");
            return false;
        }
    } else if (!Http::isHttpAddress(url)) {
        logWarning("refused to open \"" + printable(url) + "\": only http and https addresses open in the browser");
        return false;
    }
    // Recorded before the opening check, so it is kept even when nothing is started or the opener
    // fails.
    last() = url;
    Trace::event("web", {{"url", url}});
    if (!openingOn()) {
        log("web page (not opened, no window): " + url);
        return true;
    }
    return spawnOpener(url);
}

void Web::allowFolder(const std::filesystem::path& folder) {
    // An empty path passes and clears the permission; a refused relative path leaves the earlier
    // folder in force.
    if (!folder.empty() && !folder.is_absolute()) {
        logWarning("refused to allow the folder " + printable(folder.string()) + ": not an absolute path");
        return;
    }
    allowedFolder() = folder.lexically_normal();
}

std::string Web::fileUrl(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path.lexically_normal().string()) {
        // Unsigned, so that u >> 4 stays within 0 to 15 as an index into kHex. A space (0x20)
        // becomes "%20", and a two-byte UTF-8 letter becomes two escapes.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 15];
        }
    }
    return url;
}

void Web::setOpening(bool on) { openingOn() = on; }

bool Web::opening() { return openingOn(); }

void Web::setOpener(std::string program, std::vector<std::string> leadingArguments) {
    // An empty name restores the default, and the leading arguments are replaced on each call,
    // never added to.
    opener().program = program.empty() ? "xdg-open" : std::move(program);
    opener().leading = std::move(leadingArguments);
}

const std::string& Web::lastUrl() { return last(); }

}  // namespace platform
