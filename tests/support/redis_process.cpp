/*
 * Runs a redis-server child on a loopback port picked at construction. start() spawns it and polls
 * until a raw PING is answered; stop() sends SIGTERM and reaps it. A pid_ above zero marks a child
 * as present, which lets both calls be repeated.
 */
#include "support/redis_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

bool answersOn(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (ok) {
        const char ping[] = "PING\r\n";
        char reply[16] = {};
        // Sends the 6 bytes of PING without the closing NUL. The read stops at 7 bytes, the length
        // of "+PONG\r\n", so the zeroed buffer stays terminated.
        ok = write(fd, ping, sizeof ping - 1) == static_cast<ssize_t>(sizeof ping - 1) && read(fd, reply, 7) > 0 &&
             std::string(reply).rfind("+PONG", 0) == 0;
    }
    close(fd);
    return ok;
}

}  // namespace

bool RedisProcess::available() { return runCommand("command -v redis-server >/dev/null 2>&1") == 0; }

RedisProcess::RedisProcess() : port_(freePort()) {}

RedisProcess::~RedisProcess() { stop(); }

bool RedisProcess::start() {
    if (pid_ > 0) return true;
    std::vector<std::string> args = {"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                     "--dir", dir_.file(""), "--save", "", "--appendonly", "yes",
                                     "--appendfsync", "always", "--logfile", dir_.file("redis.log")};
    // The pointers lead into `args`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "redis-server", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return false;
    }
    // Waits about 5 s (200 tries, 25 ms apart). After a timeout pid_ stays set, so stop() still
    // ends the child.
    for (int i = 0; i < 200; ++i) {
        if (answersOn(port_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

void RedisProcess::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace testing_support
