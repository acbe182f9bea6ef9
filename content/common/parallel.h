#pragma once
// Runs independent jobs (one per output item) over a few threads. Each job writes its own files,
// so the result does not depend on the order the threads take them.
#include <cstddef>
#include <functional>

namespace content {

// Calls job(i) for i in [0, count). Any exception is rethrown after all threads joined (the one
// of the lowest index, so the message is the same each run). threads 0 = hardware threads.
void parallelFor(size_t count, const std::function<void(size_t)>& job, unsigned threads = 0);

}  // namespace content
