// The time endpoint under load on loopback: 1,000 requests from 8 client threads (125 each, one
// kept-alive connection per thread). Reports requests per second and the 99th-percentile latency.
//   build/release/bench/time_server_bench
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "time_server.h"

namespace {

constexpr int kThreads = 8;
// Should divide evenly by kThreads, as 1000 / 8 = 125 does; with 7 threads only 7 * 142 = 994
// requests would be sent.
constexpr int kRequests = 1000;

void BM_TimeServerThousandRequestsEightThreads(benchmark::State& state) {
    // Done before any thread starts, because changing the environment while other threads read it
    // is undefined.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    timeserver::Options options;
    options.port = 0;
    options.accessLog = false;
    timeserver::TimeServer server(options);
    const int port = server.bind();
    if (port <= 0) {
        state.SkipWithError("cannot bind a loopback port");
        return;
    }
    std::thread serving([&server] { server.listen(); });
    while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::vector<double> latencies;
    long failures = 0;
    // Sums only the client phases, leaving out server start and stop.
    double seconds = 0;
    for (auto _ : state) {
        // One vector per thread, all created beforehand, so the clients record without a lock.
        std::vector<std::vector<double>> perThread(kThreads);
        std::atomic<long> failed{0};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int t = 0; t < kThreads; ++t) {
            clients.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // Small requests go out at once instead of waiting to be joined with later data,
                // which would show up as latency.
                client.set_tcp_nodelay(true);
                for (int i = 0; i < kRequests / kThreads; ++i) {
                    const auto sent = std::chrono::steady_clock::now();
                    auto res = client.Get("/get-time.php");
                    const auto back = std::chrono::steady_clock::now();
                    // A failed request is counted and its time is still recorded.
                    if (!res || res->status != 200) ++failed;
                    perThread[t].push_back(std::chrono::duration<double, std::micro>(back - sent).count());
                }
            });
        }
        for (auto& c : clients) c.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        failures += failed;
        for (auto& v : perThread) latencies.insert(latencies.end(), v.begin(), v.end());
    }
    // Stopping makes listen return, so that the join can finish.
    server.stop();
    serving.join();

    std::sort(latencies.begin(), latencies.end());
    // Needs the sorted vector. With 20 * 1000 samples, 0.99 * 19,999 is cut to index 19,799, and
    // 1.0 gives the last, the maximum.
    const auto at = [&](double q) { return latencies.empty() ? 0 : latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    state.counters["requests_per_s"] = seconds > 0 ? static_cast<double>(latencies.size()) / seconds : 0;
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    state.counters["failed"] = static_cast<double>(failures);
    state.SetItemsProcessed(static_cast<std::int64_t>(latencies.size()));
}
// Real time, since the main thread mostly waits for the clients.
BENCHMARK(BM_TimeServerThousandRequestsEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
