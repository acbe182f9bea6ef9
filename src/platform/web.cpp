#include "platform/web.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/trace.h"

extern char** environ;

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

std::string& last() {
    static std::string url;
    return url;
}

// Starts the opener without a shell and reaps it on a side thread, so the frame never waits on
// the browser and no zombie process is left.
bool spawnOpener(const std::string& url) {
    std::vector<std::string> args{opener().program};
    args.insert(args.end(), opener().leading.begin(), opener().leading.end());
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

// An address is shown in the log as it stands, minus anything that could break the line.
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

bool Web::openUrl(const std::string& url) {
    if (!Http::isHttpAddress(url)) {
        logWarning("refused to open \"" + printable(url) + "\": only http and https addresses open in the browser");
        return false;
    }
    last() = url;
    Trace::event("web", {{"url", url}});
    if (!openingOn()) {
        log("web page (not opened, no window): " + url);
        return true;
    }
    return spawnOpener(url);
}

void Web::setOpening(bool on) { openingOn() = on; }

bool Web::opening() { return openingOn(); }

void Web::setOpener(std::string program, std::vector<std::string> leadingArguments) {
    opener().program = program.empty() ? "xdg-open" : std::move(program);
    opener().leading = std::move(leadingArguments);
}

const std::string& Web::lastUrl() { return last(); }

}  // namespace platform
