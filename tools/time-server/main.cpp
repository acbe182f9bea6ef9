// quillmoor-time-server: the timed gift's time endpoint.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <thread>

#include "server_common.h"
#include "time_server.h"

namespace {

const char* kUsage =
    "usage: quillmoor-time-server [--port N] [--bind ADDRESS] [--help]\n"
    "\n"
    "Answers GET /get-time.php and GET / with the server's clock as whole decimal seconds\n"
    "since 2020-01-01T00:00:00Z, in plain text. One access-log line per request on\n"
    "standard output. Stops cleanly on SIGINT or SIGTERM.\n"
    "\n"
    "  --port N         port to listen on (default 8765; 0 picks a free one)\n"
    "  --bind ADDRESS   address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --help           this text\n";

// Checking for digits first means std::stoi cannot throw for lack of a number, and the
// five-character limit keeps the value within int. "99999" is parsed and then refused by the range
// test; "0" passes, while "", "-1" and "+80" do not.
bool parsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::stoi(text);
    return port <= 65535;
}

// Exit code 2 marks a bad command line; failing to listen or serve gives 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "quillmoor-time-server: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    timeserver::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Tested once for both options, so each argv[++i] below stays in range.
        if ((arg == "--port" || arg == "--bind") && i + 1 >= argc) return usageError(arg + " needs a value");
        if (arg == "--port") {
            if (!parsePort(argv[++i], options.port)) return usageError(std::string("bad port: ") + argv[i]);
        } else if (arg == "--bind") {
            options.bind = argv[++i];
        } else {
            return usageError("unknown option " + arg);
        }
    }

    // New threads inherit the signal mask of the thread that starts them, so this must come first.
    const sigset_t stopSignals = servercommon::blockStopSignals();  // before any server thread starts

    timeserver::TimeServer server(options);
    if (server.bind() < 0) {
        std::fprintf(stderr, "quillmoor-time-server: cannot listen on %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    // Prints the port really bound, which differs from the option when that is 0.
    std::printf("quillmoor-time-server listening on http://%s:%d/get-time.php\n", options.bind.c_str(), server.port());
    // Output to a pipe is held in a buffer, so a script waiting for this line needs the flush.
    std::fflush(stdout);

    // Both callbacks hold the server by reference, so it must outlive this call.
    const bool served = servercommon::serveUntilSignal(
        "quillmoor-time-server", stopSignals, [&] { return server.listen(); }, [&] { server.stop(); });
    std::printf("quillmoor-time-server stopped\n");
    return served ? 0 : 1;
}
