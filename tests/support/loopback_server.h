// A test's own HTTP server on 127.0.0.1: its routes served on a free port from a thread of its own.
#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

namespace testing_support {

// Serves `server`'s routes on a free port of 127.0.0.1 from `thread`; the port, or 0 when none could
// be had or the server did not come up.
inline int serveOnLoopback(httplib::Server& server, std::thread& thread) {
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server.is_running() ? port : 0;
}

inline void stopServing(httplib::Server& server, std::thread& thread) {
    server.stop();
    if (thread.joinable()) thread.join();
}

}  // namespace testing_support
