// The web time endpoint of the timed gift: answers `GET /get-time.php` (and `/`) with its clock
// as whole decimal seconds in plain text. The clock counts from the server's own epoch,
// 2020-01-01T00:00:00Z, so it stays within a signed 32-bit number until 2088, and it never goes
// backwards, even when the machine's clock is set back.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace timeserver {

// 2020-01-01T00:00:00Z in Unix seconds.
inline constexpr std::int64_t kEpochUnixSeconds = 1577836800;

// The server's clock: seconds since its epoch, never less than a value it gave before, and
// nothing outside 0..INT32_MAX (a machine clock before 2020 or after 2088).
class Clock {
public:
    // Unix seconds now; the machine's clock unless a test sets another.
    using Source = std::function<std::int64_t()>;
    explicit Clock(Source source = {});
    std::optional<std::int32_t> now();

private:
    Source source_;
    std::atomic<std::int64_t> last_{0};
};

struct Options {
    std::string bind = "127.0.0.1";
    int port = 8765;  // 0: any free port
    bool accessLog = true;  // one line per request on standard output
};

class TimeServer {
public:
    explicit TimeServer(Options options, Clock::Source source = {});
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // Binds the address; the port bound (the free one chosen for port 0), or -1.
    int bind();
    // Serves until stop(); returns false when it could not.
    bool listen();
    void stop();
    bool running() const;
    int port() const { return port_; }

private:
    void route();
    Options options_;
    Clock clock_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    int listening_ = -1;  // the listening socket, once bound
};

// One access-log line: time, client, request, status, reply.
std::string accessLogLine(const std::string& client, const std::string& method, const std::string& path, int status,
                          const std::string& body);

}  // namespace timeserver
