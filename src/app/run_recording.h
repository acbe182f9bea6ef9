// The application's side of recordings: what a run's header holds, where a run records, and a
// replay from loading the file to the report of how it went.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/recording.h"
#include "platform/replayer.h"

namespace app {

constexpr const char* kLastRunFile = "last-run.qrec";

// The names and sizes of every file of the content folder, hashed: a quick fingerprint of the
// generated content a run saw.
std::string contentHash(const std::string& root);

// contentHash(root) on a worker thread (at the first get() where the build has none): a walk
// over thousands of files that need not hold up the window opening.
std::shared_future<std::string> contentHashAhead(const std::string& root);

// The header of this run: build, content (its hash, as contentHash gives it), seed, screen,
// settings, the data folder as it is now.
platform::RecordingHeader describeRun(const Options& options, std::uint64_t seed, std::string contentHash);

// Where this run records: --record, else the data folder's last-run.qrec for window runs that are
// not replays; empty for none.
std::string recordingPath(const Options& options);

struct LoadedReplay {
    std::optional<platform::ParsedRecording> recording;
    std::string error;  // why it cannot be replayed
};

// Reads the recording and checks it was made by this build with this content.
LoadedReplay loadReplay(const std::string& path, const std::string& resourcesRoot);

// The run becomes the recorded one: headless, its seed and screen; its data folder is restored
// into --data-dir or a fresh folder. Returns false (and says why) when that folder cannot be made.
bool prepareReplay(const platform::RecordingHeader& header, Options& options);
// The recorded settings replace this run's.
void applyRecordedSettings(const platform::RecordingHeader& header);

// Plays every recorded frame; returns the exit code (0 the same trace, 3 a trace that differs).
int playReplay(platform::Engine& engine, platform::Host& host, platform::Replayer& replayer, const Options& options,
               const std::string& cutNote);

}  // namespace app
