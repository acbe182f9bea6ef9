/*
 * Decides whether a recorded run counts by replaying it in a child process of the same program. On
 * the server side, submitted jobs wait in a queue for worker threads; each worker writes the
 * recording to a temporary folder, starts the child, reads its output under a deadline and turns
 * the last line into a verdict for the caller's future. On the child's side, the recording is
 * checked, replayed in a fresh data folder and scored from the trace. One mutex guards the queue,
 * the set of running children and the stopping flag, which together let a stop reach waiting and
 * running jobs alike.
 */
#include "run_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/run_recording.h"
#include "platform/online/player_file.h"
#include "platform/recording.h"
#include "platform/storage.h"

extern char** environ;

namespace scoreserver {
namespace fs = std::filesystem;
namespace {

// Settings that change the rules of a run: such runs are the developers', not scores.
constexpr const char* kDevelopmentSettings[] = {"development", "editor", "metButtonFreeCoins", "effaceMemoire"};

Verdict refused(std::string reason) {
    Verdict v;
    v.reason = std::move(reason);
    return v;
}

// mkdtemp replaces the X characters in place, so `pattern` then holds the real name. An empty
// result means no folder was made, and callers must check for it.
std::string makeTempFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The best score the trace's baskets reached.
std::int64_t bestScoreInTrace(const std::string& path) {
    std::ifstream in(path);
    std::int64_t best = 0;
    for (std::string line; std::getline(in, line);) {
        // A cheap text search spares parsing lines that cannot be basket events. The parsed event
        // is still checked below, since the word could stand in another field.
        if (line.find("\"basket\"") == std::string::npos) continue;
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("e", "") == "basket" && event.contains("score") &&
            event["score"].is_number_integer())
            best = std::max(best, event["score"].get<std::int64_t>());
    }
    return best;
}

// Returns the reason to refuse the run, or nullopt when the header raises no objection. The
// player's identity comes from the player file stored inside the recording.
std::optional<std::string> headerProblem(const platform::RecordingHeader& header, const std::string& playerId) {
    for (const auto& [key, value] : header.settings)
        for (const char* dev : kDevelopmentSettings)
            if (key == dev && value == "true") return "the run was played with the development setting " + key;
    for (const auto& f : header.files) {
        if (f.path != platform::kOnlinePlayerFile) continue;
        const auto player = platform::parseOnlinePlayer(f.contents);
        if (player && player->id != playerId) return std::string("the run was played by another player");
    }
    return std::nullopt;
}

}  // namespace

// Needs only the bytes and starts no replay, so a recording can be turned down before the costly
// part. verifyRecording applies the same check again in the child.
std::optional<std::string> recordingProblem(const std::string& bytes, const std::string& playerId) {
    const auto parsed = platform::readRecording(bytes);
    if (!parsed.readable) return "not a recording: " + parsed.error;
    return headerProblem(parsed.header, playerId);
}

Verdict verifyRecording(const std::string& path, const std::string& resources, const std::string& playerId) {
    const auto bytes = platform::Storage::readFile(path);
    if (!bytes) return refused("the recording cannot be read");
    if (auto problem = recordingProblem(*bytes, playerId)) return refused(*problem);
    // recordingProblem returns only a reason, so the recording is read again here for its frame
    // count.
    const auto parsed = platform::readRecording(*bytes);
    const auto loaded = app::loadReplay(path, resources);
    if (!loaded.recording) return refused(loaded.error);

    const std::string work = makeTempFolder("quillmoor-verify");
    if (work.empty()) return refused("the server cannot make a folder for the replay");
    app::Options options;
    options.replay = path;
    options.resources = resources;
    // An empty data folder keeps saves of earlier replays out of this one. The trace lies beside
    // it, and both go when `work` is removed.
    options.dataDir = work + "/data";
    options.trace = work + "/trace.jsonl";
    fs::create_directories(options.dataDir);
    const int code = app::runApplication(options);
    Verdict verdict;
    if (code == 0) {
        verdict.ok = true;
        // The score is the highest one the replay itself reached, taken from the trace it has just
        // written; a run without baskets scores 0.
        verdict.score = bestScoreInTrace(options.trace);
        verdict.frames = parsed.frames;
    } else if (code == 3) {
        verdict.reason = "the replay does not reproduce the recorded run";
    } else {
        verdict.reason = "the recording cannot be replayed";
    }
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed leaves the verdict as
    // it is.
    fs::remove_all(work, ec);
    return verdict;
}

std::string verdictToJson(const Verdict& v) {
    return nlohmann::json{{"ok", v.ok}, {"score", v.score}, {"frames", v.frames}, {"reason", v.reason}}.dump();
}

