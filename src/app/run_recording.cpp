/*
 * Puts the circumstances of a run into a recording's header and recreates them for a replay.
 * describeRun gathers build, content hash, seed, screen, settings and data files; loadReplay
 * accepts a recording when its build and content match the present ones. From that header
 * prepareReplay rewrites the options and restores the data files, and applyRecordedSettings
 * replaces the settings. playReplay then steps the engine through the frames and turns the trace
 * comparison into an exit code. Settings and data files are read as they stand at the call, so
 * describeRun has to come before the game changes them.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/log.h"
#include "platform/online/player_file.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/threads.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// 1 MiB; a larger file is left out of the header.
constexpr std::uintmax_t kMaxRecordedFileBytes = 1u << 20;

// Fills the digits from the right, lowest four bits first, and keeps the leading zeros, so the
// text has 16 characters for any value: 255 becomes 00000000000000ff.
std::string hex(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

// The files of the data folder the game reads back: saves and records, not pictures or recordings.
bool worthRecording(const fs::directory_entry& entry) {
    // With an error code, file_size reports a failure as the largest possible value instead of
    // throwing, so a file whose size cannot be read falls to the size limit below.
    std::error_code ec;
    if (!entry.is_regular_file(ec) || entry.file_size(ec) > kMaxRecordedFileBytes) return false;
    const auto ext = entry.path().extension().string();
    return ext != ".qrec" && ext != ".png" && ext != ".tmp";
}

std::string describe(const platform::RecordingHeader& h) {
    return "quillmoor " + h.gameVersion + " (content " + h.contentHash + ")";
}

}  // namespace

// Collects path and size of the regular files, sorts them and hashes the list; the files
// themselves are not opened. Paths are relative to root with forward slashes, so the same content
// in another folder gives the same hash.
std::string contentHash(const std::string& root) {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError))
            // Lexically: fs::relative resolves every path's links, a dozen system calls a file.
            files.emplace_back(it->path().lexically_relative(root).generic_string(), it->file_size(sizeError));
    }
    // Directory iteration has no fixed order; without the sort, equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // A zero byte closes each text, so that name "a1" with size 2 does not run together like
        // name "a" with size 12.
        h = (h ^ 0) * 1099511628211ull;
    };
    for (const auto& [name, size] : files) {
        mix(name);
        mix(std::to_string(size));
    }
    return hex(h);
}

std::shared_future<std::string> contentHashAhead(const std::string& root) {
    const auto policy = platform::workerThreadsAvailable() ? std::launch::async : std::launch::deferred;
    // The lambda takes its own copy of root, since the caller's string may be gone when the walk
    // runs. With the async policy, dropping the last copy of the future waits for the walk to
    // finish.
    return std::async(policy, [root] { return contentHash(root); }).share();
}

platform::RecordingHeader describeRun(const Options& options, std::uint64_t seed, std::string contentHash) {
    platform::RecordingHeader h;
    h.gameVersion = QUILLMOOR_VERSION;
    h.contentHash = std::move(contentHash);
    h.seed = seed;
    h.width = options.width;
    h.height = options.height;
    h.headless = options.headless;
    for (const auto& [key, value] : platform::Settings::all()) h.settings.emplace_back(key, value);
    const fs::path data = platform::Storage::persistentDataPath();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        if (!worthRecording(*it)) continue;
        auto contents = platform::Storage::readFile(it->path().string());
        if (!contents) continue;
        std::error_code relError;
        const std::string relative = fs::relative(it->path(), data, relError).generic_string();
        // The player file goes into the recording as redactedOnlinePlayer returns it, not as it is
        // on disk.
        if (relative == platform::kOnlinePlayerFile) *contents = platform::redactedOnlinePlayer(*contents);
        h.files.push_back({relative, std::move(*contents)});
    }
    // Sorted by path, so the header does not depend on the order in which the folder was walked.
    std::sort(h.files.begin(), h.files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return h;
}

// An explicit --record wins even for headless runs and replays. The folder is created only on the
// way to the default file.
std::string recordingPath(const Options& options) {
    if (!options.record.empty()) return options.record;
    if (options.headless || !options.replay.empty()) return {};
    const std::string folder = platform::Storage::persistentDataPath();
    platform::Storage::createFolder(folder);  // a first run finds no folder yet
    return folder + "/" + kLastRunFile;
}

LoadedReplay loadReplay(const std::string& path, const std::string& resourcesRoot) {
    auto bytes = platform::Storage::readFile(path);
    if (!bytes) return {std::nullopt, "cannot read the recording " + path};
    auto parsed = platform::readRecording(*bytes);
    if (!parsed.readable) return {std::nullopt, "cannot replay " + path + ": " + parsed.error};
    platform::RecordingHeader here;
    here.gameVersion = QUILLMOOR_VERSION;
    here.contentHash = contentHash(resourcesRoot);
    // Both must match, since another build or other content could play the same input differently.
    // The message names both sides.
    if (parsed.header.gameVersion != here.gameVersion || parsed.header.contentHash != here.contentHash)
        return {std::nullopt, "cannot replay " + path + ": it was recorded by " + describe(parsed.header) +
                                  ", this is " + describe(here)};
    return {std::move(parsed), {}};
}

// Overwrites the seed and size of the command line and marks them as given. The data folder must
// be settled before the files are written, because their targets are built from options.dataDir.
bool prepareReplay(const platform::RecordingHeader& header, Options& options) {
    options.headless = true;
    options.seed = header.seed;
    options.seedGiven = true;
    options.width = header.width;
    options.height = header.height;
    options.sizeGiven = true;
    if (options.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "quillmoor-replay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            std::cerr << "quillmoor: cannot make a data folder for the replay\n";
            return false;
        }
        options.dataDir = pattern;
    }
    for (const auto& f : header.files) {
        const fs::path relative(f.path);
        // Only plain paths inside the folder: a recording is outside input.
        bool inside = !relative.empty() && relative.is_relative();
        // "saves/a.dat" passes; "../a.dat" and "/a.dat" do not. A refused file is skipped with a
        // warning and the rest are still restored.
        for (const auto& part : relative) inside = inside && part != ".." && part != ".";
        if (!inside) {
            platform::logWarning("replay: the recorded file \"" + f.path + "\" is not inside the data folder; skipped");
            continue;
        }
        const fs::path target = fs::path(options.dataDir) / relative;
        platform::Storage::createFolder(target.parent_path().string());
        if (!platform::Storage::writeFileAtomic(target.string(), f.contents).ok)
            platform::logWarning("replay: cannot restore " + target.string());
    }
    return true;
}

void applyRecordedSettings(const platform::RecordingHeader& header) {
    // Without the reset, a setting that the recording does not mention would keep this run's
    // value.
    platform::Settings::resetToDefaults();
    for (const auto& [key, value] : header.settings) platform::Settings::set(key, value);
}

int playReplay(platform::Engine& engine, platform::Host& host, platform::Replayer& replayer, const Options& options,
               const std::string& cutNote) {
    double seconds = 0;
    long frame = 0;
    while (replayer.nextFrame(seconds)) {
        host.pumpEvents();
        engine.frame(seconds);
        // Captures come after the engine's frame, so they show its result. Frames count from 0
        // here: --capture 0:a.png takes the first one.
        for (const auto& c : options.captures)
            if (c.frame == frame) host.capture(c.file);
        ++frame;
    }
    replayer.finish();
    // A cut recording is only reported; the exit code still depends on the trace of the frames
    // that were played.
    if (!cutNote.empty())
        std::cerr << "replay: " << cutNote << "; played the " << replayer.framesPlayed()
                  << " frames of its whole blocks\n";
    if (auto differs = replayer.firstDifference()) {
        std::cerr << "replay: the trace first differs from the recorded run's at frame " << *differs << '\n';
        return 3;
    }
    std::cerr << "replay: " << replayer.framesPlayed() << " frames, the same trace as the recorded run\n";
    return 0;
}

}  // namespace app
