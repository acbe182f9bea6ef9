// Http requests in the browser: the page's fetch(), answered between frames on the main thread (there
// are no threads here). The same rules as the desktop transfer: a 2xx status, a body of at most
// Http::kMaxBodyBytes, the whole exchange within the timeout.
#include <emscripten.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/curl/http_worker.h"

namespace {

struct InFlight {
    std::shared_ptr<platform::HttpRequest::State> state;
    std::string url;
    std::string method;
};

std::map<int, InFlight>& inFlight() {
    static std::map<int, InFlight> requests;
    return requests;
}

enum Outcome { kAnswered = 0, kNoConnection = 1, kTimedOut = 2 };

}  // namespace

// No cookies or credentials of the page go with the game's requests.
EM_JS(void, quillmoor_fetch, (int id, const char* url, int timeoutMs, const char* method, const char* body,
                              int bodyLength, const char* headersJson), {
    var address = UTF8ToString(url);
    var init = {method: UTF8ToString(method), cache: 'no-store', credentials: 'omit', redirect: 'follow'};
    var headers = JSON.parse(UTF8ToString(headersJson));
    if (headers.length) init.headers = headers;
    if (init.method !== 'GET') init.body = HEAPU8.slice(body, body + bodyLength);
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timedOut = false;
    var timer = setTimeout(function() {
        timedOut = true;
        if (controller) controller.abort();
    }, timeoutMs);
    function done(outcome, status, bytes) {
        clearTimeout(timer);
        var length = bytes ? bytes.length : 0;
        var ptr = length ? _malloc(length) : 0;
        if (ptr) HEAPU8.set(bytes, ptr);
        _quillmoor_fetch_done(id, outcome, status, ptr, length);
        if (ptr) _free(ptr);
    }
    if (controller) init.signal = controller.signal;
    fetch(address, init)
        .then(function(reply) {
            return reply.arrayBuffer().then(function(body) {
                if (timedOut) done(2, 0, null);
                else done(0, reply.status, new Uint8Array(body));
            });
        })
        .catch(function() { done(timedOut ? 2 : 1, 0, null); });
});

extern "C" EMSCRIPTEN_KEEPALIVE void quillmoor_fetch_done(int id, int outcome, int status, const char* body, int length) {
    using platform::HttpError;
    auto it = inFlight().find(id);
    if (it == inFlight().end()) return;
    InFlight request = std::move(it->second);
    inFlight().erase(it);
    platform::HttpResult result;
    result.status = status;
    const std::string what = request.method + " " + request.url + ": ";
    if (outcome == kTimedOut) {
        result.error = HttpError::Timeout;
        result.reason = what + "timed out";
    } else if (outcome != kAnswered) {
        // The page learns nothing more of a refused connection, a name not found or a
        // cross-origin refusal: all read as no connection.
        result.error = HttpError::NoConnection;
        result.reason = what + "no connection";
    } else if (status < 200 || status > 299) {
        result.error = HttpError::Status;
        result.reason = what + "status " + std::to_string(status);
    } else if (static_cast<std::size_t>(length) > platform::Http::kMaxBodyBytes) {
        result.error = HttpError::TooLarge;
        result.reason = what + "reply too large (" + std::to_string(length) + " bytes)";
    } else {
        result.body.assign(body ? body : "", body ? static_cast<std::size_t>(length) : 0);
    }
    request.state->finish(std::move(result));
}

namespace platform {

void HttpWorker::start(std::shared_ptr<HttpRequest::State> state, std::string url, double timeoutSeconds,
                       HttpOptions options) {
    static int next = 0;
    const int id = ++next;
    inFlight()[id] = {std::move(state), url, options.method};
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : options.headers) headers.push_back({name, value});
    quillmoor_fetch(id, url.c_str(), static_cast<int>(timeoutSeconds * 1000.0), options.method.c_str(),
                    options.body.data(), static_cast<int>(options.body.size()), headers.dump().c_str());
}

int HttpWorker::running() { return static_cast<int>(inFlight().size()); }

}  // namespace platform
