#include "platform/http.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/curl/http_worker.h"

namespace platform {
namespace {

double& timeoutSetting() {
    static double seconds = Http::kDefaultTimeoutSeconds;
    return seconds;
}

Http::StandIn& standIn() {
    static Http::StandIn fn;
    return fn;
}

// `next` goes up only for requests a tap sees, and `inFlight` holds those sent to the network
// until publishArrivals hands them over.
struct TapState {
    Http::Tap* tap = nullptr;
    long next = 0;
    struct InFlight {
        long sequence;
        std::shared_ptr<HttpRequest::State> worker, visible;
        std::function<HttpResult(const HttpResult&)> recordAs;
    };
    std::vector<InFlight> inFlight;
};

TapState& tapState() {
    static TapState t;
    return t;
}

const HttpResult& pendingResult() {
    static const HttpResult empty;
    return empty;
}

// Only `text` is lowered, so `prefix` must already be lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A stand-in's answer meets the checks a real reply meets.
HttpResult underTheSameRules(HttpResult answer, const std::string& method, const std::string& url) {
    // Status 0 means none was given and passes as a success. A 404 without an error becomes
    // Status, loses its body and, if it has no reason, gets "GET url: error status".
    if (answer.ok() && answer.status != 0 && (answer.status < 200 || answer.status > 299))
        answer.error = HttpError::Status;
    if (answer.ok() && answer.body.size() > Http::kMaxBodyBytes) answer.error = HttpError::TooLarge;
    if (!answer.ok()) {
        answer.body.clear();
        if (answer.reason.empty()) answer.reason = method + " " + url + ": " + toString(answer.error);
    }
    return answer;
}

}  // namespace

// ---- HttpRequest ----

HttpRequest::HttpRequest(std::string url, std::shared_ptr<State> state)
    : url_(std::move(url)), state_(std::move(state)) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::done() const { return state_->finished.load(std::memory_order_acquire); }

const HttpResult& HttpRequest::result() const { return done() ? state_->result : pendingResult(); }

// The pending result has no error, so its own ok() would be true; done() keeps an unfinished
// request from passing as a success.
bool HttpRequest::ok() const { return done() && state_->result.ok(); }
const std::string& HttpRequest::body() const { return result().body; }
int HttpRequest::status() const { return result().status; }
HttpError HttpRequest::error() const { return result().error; }
const std::string& HttpRequest::reason() const { return result().reason; }

// ---- Http ----

bool Http::isHttpAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
    // Spaces and control characters have no place in an address; refusing them keeps anything
    // passed on (to libcurl, to a browser) to one plain token.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url) { return request(url, {}); }

std::shared_ptr<HttpRequest> Http::request(const std::string& url, HttpOptions options) {
    auto state = std::make_shared<HttpRequest::State>();
    auto request = std::make_shared<HttpRequest>(url, state);
    auto& taps = tapState();
    Tap* tap = options.recorded ? taps.tap : nullptr;
    // Comes before a number is taken, so unrecorded requests leave the numbering of recorded ones
    // unchanged.
    if (!options.recorded && replaying()) {
        HttpResult cancelled;
        cancelled.error = HttpError::Cancelled;
        cancelled.reason = options.method + " " + url + ": not sent during a replay";
        state->finish(std::move(cancelled));
        return request;
    }
    const long sequence = tap ? taps.next++ : -1;
    if (tap && tap->replaying()) {
        tap->expect(sequence, std::move(state));
        return request;
    }
    // The tap gets its copy, cut down by recordAs if given, before the result is moved to the
    // caller, who sees it whole.
    auto answerNow = [&](HttpResult result) {
        if (tap) tap->answered(sequence, true, options.recordAs ? options.recordAs(result) : result);
        state->finish(std::move(result));
    };
    if (!isHttpAddress(url)) {
        HttpResult refused;
        refused.error = HttpError::BadAddress;
        refused.reason = options.method + " " + url + ": not an http or https address";
        answerNow(std::move(refused));
        return request;
    }
    if (const auto& fn = standIn()) {
        if (auto answer = fn(url)) {
            answerNow(underTheSameRules(std::move(*answer), options.method, url));
            return request;
        }
    }
    if (tap) {
        // Two states: the caller's stays unfinished until publishArrivals, even if the worker is
        // done in the middle of a frame.
        auto worker = std::make_shared<HttpRequest::State>();
        // Must come before the start below, which moves `worker` and `options` away.
        taps.inFlight.push_back({sequence, worker, state, options.recordAs});
        HttpWorker::start(std::move(worker), url, timeoutSetting(), std::move(options));
        return request;
    }
    HttpWorker::start(std::move(state), url, timeoutSetting(), std::move(options));
    return request;
}

bool Http::replaying() {
    const auto* tap = tapState().tap;
    return tap && tap->replaying();
}

// Finished replies go to the old tap before the switch; numbering then restarts at 0.
void Http::setTap(Tap* tap) {
    auto& taps = tapState();
    publishArrivals();
    taps.tap = tap;
    taps.next = 0;
}

// Goes through the waiting requests in the order they were made, not the order replies arrived;
// unfinished ones stay for a later call.
void Http::publishArrivals() {
    auto& taps = tapState();
    auto& list = taps.inFlight;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->worker->finished.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        if (taps.tap)
            taps.tap->answered(it->sequence, false, it->recordAs ? it->recordAs(it->worker->result) : it->worker->result);
        it->visible->finish(it->worker->result);
        it = list.erase(it);
    }
}

void Http::finish(HttpRequest::State& state, HttpResult result) { state.finish(std::move(result)); }

// Zero, negative values and NaN fail the comparison and give the default. Requests already started
// keep the timeout they were passed.
void Http::setTimeout(double seconds) { timeoutSetting() = seconds > 0 ? seconds : kDefaultTimeoutSeconds; }

double Http::timeout() { return timeoutSetting(); }

void Http::setStandIn(StandIn fn) { standIn() = std::move(fn); }

const char* toString(HttpError error) {
    switch (error) {
    case HttpError::None: return "ok";
    case HttpError::BadAddress: return "not an http or https address";
    case HttpError::NoConnection: return "no connection";
    case HttpError::Timeout: return "timed out";
    case HttpError::Status: return "error status";
    case HttpError::TooLarge: return "reply too large";
    case HttpError::Tls: return "certificate not verified";
    case HttpError::Cancelled: return "cancelled";
    }
    return "unknown";
}

}  // namespace platform
