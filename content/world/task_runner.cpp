/*
 * Hands each stored job to parallelFor by index and rewraps a std::exception as a runtime_error
 * whose message starts with the job's name.
 */
#include "world/task_runner.h"

#include <exception>
#include <stdexcept>

#include "common/parallel.h"

namespace world {

void TaskRunner::runAll(unsigned threads) const {
    content::parallelFor(
        tasks_.size(),
        [&](size_t i) {
            try {
                tasks_[i].run();
            } catch (const std::exception& e) {
                throw std::runtime_error(tasks_[i].name + ": " + e.what());
            }
        },
        threads);
}

}  // namespace world
