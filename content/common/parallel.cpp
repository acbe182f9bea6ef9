/*
 * Hands out indices from one atomic counter, so a free thread takes the next job however long the
 * others need. The calling thread works too, and the workers use its locals by reference, so they
 * must be joined before it returns.
 */
#include "common/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace content {

void parallelFor(size_t count, const std::function<void(size_t)>& job, unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than jobs, and at least one even for a count of 0.
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(count, 1)));
    std::atomic<size_t> nextIndex{0};
    std::mutex failMutex;
    size_t failIndex = count;
    std::exception_ptr failure;
    auto worker = [&] {
        for (size_t i = nextIndex++; i < count; i = nextIndex++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failMutex);
                // A failure does not stop the loop, so the remaining jobs still run.
                if (i < failIndex) {
                    failIndex = i;
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace content
