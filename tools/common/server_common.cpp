/*
 * Gives a server process its log helpers and its shutdown path. A caller blocks the stop signals
 * first and hands the returned set to the serving function, which turns an arriving signal into a
 * call of `stop` from an ordinary thread.
 */
#include "server_common.h"

#include <pthread.h>

#include <cstdio>
#include <ctime>
#include <thread>

namespace servercommon {

std::string utcStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string printable(const std::string& text, std::size_t limit) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    return out;
}

sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

bool serveUntilSignal(const char* program, sigset_t signals, const std::function<bool()>& listen,
                      const std::function<void()>& stop) {
    // The signals wait for a thread of their own, which stops the server: no work in a handler.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        std::fprintf(stderr, "%s: %s, stopping\n", program, signal == SIGINT ? "SIGINT" : "SIGTERM");
        stop();
    });
    const bool served = listen();
    // Without this the join would wait for a signal that may never come. SIGTERM is blocked, so it
    // stays pending until sigwait takes it, and `stop` runs on this path too.
    if (!served) pthread_kill(waiter.native_handle(), SIGTERM);  // ended without a signal: wake the waiter
    waiter.join();
    return served;
}

}  // namespace servercommon
