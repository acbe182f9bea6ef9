// For tests that talk HTTP to servers they run on 127.0.0.1: a latch to hold a reply, and the
// proxy variables cleared so the requests go to the loopback socket itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace testing_support {

// A simple latch the test opens to let a held reply go (a waiter gives up after 20 s).
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A loopback port nothing listens on right now: taken from the system, then given back.
int freePort();

inline void clearProxies() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}

}  // namespace testing_support
