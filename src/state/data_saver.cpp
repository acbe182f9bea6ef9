#include "state/data_saver.h"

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

}  // namespace

std::string DataSaver::folder() { return platform::Storage::persistentDataPath() + "/data"; }

std::string DataSaver::pathFor(const std::string& dataFileName) { return folder() + "/" + dataFileName + ".txt"; }

bool DataSaver::writeText(const std::string& text, const std::string& dataFileName) {
    const std::string path = pathFor(dataFileName);
    if (!platform::Storage::exists(folder())) platform::Storage::createFolder(folder());
    const auto result = platform::Storage::writeFileAtomic(path, asciiOnly(text));
    if (!result.ok) {
        platform::logWarning("Failed To PlayerInfo Data to: " + logPath(path));
        platform::logWarning("Error: " + result.error);
    }
    platform::Trace::event("save", {{"ok", result.ok}});
    return result.ok;
}

std::optional<std::string> DataSaver::readText(const std::string& dataFileName) {
    const std::string path = pathFor(dataFileName);
    if (!platform::Storage::exists(folder()) || !platform::Storage::exists(path)) return std::nullopt;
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
    if (platform::Storage::moveFile(path, aside))
        platform::logWarning("Save file " + path + " is damaged (" + reason +
                             "); starting from the defaults, the damaged file is kept as " + aside);
    else
        platform::logWarning("Save file " + path + " is damaged (" + reason +
                             "); starting from the defaults, and it could not be moved aside to " + aside);
}

bool DataSaver::deleteData(const std::string& dataFileName) {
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
