// What the game's small servers share: the access log's pieces and a clean stop on SIGINT or
// SIGTERM.
#pragma once

#include <csignal>
#include <functional>
#include <string>

namespace servercommon {

// Now, as 2026-12-25T07:34:28Z.
std::string utcStamp();

// Request lines come from outside: only printable ASCII reaches the log, so a client cannot
// forge lines or send escape sequences to a terminal. Longer text is cut at `limit` with "...".
std::string printable(const std::string& text, std::size_t limit = 200);

// Blocks SIGINT and SIGTERM in this thread and every thread it starts from now on: call it
// before the server starts any thread.
sigset_t blockStopSignals();

// Serves with `listen` on this thread while another waits for one of `signals`, then calls
// `stop`; true when `listen` served until stopped.
bool serveUntilSignal(const char* program, sigset_t signals, const std::function<bool()>& listen,
                      const std::function<void()>& stop);

}  // namespace servercommon
