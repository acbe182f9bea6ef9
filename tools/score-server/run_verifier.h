// Checks a submitted run by playing its recording again with the game's own simulation, headless,
// with no window and no sound: the run counts only when the replay gives the very trace the
// recording holds, and its score is then the best score the replayed matches reached.
//
// Each check runs in a child process of the server's own program (`--verify`), so a recording
// that trips the game up costs one child, never the server, and the game's one-run-per-process
// state never mixes two runs. At most `workers` children run at once; a bounded queue holds the
// runs waiting for one, and a run that finds the queue full is turned away (the client retries).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace scoreserver {

struct Verdict {
    bool ok = false;
    std::int64_t score = 0;  // the replay's best match score, when ok
    long frames = 0;
    std::string reason;  // why the run does not count, when not ok
};

// The child's side: checks the recording at `path` (written by the game at `resources`' content)
// for the player `playerId` and returns the verdict. Runs one replay in this process.
Verdict verifyRecording(const std::string& path, const std::string& resources, const std::string& playerId);
// Why the bytes cannot be a run of `playerId`'s to replay (not a recording, a development run,
// another player's), or nullopt when they may be replayed.
std::optional<std::string> recordingProblem(const std::string& bytes, const std::string& playerId);
std::string verdictToJson(const Verdict& verdict);
Verdict verdictFromJson(const std::string& text);

class RunVerifier {
public:
    struct Options {
        std::string program;    // the server's own program, run as `program --verify ...`
        std::string resources;  // the game's content, as the players' games have it
        int workers = 2;
        int queueLimit = 64;
        double timeoutSeconds = 120;  // a replay taking longer is stopped and the run refused
    };
    explicit RunVerifier(Options options);
    ~RunVerifier();  // stops the children still running
    RunVerifier(const RunVerifier&) = delete;
    RunVerifier& operator=(const RunVerifier&) = delete;

    // The verdict to come, or nullopt when the queue is full or the verifier is stopping.
    std::optional<std::future<Verdict>> submit(std::string recording, std::string playerId);
    void stop();

private:
    struct Job {
        std::string recording, playerId;
        std::promise<Verdict> verdict;
    };
    void work();
    Verdict runChild(const Job& job);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::set<int> children_;  // pids running now
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace scoreserver
