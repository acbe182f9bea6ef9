/*
 * Runs each HTTP request as a blocking libcurl transfer on a thread of its own. A single Workers
 * object, built on first use, keeps the list of transfers behind a mutex; the threads themselves
 * never take that mutex. Each thread performs its transfer, hands the result to the request's
 * state and then marks its list entry as finished. Finished entries are joined and removed when
 * the next request starts, or at exit. Exit raises a stop flag that running transfers poll through
 * libcurl's progress callback.
 */
#include "platform/curl/http_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// `finished` is the last thing the thread touches, so joining after it is set hardly waits.
struct Transfer {
    std::thread thread;
    std::atomic<bool> finished{false};
};

// Owns the running transfers; its destruction at exit cancels and joins them, so no thread
// outlives libcurl or the request states.
class Workers {
public:
    // Runs before any transfer thread exists, as libcurl's global setup should.
    Workers() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~Workers() {
        // Raised before the joins: without it each join could wait for the transfer's whole
        // timeout. Joining with the mutex held cannot deadlock, since the threads don't lock it.
        stopping.store(true);
        std::lock_guard lock(mutex);
        for (auto& t : transfers)
            if (t.thread.joinable()) t.thread.join();
        transfers.clear();
        curl_global_cleanup();
    }

    void start(std::shared_ptr<HttpRequest::State> state, std::string url, double timeout, HttpOptions options) {
        // Held until the thread is stored in its entry; otherwise another caller could see
        // `finished` set on an entry whose thread is not yet assigned.
        std::lock_guard lock(mutex);
        pruneFinished();
        auto& transfer = transfers.emplace_back();
        transfer.thread = std::thread([this, &transfer, state = std::move(state), url = std::move(url), timeout,
                                       options = std::move(options)] {
            // The caller's result is published first, so for a moment running() may still count a
            // request that is already answered.
            state->finish(run(url, timeout, options));
            transfer.finished.store(true);
        });
    }

    int running() {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(transfers.begin(), transfers.end(),
                                              [](const Transfer& t) { return !t.finished.load(); }));
    }

    std::atomic<bool> stopping{false};

private:
    void pruneFinished() {
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (it->finished.load()) {
                // A std::thread must be joined before it is destroyed, or the program terminates.
                it->thread.join();
                it = transfers.erase(it);
            } else {
                ++it;
            }
        }
    }

    HttpResult run(const std::string& url, double timeout, const HttpOptions& options);

    std::mutex mutex;
    std::list<Transfer> transfers;  // a list: running threads hold references to their element
};

Workers& workers() {
    static Workers instance;
    return instance;
}

struct Receiver {
    std::string body;
    bool tooLarge = false;
};

// Called by libcurl for each piece of the body. A body of exactly the limit is accepted; the piece
// that would pass it is dropped whole.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& receiver = *static_cast<Receiver*>(user);
    const std::size_t n = size * count;
    if (receiver.body.size() + n > Http::kMaxBodyBytes) {
        receiver.tooLarge = true;
        return 0;  // makes libcurl stop the transfer
    }
    receiver.body.append(data, n);
    return n;
}

// A non-zero return makes libcurl abort, which classify() turns into Cancelled.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Workers*>(user)->stopping.load() ? 1 : 0;
}

HttpError classify(CURLcode code, bool tooLarge) {
    // Tested first because a stop made by receive() reaches here as a write error, which would
    // otherwise read as NoConnection.
    if (tooLarge) return HttpError::TooLarge;
    switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadAddress;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
    default: return HttpError::NoConnection;
    }
}

// The start of an error reply's body, for the log: printable characters only.
std::string errorBodyNote(const std::string& body) {
    std::string note;
    for (const char c : body) {
        if (note.size() >= 200) break;
        const auto u = static_cast<unsigned char>(c);
        // Line breaks and bytes outside ASCII each become a space, so the note stays on one log
        // line; a two-byte UTF-8 letter leaves two spaces.
        note += (u >= 0x20 && u < 0x7f) ? c : ' ';
    }
    return note.empty() ? note : " (" + note + ")";
}

HttpResult Workers::run(const std::string& url, double timeout, const HttpOptions& options) {
    HttpResult result;
    const std::string& method = options.method;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = HttpError::NoConnection;
        result.reason = method + " " + url + ": the HTTP client could not start";
        return result;
    }
    curl_slist* headers = nullptr;
    // libcurl copies each string, so the temporary may go, but the list itself must live until the
    // transfer is over.
    for (const auto& [name, value] : options.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    Receiver receiver;
    char message[CURL_ERROR_SIZE] = {};
    // At least 1 ms, because libcurl takes 0 as no limit: 2.5 s gives 2500, while 0.0004 s gives 0
    // and is raised to 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body; `options` outlives the transfer. The explicit size lets
        // it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads don't mix
    // Refuses a reply whose announced length is too large; receive() catches those that announce
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Http::kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    // Progress callbacks are off by default, and cancelling at exit depends on them.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quillmoor");

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Has to be read before the handle is cleaned up. It stays 0 when no reply came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    result.status = static_cast<int>(status);

    result.error = classify(code, receiver.tooLarge);
    // To libcurl a 404 is a completed transfer, so statuses outside 200–299 are turned into errors
    // here.
    if (result.error == HttpError::None && (status < 200 || status > 299)) result.error = HttpError::Status;
    switch (result.error) {
    case HttpError::None: result.body = std::move(receiver.body); break;
    case HttpError::Status:
        result.reason = method + " " + url + ": the server answered " + std::to_string(status);
        if (method != "GET") result.reason += errorBodyNote(receiver.body);
        break;
    case HttpError::TooLarge:
        result.reason = method + " " + url + ": the reply is larger than " + std::to_string(Http::kMaxBodyBytes) + " bytes";
        break;
    case HttpError::Timeout:
        result.reason = method + " " + url + ": no reply within " + std::to_string(timeoutMs) + " ms";
        break;
    default:
        // The error buffer holds the more specific text; when libcurl left it empty, the general
        // text for the code is used.
        result.reason = method + " " + url + ": " + (message[0] ? std::string(message) : curl_easy_strerror(code));
        break;
    }
    return result;
}

}  // namespace

void HttpWorker::start(std::shared_ptr<HttpRequest::State> state, std::string url, double timeoutSeconds,
                       HttpOptions options) {
    workers().start(std::move(state), std::move(url), timeoutSeconds, std::move(options));
}

int HttpWorker::running() { return workers().running(); }

}  // namespace platform
