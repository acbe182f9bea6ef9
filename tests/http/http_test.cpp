// HTTP GET against a server on 127.0.0.1 run by the test: replies, failures, the timeout, the
// size limit, the frame loop going on meanwhile, and requests that outlive their owner.
#include "platform/http.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/curl/http_worker.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"
#include "support/loopback_server.h"

namespace {

using platform::Http;
using platform::HttpError;
using platform::HttpRequest;

// Awaits one request the way the game does: a routine polling it once a frame.
class Fetcher : public platform::Behaviour {
public:
    std::string url;
    // Null until the routine first runs. It is kept here as well as in the routine so that a test
    // can watch the request while the routine is suspended.
    std::shared_ptr<HttpRequest> request;
    // Set last, after okSeen and bodySeen, so a test that finds it true can read both.
    bool finished = false;
    bool okSeen = false;
    std::string bodySeen;

    void start() override { startRoutine(fetch()); }

    platform::Routine fetch() {
        // This local lives in the coroutine's frame, which is what keeps the reference held by the
        // predicate valid across the suspension.
        auto watched = Http::get(url);
        request = watched;
        // By reference: GCC 12 destroys a capturing lambda built inside co_await twice.
        co_await platform::until([&watched] { return watched->done(); });
        okSeen = watched->ok();
        bodySeen = watched->body();
        finished = true;
    }
};

using testing_support::Gate;

class HttpTest : public testing_support::EngineFixture {
protected:
    // All routes are registered before serving starts, so the server's threads never look up a
    // route while one is being added.
    void SetUp() override {
        EngineFixture::SetUp();
        // The requests go to 127.0.0.1 itself, never through a proxy of the machine.
        testing_support::clearProxies();
        server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("1700000000", "text/plain");
        });
        // This route and /big stand on either side of the limit: a body of exactly kMaxBodyBytes
        // must pass, and one byte more must fail.
        server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(Http::kMaxBodyBytes, 'x'), "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(Http::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until done(), with offset counting the bytes already
            // sent. It goes on to twice the limit, so a client that did not stop by itself would
            // end up with a body far too large.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(4096, 'y');
                if (offset < 2 * Http::kMaxBodyBytes)
                    sink.write(chunk.data(), chunk.size());
                else
                    sink.done();
                return true;
            });
        });
        server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/time"); });
        // Keeps a server thread blocked until the gate opens, so the gate must be opened before
        // the server can be stopped.
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content("late", "text/plain");
        });
        port = testing_support::serveOnLoopback(server, serverThread);
        ASSERT_GT(port, 0);
    }

    void TearDown() override {
        gate.open();
        waitForWorkers();
        testing_support::stopServing(server, serverThread);
        Http::setTimeout(Http::kDefaultTimeoutSeconds);
        Http::setStandIn({});
        EngineFixture::TearDown();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Steps frames (with a little real time between them for the worker) until `done` or 15 s.
    template <class Pred>
    int stepUntil(Pred done) {
        // The limit is in real time because the reply comes from another thread, whose progress a
        // frame count does not measure. Running out of time is not reported here, so callers check
        // their condition again afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    // Returns the request even if it never finished. The check is an EXPECT because ASSERT macros
    // cannot be used in a function that returns a value.
    std::shared_ptr<HttpRequest> getAndWait(const std::string& address) {
        auto request = Http::get(address);
        stepUntil([&] { return request->done(); });
        EXPECT_TRUE(request->done()) << address;
        return request;
    }

    // Gives up after about 2000 x 5 ms = 10 s without reporting it, so a test that relies on the
    // workers being gone must check running() itself.
    static void waitForWorkers() {
        for (int i = 0; i < 2000 && platform::HttpWorker::running() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // A port nothing listens on: taken from the system, then given back.
    static int closedPort() { return testing_support::freePort(); }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    Gate gate;
};

TEST_F(HttpTest, RepliesAndFailuresFromTheServer) {
    struct Case {
        std::string path;
        HttpError error;
        int status;
        std::size_t bodySize;
    };
    const Case cases[] = {
        {"/time", HttpError::None, 200, 10},
        {"/moved", HttpError::None, 200, 10},  // redirects are followed
        {"/exact", HttpError::None, 200, Http::kMaxBodyBytes},
        {"/big", HttpError::TooLarge, 200, 0},
        {"/big-chunked", HttpError::TooLarge, 200, 0},  // no length announced: cut while reading
        {"/nowhere", HttpError::Status, 404, 0},
        {"/error", HttpError::Status, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = getAndWait(url(c.path));
        EXPECT_EQ(request->error(), c.error) << request->reason();
        EXPECT_EQ(request->ok(), c.error == HttpError::None);
        // For a body over the limit the status is left unchecked, so the 200 in those two rows is
        // not a promise.
        if (c.error != HttpError::TooLarge) {
            EXPECT_EQ(request->status(), c.status);
        }
        // A failed request shows no body even when the server sent one: /error replies with four
        // letters, yet the size expected is 0.
        EXPECT_EQ(request->body().size(), c.bodySize);
        EXPECT_EQ(request->reason().empty(), c.error == HttpError::None);
    }
    // The table compares only sizes, so the content itself is checked once here.
    EXPECT_EQ(getAndWait(url("/time"))->body(), "1700000000");
}

TEST_F(HttpTest, ARefusedConnectionIsAFailure) {
    auto request = getAndWait("http://127.0.0.1:" + std::to_string(closedPort()) + "/time");
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), HttpError::NoConnection);
    // With no connection there was no reply to take a status from, so it stays 0.
    EXPECT_EQ(request->status(), 0);
    EXPECT_NE(request->reason().find("127.0.0.1"), std::string::npos) << request->reason();
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    // Listening, so the connection is made, but nobody ever reads or writes.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(s, 4), 0);
    // The zeroed address asked for port 0, which lets the system choose a free one; getsockname()
    // tells which it took.
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);

    Http::setTimeout(0.3);
    const auto started = std::chrono::steady_clock::now();
    auto request = getAndWait("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/time");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    close(s);
    EXPECT_EQ(request->error(), HttpError::Timeout) << request->reason();
    EXPECT_FALSE(request->ok());
    EXPECT_LT(waited, 5.0) << "the short timeout was used, not the default";
}

TEST_F(HttpTest, TheFrameLoopRunsWhileAReplyIsHeld) {
    auto& fetcher = engine.createObject("fetcher").addComponent<Fetcher>();
    // The address must be set before the first step(), because start() runs in that frame and
    // sends the request at once.
    fetcher.url = url("/held");
    step();
    ASSERT_NE(fetcher.request, nullptr);
    // The server holds its reply until the gate opens: every frame meanwhile runs and returns.
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_FALSE(fetcher.request->done());
    }
    EXPECT_FALSE(fetcher.finished);
    // One frame to start the routine and 30 in the loop above.
    EXPECT_EQ(platform::Time::frameCount(), 31);
    gate.open();
    stepUntil([&] { return fetcher.finished; });
    EXPECT_TRUE(fetcher.finished);
    EXPECT_TRUE(fetcher.okSeen);
    EXPECT_EQ(fetcher.bodySeen, "late");
}

