#include "platform/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace platform {

// Starts the opener without a shell and reaps it on a side thread, so the frame never waits on
// the browser and no zombie process is left.
bool openWithSystem(const std::vector<std::string>& command, const std::string& url) {
    std::vector<std::string> args = command;
    args.push_back(url);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args.front().c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        logWarning("cannot open the web page " + url + ": " + args.front() + ": " + std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
