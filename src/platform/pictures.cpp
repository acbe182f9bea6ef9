#include "platform/pictures.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/settings.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kAnswerTimeoutMs = 2000;

std::optional<fs::path>& cachedUserDir() {
    static std::optional<fs::path> cached;
    return cached;
}

fs::path absoluteOrEmpty(const std::string& text) {
    if (text.empty()) return {};
    fs::path p(text);
    return p.is_absolute() ? p.lexically_normal() : fs::path{};
}

fs::path home() {
    const char* h = std::getenv("HOME");
    return h ? absoluteOrEmpty(h) : fs::path{};
}

// Reads until the end of the output; `complete` says whether the end came before the time-out.
std::string readAll(int fd, bool& complete) {
    std::string out;
    complete = false;
    char buffer[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kAnswerTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // silent too long: take what came
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > 8192) break;
    }
    return out;
}

// `xdg-user-dir PICTURES`, its first line; empty when it is not installed or says nothing usable.
fs::path askXdgUserDir() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-user-dir", which = "PICTURES";
    char* argv[] = {program.data(), which.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        return {};
    }
    bool complete = false;
    std::string answer = readAll(pipeFds[0], complete);
    ::close(pipeFds[0]);
    if (!complete) {
        ::kill(pid, SIGKILL);  // stuck: not worth waiting for
        answer.clear();
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    if (const auto end = answer.find('\n'); end != std::string::npos) answer.resize(end);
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
