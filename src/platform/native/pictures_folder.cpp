/*
 * Asks the xdg-user-dir program for the user's pictures folder and returns the first line it
 * prints, or an empty string when that fails. The child writes into a pipe that is read to its
 * end, and is then reaped; one that stays silent too long or prints too much is killed first.
 */
#include "platform/system_opener.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

extern char** environ;

namespace platform {
namespace {

constexpr int kAnswerTimeoutMs = 2000;

// Reads until the end of the output; `complete` says whether the end came before the time-out.
std::string readAll(int fd, bool& complete) {
    std::string out;
    complete = false;
    char buffer[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The 2000 ms limit applies to each wait, so output that keeps arriving slowly is still
        // read.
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

}  // namespace

std::string askSystemPicturesFolder() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate has no close-on-exec flag, so the child keeps it as its output.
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
    // The end can be seen only because the parent's write end is already closed; otherwise read
    // would never return 0.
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
    return answer;
}

}  // namespace platform
