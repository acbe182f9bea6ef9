#include "time_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>

#include <sys/socket.h>

#include "server_common.h"

namespace timeserver {
namespace {

std::int64_t systemUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

using servercommon::printable;
using servercommon::utcStamp;

}  // namespace

Clock::Clock(Source source) : source_(source ? std::move(source) : Source(systemUnixSeconds)) {}

std::optional<std::int32_t> Clock::now() {
    const std::int64_t reading = source_() - kEpochUnixSeconds;
    if (reading > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    // The largest of this reading and every earlier answer: a clock set back (even to before
    // the epoch) repeats the last answer until it catches up.
    std::int64_t last = last_.load();
    while (last < reading && !last_.compare_exchange_weak(last, reading)) {
    }
    const std::int64_t answer = std::max(last, reading);
    if (answer <= 0) return std::nullopt;
    return static_cast<std::int32_t>(answer);
}

std::string accessLogLine(const std::string& client, const std::string& method, const std::string& path, int status,
                          const std::string& body) {
    return utcStamp() + " " + printable(client) + " \"" + printable(method, 16) + " " + printable(path) + "\" " +
           std::to_string(status) + " " + printable(body, 32);
}

TimeServer::TimeServer(Options options, Clock::Source source)
    : options_(std::move(options)), clock_(std::move(source)), server_(std::make_unique<httplib::Server>()) {
    route();
}

TimeServer::~TimeServer() { stop(); }

void TimeServer::route() {
    const auto answer = [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        if (const auto seconds = clock_.now()) {
            res.set_content(std::to_string(*seconds), "text/plain");
        } else {
            res.status = 503;
            res.set_content("the server's clock is out of range", "text/plain");
        }
    };
    // A reply is one small write: sent at once rather than held back for the client's ack.
    server_->set_tcp_nodelay(true);
    // The library listens with a backlog of 5: bursts of new connections beyond it lose their
    // SYN and wait a second for the retry. Note the socket to widen the backlog once bound.
    server_->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listening_ = sock;
    });
    server_->Get("/get-time.php", answer);
    server_->Get("/", answer);
    if (options_.accessLog) {
        server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            static std::mutex mutex;
            const std::string line = accessLogLine(req.remote_addr, req.method, req.path, res.status, res.body);
            std::lock_guard lock(mutex);
            std::fprintf(stdout, "%s\n", line.c_str());
            std::fflush(stdout);
        });
    }
}

int TimeServer::bind() {
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.bind);
    } else {
        port_ = server_->bind_to_port(options_.bind, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        port_ = -1;
    } else if (listening_ >= 0) {
        ::listen(listening_, SOMAXCONN);  // on a listening socket, only the backlog changes
    }
    return port_;
}

bool TimeServer::listen() { return port_ > 0 && server_->listen_after_bind(); }

void TimeServer::stop() {
    if (server_) server_->stop();
}

bool TimeServer::running() const { return server_->is_running(); }

}  // namespace timeserver