TEST_F(HttpTest, RequestsOutliveTheirOwner) {
    auto& object = engine.createObject("fetcher");
    auto& fetcher = object.addComponent<Fetcher>();
    fetcher.url = url("/held");
    step();
    Http::get(url("/held"));  // nobody keeps this one at all
    engine.destroy(object);   // the routine and its request go while the reply is held
    // The object and its fetcher may be gone from here on, so the rest of the test looks only at
    // the worker count and never at those references.
    step(3);
    gate.open();
    // Two requests are held, and both workers must end by themselves once the gate opens, with
    // nobody left to poll them.
    waitForWorkers();
    EXPECT_EQ(platform::HttpWorker::running(), 0);
    step(3);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAddressesAreAccepted) {
    // Besides other schemes, the list has addresses with no scheme, no host or a single slash, and
    // two with a space or a line break, which would split the request line or add a header.
    const std::string refused[] = {"", "ftp://127.0.0.1/time", "file:///etc/passwd", "javascript:alert(1)",
                                   "market://details?id=game", "http://", "https:///path", "http:/127.0.0.1/",
                                   "http://127.0.0.1/a b", "http://127.0.0.1/\nHost: evil", "127.0.0.1:80/time"};
    for (const auto& address : refused) {
        SCOPED_TRACE(address);
        auto request = Http::get(address);
        EXPECT_TRUE(request->done()) << "refused at once, with no worker";
        EXPECT_EQ(request->error(), HttpError::BadAddress);
        EXPECT_FALSE(request->reason().empty());
    }
    // This count relies on TearDown() having waited for the workers of earlier tests, since one
    // left running would be counted here too.
    EXPECT_EQ(platform::HttpWorker::running(), 0);
    EXPECT_TRUE(getAndWait("HTTP://127.0.0.1:" + std::to_string(port) + "/time")->ok()) << "the scheme's case is free";
}

