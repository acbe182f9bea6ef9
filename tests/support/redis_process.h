// A private redis-server for a test: its own free loopback port, its data in a temporary folder,
// stopped (and started again on the same port and data) at the test's wish.
#pragma once

#include <string>

#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace testing_support {

class RedisProcess {
public:
    // Whether redis-server can be found on PATH.
    static bool available();

    RedisProcess();
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool start();  // true once it answers
    void stop();
    int port() const { return port_; }

private:
    TempFolder dir_;
    int port_;
    int pid_ = -1;
};

}  // namespace testing_support
