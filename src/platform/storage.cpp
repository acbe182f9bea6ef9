#include "platform/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string& overridePath() {
    static std::string path;
    return path;
}

std::function<bool(const std::string&)>& beforeRename() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<void(const std::string&)>& afterWrite() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

std::string errnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string Storage::persistentDataPath() {
    if (!overridePath().empty()) return overridePath();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillmoor";
    return {};
}

void Storage::setPersistentDataPath(std::string path) { overridePath() = std::move(path); }

bool Storage::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Storage::createFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> Storage::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::uintmax_t> Storage::fileSize(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

WriteResult Storage::writeFileAtomic(const std::string& path, const std::string& contents) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, errnoText("cannot create", temp)};
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        WriteResult r{false, errnoText("cannot write", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        WriteResult r{false, errnoText("cannot close", temp)};
        ::unlink(temp.c_str());
        return r;
    }
    if (beforeRename() && !beforeRename()(temp)) return {false, "interrupted before replacing " + path};
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult r{false, errnoText("cannot replace", path)};
        ::unlink(temp.c_str());
        return r;
    }
    syncFolder(std::filesystem::path(path).parent_path().string());
    if (afterWrite()) afterWrite()(path);
    return {true, {}};
}

bool Storage::removeFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool Storage::moveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

void Storage::setBeforeRenameHook(std::function<bool(const std::string&)> hook) { beforeRename() = std::move(hook); }

void Storage::setAfterWriteListener(std::function<void(const std::string&)> listener) {
    afterWrite() = std::move(listener);
}

}  // namespace platform
