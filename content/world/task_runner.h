#pragma once
// Independent picture jobs, run over a few threads. Each job writes its own files, so the bytes
// on disk never depend on which thread took which job.
#include <functional>
#include <string>
#include <vector>

namespace world {

class TaskRunner {
public:
    void add(std::string name, std::function<void()> run) { tasks_.push_back({std::move(name), std::move(run)}); }
    // Runs every job; a failure is rethrown once all threads are done, named after its job.
    void runAll(unsigned threads = 0) const;
    size_t size() const { return tasks_.size(); }

private:
    struct Task {
        std::string name;
        std::function<void()> run;
    };
    std::vector<Task> tasks_;
};

}  // namespace world
