// One HTTP GET on a worker thread, awaited by a routine on the main thread:
//
//   platform::Routine fetch() {
//       auto request = platform::Http::get(url);
//       co_await platform::until([&] { return request->done(); });
//       if (request->ok()) use(request->body());
//       else platform::logWarning(request->reason());
//   }
//
// get() never blocks and nothing is ever called back: the request is only read by polling it on
// the main thread. A request may outlive whoever started it (a routine stopped half-way, an
// object destroyed): the worker finishes on its own data and the result is simply dropped.
// Only http and https addresses are accepted; https certificates and host names are verified.
// A reply counts as a success only with a 2xx status and a body of at most kMaxBodyBytes, all
// within the timeout (10 s unless set).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpError {
    None,
    BadAddress,    // not an http or https address
    NoConnection,  // no route, name not found, connection refused or cut
    Timeout,
    Status,        // the server answered with a status outside 200..299
    TooLarge,      // the body went over kMaxBodyBytes
    Tls,           // the server's certificate could not be verified
    Cancelled,     // the application was shutting down
};

// The outcome of one request.
struct HttpResult {
    HttpError error = HttpError::None;
    int status = 0;      // the HTTP status when the server answered, else 0
    std::string body;    // the reply's text when it succeeded, else empty
    std::string reason;  // why it failed, ready for the log
    bool ok() const { return error == HttpError::None; }
};

struct HttpResult;

// What a request sends besides its address, and how recordings see it.
struct HttpOptions {
    std::string method = "GET";  // GET or POST
    std::string body;            // sent with POST
    std::vector<std::pair<std::string, std::string>> headers;
    // false: the request stays out of recordings (it changes nothing a replay must reproduce, like
    // an upload), and a replay never sends it; it fails at once as cancelled.
    bool recorded = true;
    // What a recording keeps of the reply, when not all of it (a secret left out).
    std::function<HttpResult(const HttpResult&)> recordAs;
};

class HttpRequest {
public:
    struct State;  // shared with the worker thread
    explicit HttpRequest(std::string url, std::shared_ptr<State> state);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool done() const;  // the answer or the failure is in
    // The fields below read as a failure-free empty result until done().
    bool ok() const;
    const std::string& body() const;
    int status() const;
    HttpError error() const;
    const std::string& reason() const;
    const HttpResult& result() const;

private:
    std::string url_;
    std::shared_ptr<State> state_;
};

class Http {
public:
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    static std::shared_ptr<HttpRequest> get(const std::string& url);
    // Any request; a reply outside 2xx also carries the start of its body in `reason`.
    static std::shared_ptr<HttpRequest> request(const std::string& url, HttpOptions options);
    // A replay answers the requests from its recording.
    static bool replaying();

    // The whole request (connect, send, receive) must finish within this many seconds.
    static void setTimeout(double seconds);
    static double timeout();

    static bool isHttpAddress(const std::string& url);

    // A stand-in server for runs that must not touch the network (the headless driver, tests):
    // when set and it answers a URL, the request completes with that result without any network
    // traffic, on the next poll. Cleared with an empty function.
    using StandIn = std::function<std::optional<HttpResult>(const std::string& url)>;
    static void setStandIn(StandIn standIn);

    // Recording and replay. With a tap set, requests are numbered from 0; network replies become
    // visible only at the start of a frame (publishArrivals), so the frame a reply lands on can be
    // written down. A replaying tap answers every request itself, nothing goes to the network.
    class Tap {
    public:
        virtual ~Tap() = default;
        virtual bool replaying() const = 0;
        // Replaying: request `sequence` is the tap's to answer, now or on a later frame.
        virtual void expect(long sequence, std::shared_ptr<HttpRequest::State> state) = 0;
        // Recording: request `sequence` got `result`, inside get() (`now`) or at a frame's start.
        virtual void answered(long sequence, bool now, const HttpResult& result) = 0;
    };
    static void setTap(Tap* tap);
    static void publishArrivals();
    // Completes a request the tap answers (replay).
    static void finish(HttpRequest::State& state, HttpResult result);
};

const char* toString(HttpError error);

}  // namespace platform
