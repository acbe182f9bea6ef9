// quillmoor-score-server: the online scores, every one proven by replaying its run.
#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "run_verifier.h"
#include "server_common.h"
#include "score_server.h"

namespace {

const char* kUsage =
    "usage: quillmoor-score-server [--port N] [--bind ADDRESS] [--redis HOST:PORT] [--workers N]\n"
    "                              [--threads N] [--resources DIR] [--registrations-per-minute N]\n"
    "                              [--help]\n"
    "\n"
    "Keeps the shared leaderboard in Redis and counts a score only when the run's recording\n"
    "replays to it with the game's own simulation. One access-log line per request on standard\n"
    "output (never a token). Stops cleanly on SIGINT or SIGTERM.\n"
    "\n"
    "  --port N           port to listen on (default 8740; 0 picks a free one)\n"
    "  --bind ADDRESS     address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --redis HOST:PORT  the Redis server (default 127.0.0.1:6379)\n"
    "  --workers N        replays run at once (default: half the processors, at least 1)\n"
    "  --threads N        connections served at once (default 32)\n"
    "  --resources DIR    the game's generated content, as the players' games have it\n"
    "                     (default: this build's)\n"
    "  --registrations-per-minute N\n"
    "                     new players one client address may register in a minute (default 10;\n"
    "                     behind a proxy every player shares the proxy's address)\n"
    "  --help             this text\n";

// Accepts plain digits only, so a sign, a space or a trailing letter fails. The limit of five
// digits keeps stoi from throwing, as 99999 fits an int. `value` is written before the range
// check: "70000" given as a port stores 70000 and returns false, so a caller must not use it after
// a failure.
bool parseNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

// Splits at the last colon, so a host may hold colons itself: "::1:6379" gives host "::1" and port
// 6379. An empty host fails, and so does port 0, which is no port to connect to.
bool parseHostPort(const std::string& text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    return parseNumber(text.substr(colon + 1), 1, 65535, port);
}

// Returns the exit status, so main can report the mistake and leave in one statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "quillmoor-score-server: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The path the verifier later starts as its replay child. The kernel's link names the running
// binary whatever the working directory or the way it was launched; argv[0] is only the fallback
// when the link cannot be read.
std::string ownProgram(const char* argv0) {
    char path[PATH_MAX];
    // readlink does not end the text with a zero, so one byte is kept free for the terminator
    // written below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}

// The child's side of a replay: one verdict as a JSON line on standard output.
int verifyOne(int argc, char** argv) {
    std::string path, resources = QUILLMOOR_RESOURCES_DIR, player;
    // argv[1] is --verify and argv[2] the recording, so the options start at 3 and go in pairs. An
    // unknown name is skipped with its value, and a last name without a value is ignored.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--resources") resources = argv[i + 1];
        else if (arg == "--player") player = argv[i + 1];
    }
    if (argc >= 3) path = argv[2];
    // No window and no sound card: the game's headless host, drawing nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both variables must be set before the replay starts SDL, which reads them as it initialises.
    // The final 1 replaces a value inherited from the server's environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto verdict = scoreserver::verifyRecording(path, resources, player);
    // The leading newline ends any text the game left unfinished on standard output, so the
    // verdict has a line of its own. RunVerifier::runChild reads just the last line.
    std::printf("\n%s\n", scoreserver::verdictToJson(verdict).c_str());
    std::fflush(stdout);
    // Zero even for a refused run: the parent judges by the JSON line and does not look at the
    // exit status.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The same binary is both server and replay child. This test comes before the option loop,
    // which would reject --verify as unknown.
    if (argc >= 2 && std::string(argv[1]) == "--verify") return verifyOne(argc, argv);

    scoreserver::Options options;
    // hardware_concurrency may return 0 when the count is unknown, and one processor halves to 0,
    // so max keeps one worker. Eight processors give 4.
    options.workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2));
    options.resources = QUILLMOOR_RESOURCES_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool takesValue = arg == "--port" || arg == "--bind" || arg == "--redis" || arg == "--workers" ||
                                arg == "--threads" || arg == "--resources" || arg == "--registrations-per-minute";
        if (!takesValue) return usageError("unknown option " + arg);
        if (i + 1 >= argc) return usageError(arg + " needs a value");
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--port") ok = parseNumber(value, 0, 65535, options.port);
        else if (arg == "--bind") options.bind = value;
        else if (arg == "--redis") ok = parseHostPort(value, options.redisHost, options.redisPort);
        else if (arg == "--workers") ok = parseNumber(value, 1, 256, options.workers);
        else if (arg == "--threads") ok = parseNumber(value, 2, 4096, options.threads);
        else if (arg == "--resources") options.resources = value;
        else if (arg == "--registrations-per-minute") ok = parseNumber(value, 1, 99999, options.registrationsPerMinute);
        if (!ok) return usageError("bad value for " + arg + ": " + value);
    }
    options.program = ownProgram(argv[0]);

    const sigset_t stopSignals = servercommon::blockStopSignals();  // before any server thread starts

    scoreserver::ScoreServer server(options);
    // Binding apart from listening lets a port already in use end the program with a message
    // before it announces itself.
    if (server.bind() < 0) {
        std::fprintf(stderr, "quillmoor-score-server: cannot listen on %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    std::printf("quillmoor-score-server listening on http://%s:%d/ (Redis %s:%d, %d replay workers)\n",
                options.bind.c_str(), server.port(), options.redisHost.c_str(), options.redisPort, options.workers);
    // Standard output is fully buffered when it goes to a file or a pipe, so without the flush the
    // announcement could stay unseen while the server runs.
    std::fflush(stdout);

    const bool served = servercommon::serveUntilSignal(
        "quillmoor-score-server", stopSignals, [&] { return server.listen(); }, [&] { server.stop(); });
    std::printf("quillmoor-score-server stopped\n");
    return served ? 0 : 1;
}
