// The worker threads behind Http::get: one libcurl transfer per request, each on its own thread.
// Workers only write their request's shared state and publish it with one atomic flag; the main
// thread polls that flag. At shutdown every transfer is cut short and joined.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/http.h"

namespace platform {

struct HttpRequest::State {
    std::atomic<bool> finished{false};
    HttpResult result;  // written by the worker before `finished`, read by the main thread after
    void finish(HttpResult r) {
        result = std::move(r);
        finished.store(true, std::memory_order_release);
    }
};

class HttpWorker {
public:
    static void start(std::shared_ptr<HttpRequest::State> state, std::string url, double timeoutSeconds,
                      HttpOptions options = {});
    // Transfers still running (tests use it to see that none is left behind).
    static int running();
};

}  // namespace platform