namespace {

// A whole number that fits in 64 bits, or nullopt (a fraction, a text, a number beyond the range).
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value) {
    // is_number_integer is true for unsigned values as well, so this test must come first:
    // 9223372036854775808, one above the largest signed value, would otherwise turn negative.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

// The child's last line of output. Anything but a verdict as the child prints it (a line cut
// short, a stray line, a field of the wrong kind) refuses the run; it never stops the server.
Verdict verdictFromJson(const std::string& text) {
    // With false as the last argument, bad JSON gives a discarded value instead of an exception,
    // and the is_object test below refuses it.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const Verdict unreadable = refused("the replay stopped before it could finish");
    if (!json.is_object() || !json.contains("ok") || !json["ok"].is_boolean()) return unreadable;
    Verdict v;
    v.ok = json["ok"].get<bool>();
    // A missing score, frame count or reason keeps the default of Verdict; only a field of the
    // wrong kind makes the answer unreadable.
    if (json.contains("score")) {
        const auto score = wholeNumber(json["score"]);
        if (!score) return unreadable;
        v.score = *score;
    }
    if (json.contains("frames")) {
        const auto frames = wholeNumber(json["frames"]);
        if (!frames) return unreadable;
        v.frames = static_cast<long>(*frames);
    }
    if (json.contains("reason")) {
        if (!json["reason"].is_string()) return unreadable;
        v.reason = json["reason"].get<std::string>();
    }
    return v;
}

RunVerifier::RunVerifier(Options options) : options_(std::move(options)) {
    for (int i = 0; i < std::max(1, options_.workers); ++i) threads_.emplace_back([this] { work(); });
}

// Stopping first is what lets the joins return: idle workers wake up, and a worker reading from a
// child sees the pipe end once that child is killed.
RunVerifier::~RunVerifier() {
    stop();
    for (auto& t : threads_) t.join();
}

// All under one lock, so no job or child can slip in between: submit and runChild test the flag
// under the same mutex. Queued jobs get a verdict here because no worker will take them any more,
// and their callers may be waiting on the futures. A second call finds the queue empty and does no
// harm.
void RunVerifier::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const int pid : children_) kill(pid, SIGKILL);
    for (auto& job : queue_) job.verdict.set_value(refused("the server is stopping"));
    queue_.clear();
    wake_.notify_all();
}

std::optional<std::future<Verdict>> RunVerifier::submit(std::string recording, std::string playerId) {
    std::lock_guard lock(mutex_);
    // The limit counts waiting jobs only, not those a worker has already taken. With a limit of 8
    // and 2 busy workers, 10 jobs can be in hand.
    if (stopping_ || static_cast<int>(queue_.size()) >= options_.queueLimit) return std::nullopt;
    auto& job = queue_.emplace_back();
    job.recording = std::move(recording);
    job.playerId = std::move(playerId);
    // The future must be taken before the lock is released, because a worker may then move the job
    // out of the queue and leave `job` dangling.
    auto future = job.verdict.get_future();
    wake_.notify_one();
    return future;
}

void RunVerifier::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so several replays can go on at once and submit does not wait for
        // them.
        job.verdict.set_value(runChild(job));
    }
}

Verdict RunVerifier::runChild(const Job& job) {
    const std::string folder = makeTempFolder("quillmoor-run");
    if (folder.empty()) return refused("the server cannot keep the recording to replay it");
    const std::string path = folder + "/run.qrec";
    // Removes the folder on every return below, whether the run was judged or refused.
    struct Cleanup {
        std::string folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } cleanup{folder};
    {
        // The inner scope closes the file, and so flushes it, before the child opens it.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(job.recording.data(), static_cast<std::streamsize>(job.recording.size()));
        if (!file) return refused("the server cannot keep the recording");
    }

    int out[2];
    // Close-on-exec keeps children started by other workers from inheriting this pipe. One holding
    // the write end would delay the end of file until it exited. The copy made on descriptor 1
    // below does not carry the flag, so the right child keeps its output.
    if (pipe2(out, O_CLOEXEC) != 0) return refused("the server cannot start a replay");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {options_.program, "--verify", path, "--resources", options_.resources,
                                     "--player", job.playerId};
    std::vector<char*> argv;
    // argv only points into the strings of `args`, which must stay alive and unchanged until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    {
        // Spawning and registering happen under one lock. A stop either comes first and is seen
        // here, or comes later and finds the pid to kill.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            close(out[0]);
            close(out[1]);
            posix_spawn_file_actions_destroy(&actions);
            return refused("the server is stopping");
        }
        if (posix_spawn(&pid, options_.program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        if (pid > 0) children_.insert(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go, or read would never report end of file after the child
    // exits.
    close(out[1]);
    if (pid <= 0) {
        close(out[0]);
        return refused("the server cannot start a replay");
    }

    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // Waits a second at most and then works out the time left again: with 2500 ms left it
        // polls for 1000. A timeout or an interrupted call just goes round the loop.
        const int ready = poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // Past the cap the output is still read but dropped, so a talkative child does not block
        // on a full pipe. The size is tested before appending, so at most 65535 + 4096 = 69631
        // bytes are kept.
        if (output.size() < 64 * 1024) output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    // The kill must precede the wait, which has no deadline and would otherwise last as long as
    // the child.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    // Collects the child so that it does not remain a zombie, trying again when a signal
    // interrupts the wait. The status is not used: a child that died early shows by its missing or
    // broken verdict.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(mutex_);
        children_.erase(pid);
    }
    if (timedOut) return refused("the replay took longer than the server allows");
    while (!output.empty() && output.back() == '\n') output.pop_back();
    // Whatever the game printed earlier is skipped. Without any newline the whole output is taken
    // as the verdict, and empty output is refused as unreadable.
    const auto lineStart = output.rfind('\n');
    return verdictFromJson(lineStart == std::string::npos ? output : output.substr(lineStart + 1));
}

}  // namespace scoreserver
