/*
 * Stores named saves as ASCII text files in a data folder under the persistent path. writeText and
 * readText carry raw text, while parseText only turns text into JSON and reports a refusal through
 * its error argument. setAside moves a damaged file to another path, so that the next read finds
 * none and the caller starts from defaults. Writing, reading and deleting first check that a data
 * folder path exists and return a failure if it does not.
 */
#include "state/data_saver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/storage.h"
#include "platform/trace.h"

namespace {

// The log shows the path the way the game always has, with backslashes.
std::string logPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The file is 7-bit ASCII; anything else reads as '?', like the ASCII decoder it was written for.
std::string asciiOnly(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) > 127) c = '?';
    return text;
}

// How deep the arrays and objects of a JSON text go, stopping once past `limit`; brackets inside
// strings do not count.
int nestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped quote does not end the string, so its brackets stay uncounted:
            // [{"a":"]"}] gives a depth of 2.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stopping here returns limit + 1, which is enough for the caller's comparison.
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// One counter for the whole process, raised by writeText and read through failedSaves; nothing
// here resets it.
long& failures() {
    static long count = 0;
    return count;
}

bool hasDataFolder() {
    if (!platform::Storage::persistentDataPath().empty()) return true;
    platform::logWarningOnce("no data folder ($HOME and $XDG_DATA_HOME are unset): progress is not kept");
    return false;
}

}  // namespace

long DataSaver::failedSaves() { return failures(); }

std::optional<nlohmann::json> DataSaver::parseText(const std::string& text, std::string& error) {
    // Depth is measured on the raw text, so one nested too deep is refused before a JSON tree is
    // built.
    if (nestingDepth(text, kMaxNesting) > kMaxNesting) {
        error = "it nests deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "it is not valid JSON";
        return std::nullopt;
    }
    return json;
}

std::string DataSaver::folder() { return platform::Storage::persistentDataPath() + "/data"; }

std::string DataSaver::pathFor(const std::string& dataFileName) { return folder() + "/" + dataFileName + ".txt"; }

bool DataSaver::writeText(const std::string& text, const std::string& dataFileName) {
    if (!hasDataFolder()) {
        // A missing data folder counts as a failed save, just like a write error.
        ++failures();
        platform::Trace::event("save", {{"ok", false}});
        return false;
    }
    const std::string path = pathFor(dataFileName);
    if (!platform::Storage::exists(folder())) platform::Storage::createFolder(folder());
    const auto result = platform::Storage::writeFileAtomic(path, asciiOnly(text));
    if (!result.ok) {
        ++failures();
        platform::logWarning("Failed To PlayerInfo Data to: " + logPath(path));
        platform::logWarning("Error: " + result.error);
    }
    platform::Trace::event("save", {{"ok", result.ok}});
    return result.ok;
}

std::optional<std::string> DataSaver::readText(const std::string& dataFileName) {
    if (!hasDataFolder()) return std::nullopt;
    const std::string path = pathFor(dataFileName);
    // A save that does not exist yet is no error: the result is empty and nothing is logged.
    if (!platform::Storage::exists(folder()) || !platform::Storage::exists(path)) return std::nullopt;
    // The size is tested before reading, so an oversized file is never loaded into memory. If the
    // size cannot be determined, the read is still tried.
    if (const auto size = platform::Storage::fileSize(path); size && *size > kMaxFileBytes) {
        setAside(dataFileName, "it is " + std::to_string(*size) + " bytes, more than a save ever holds");
        return std::nullopt;
    }
    // Cleared so that an error left by an earlier call is not reported as the cause; if it is
    // still 0 after a failure, the general wording is used.
    errno = 0;
    auto text = platform::Storage::readFile(path);
    if (!text) {
        platform::logWarning("Failed To Load Data from: " + logPath(path));
        platform::logWarning(std::string("Error: ") + (errno ? std::strerror(errno) : "the file cannot be read"));
        return std::nullopt;
    }
    return asciiOnly(std::move(*text));
}

void DataSaver::setAside(const std::string& dataFileName, const std::string& reason) {
    const std::string path = pathFor(dataFileName);
    const std::string aside = corruptPathFor(dataFileName);
    // Either way only a warning is logged and the caller gets no result; if the move fails, the
    // damaged file may still be found by the next read.
    if (platform::Storage::moveFile(path, aside))
        platform::logWarning("Save file " + path + " is damaged (" + reason +
                             "); starting from the defaults, the damaged file is kept as " + aside);
    else
        platform::logWarning("Save file " + path + " is damaged (" + reason +
                             "); starting from the defaults, and it could not be moved aside to " + aside);
}

// True only when a file was really removed; a save that was not there gives false without a
// warning.
bool DataSaver::deleteData(const std::string& dataFileName) {
    if (!hasDataFolder()) return false;
    const std::string path = pathFor(dataFileName);
    if (!platform::Storage::exists(folder()) || !platform::Storage::exists(path)) return false;
    errno = 0;
    if (!platform::Storage::removeFile(path)) {
        platform::logWarning(std::string("Failed To Delete Data: ") +
                             (errno ? std::strerror(errno) : "the file cannot be deleted"));
        return false;
    }
    return true;
}