TEST_F(HttpTest, HttpsCertificatesAreVerified) {
    testing_support::TempFolder keys;
    // The option -nodes leaves the key without a passphrase, so the server can load it with nobody
    // there to type one.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                                keys.file("key.pem") + " -out " + keys.file("cert.pem");
    if (testing_support::runCommand(command) != 0) GTEST_SKIP() << "openssl is not available";
    httplib::SSLServer tls(keys.file("cert.pem").c_str(), keys.file("key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/time", [](const httplib::Request&, httplib::Response& res) { res.set_content("1", "text/plain"); });
    const int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread tlsThread([&] { tls.listen_after_bind(); });
    // Waits up to about 500 x 2 ms = 1 s for the server to run, so that both the request and the
    // later stop() meet a running server.
    for (int i = 0; i < 500 && !tls.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));

    // A certificate no authority signed: refused, whatever the server would say.
    auto request = getAndWait("https://127.0.0.1:" + std::to_string(tlsPort) + "/time");
    EXPECT_EQ(request->error(), HttpError::Tls) << request->reason();
    EXPECT_TRUE(request->body().empty());
    // The thread uses tls by reference, so it must be stopped and joined before the locals are
    // destroyed. The checks above are EXPECTs for the same reason: an early return would destroy a
    // joinable thread, which ends the program.
    tls.stop();
    tlsThread.join();
}

TEST_F(HttpTest, AStandInAnswersUnderTheSameRules) {
    Http::setStandIn([](const std::string& address) -> std::optional<platform::HttpResult> {
        platform::HttpResult r;
        if (address.ends_with("/time")) {
            r.status = 200;
            r.body = "42";
        } else if (address.ends_with("/gone")) {
            // No error is set here or for /huge: Http itself must turn the 404 into Status, and
            // the oversized body into TooLarge, as it does for replies from the network.
            r.status = 404;
            r.body = "not here";
        } else if (address.ends_with("/huge")) {
            r.status = 200;
            r.body.assign(Http::kMaxBodyBytes + 1, 'z');
        } else if (address.ends_with("/off")) {
            r.error = HttpError::NoConnection;
        } else {
            return std::nullopt;  // left to the network
        }
        return r;
    });
    auto time = Http::get("https://time.invalid/time");
    ASSERT_TRUE(time->done());
    EXPECT_EQ(time->body(), "42");
    EXPECT_EQ(Http::get("https://time.invalid/gone")->error(), HttpError::Status);
    EXPECT_TRUE(Http::get("https://time.invalid/gone")->body().empty());
    EXPECT_EQ(Http::get("https://time.invalid/huge")->error(), HttpError::TooLarge);
    auto off = Http::get("https://time.invalid/off");
    EXPECT_EQ(off->error(), HttpError::NoConnection);
    EXPECT_FALSE(off->reason().empty());
    EXPECT_EQ(Http::get("ftp://time.invalid/time")->error(), HttpError::BadAddress) << "checked before the stand-in";
    EXPECT_EQ(getAndWait(url("/moved"))->body(), "1700000000") << "what it leaves goes to the network";
}

}  // namespace
