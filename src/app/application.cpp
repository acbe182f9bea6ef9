/*
 * Builds a game run from parsed options, plays it and tears it down. runMain() turns the command
 * line into options, and runApplication() takes them through start() and runToEnd(). start() works
 * in a fixed order: replay and script, settings, paths and seed, host and modules, then the first
 * scene. After that either a Replayer or a HeadlessDriver plays the frames, and finish() writes
 * what is kept before the engine's objects are destroyed. The steps share one Parts object.
 */
#include "app/application.h"

#include <fstream>
#include <iostream>
#include <random>

#include "app/headless_driver.h"
#include "app/run_recording.h"
#include "app/script.h"
#include "app/wav_recorder.h"
#include "platform/driver.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/recorder.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/trace.h"
#include "scenes/scenes.h"

namespace app {
namespace {

// The development option is set after the file is loaded, so it wins over a value in the file.
void applySettings(const Options& o) {
    if (!o.settings.empty()) platform::Settings::loadFile(o.settings);
    if (o.development) platform::Settings::set("development", "true");
}

// A headless run without a given seed uses the default in Options, so it repeats; only window play
// without a seed draws a random one.
std::uint64_t chooseSeed(const Options& o) {
    if (o.seedGiven || o.headless) return o.seed;
    return std::random_device{}();  // window play differs run to run; headless runs reproduce
}

bool writeStateDump(const std::string& path) {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (const auto& [section, dump] : platform::driverHooks().dumpState)
        if (dump) state[section] = dump();
    std::ofstream out(path, std::ios::trunc);
    out << state.dump(2) << '\n';
    // A file that could not be opened leaves the stream failed, so this one test covers opening as
    // well as writing.
    if (!out) {
        platform::logError("cannot write the state dump " + path);
        return false;
    }
    return true;
}

}  // namespace

// Members are destroyed in reverse order, so the driver goes before the host and the engine it
// holds references to. Keep the engine declared ahead of them.
struct StartedRun::Parts {
    Options options;
    std::optional<platform::ParsedRecording> recording;
    std::string replayNote;
    std::optional<Script> script;
    std::uint64_t seed = 0;
    platform::Engine engine;
    std::unique_ptr<platform::Host> host;
    std::vector<std::unique_ptr<platform::EngineModule>> modules;
    WavRecorder audioOut;
    std::unique_ptr<platform::Recorder> recorder;
    std::unique_ptr<platform::Replayer> replayer;
    std::unique_ptr<HeadlessDriver> driver;
    bool finished = false;
};

StartedRun::StartedRun() : parts_(std::make_unique<Parts>()) {}
StartedRun::~StartedRun() { finish(); }

// Returns 1 or 2 at the first step that fails. started_ is set only at the very end, so after a
// failed start step() gives false and runToEnd() gives 1.
int StartedRun::start(const Options& given, const HostFactory& makeHost) {
    Parts& p = *parts_;
    p.options = given;
    Options& options = p.options;
    if (!options.replay.empty()) {
        // The content root is passed by hand because Resources::setRoot() runs only further down.
        auto loaded = loadReplay(options.replay, options.resources.empty() ? platform::Resources::root() : options.resources);
        if (!loaded.recording) {
            std::cerr << "quillmoor: " << loaded.error << '\n';
            return 1;
        }
        p.recording = std::move(loaded.recording);
        if (!prepareReplay(p.recording->header, options)) return 1;
        if (!p.recording->ended) p.replayNote = p.recording->error;
    }
    if (!options.script.empty()) {
        auto parsed = readScriptFile(options.script);
        if (!parsed.script) {
            std::cerr << parsed.error << '\n';
            return 2;
        }
        p.script = std::move(parsed.script);
    }
    if (!options.trace.empty() && !platform::Trace::openFile(options.trace)) return 1;
    applySettings(options);
    // Recorded settings go on after the settings file and the development option, so the replay
    // has the last word.
    if (p.recording) applyRecordedSettings(p.recording->header);
    if (!options.dataDir.empty()) platform::Storage::setPersistentDataPath(options.dataDir);
    if (!options.resources.empty()) platform::Resources::setRoot(options.resources);
    p.seed = chooseSeed(options);
    platform::Random::seed(p.seed);
    platform::Screen::setSize(options.width, options.height);
    platform::InputState::reset();
    platform::Trace::setFrame(0);

    const std::string recordTo = recordingPath(options);
    // The future is empty when nothing is recorded, and get() on an empty one is an error; the
    // call below stands under the same recordTo condition.
    const auto hashOfContent = recordTo.empty() ? std::shared_future<std::string>{} : contentHashAhead(platform::Resources::root());
    platform::HostConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    // The window opens at half the phone's pixels unless a size was asked for.
    config.windowWidth = options.sizeGiven ? options.width : options.width / 2;
    config.windowHeight = options.sizeGiven ? options.height : options.height / 2;
    p.host = makeHost ? makeHost(p.engine, config) : platform::createHost(p.engine, config);
    if (!p.host) return 1;
    p.modules = platform::installModules(p.engine, {options.headless});
    if (!options.audioOut.empty() && !p.audioOut.start(options.audioOut)) return 1;

    scenes::registerAll(p.engine);
    const std::string first = options.scene.empty() ? scenes::firstSceneName() : options.scene;
    if (!p.engine.hasScene(first)) {
        std::cerr << "quillmoor: no scene named " << first << '\n';
        return 2;
    }
    if (!recordTo.empty()) p.recorder = platform::Recorder::start(recordTo, describeRun(options, p.seed, hashOfContent.get()));
    // The recording is moved from here, so read nothing more from p.recording; the ending's error
    // was kept in replayNote earlier.
    if (p.recording) p.replayer = std::make_unique<platform::Replayer>(p.engine, std::move(*p.recording));
    p.engine.loadSceneNow(first);
    // A replay gets no driver, so step() returns false for it and only runToEnd() can play it.
    if (!p.replayer) {
        p.driver = std::make_unique<HeadlessDriver>(p.engine, *p.host, p.script.value_or(Script{}), options);
        p.driver->setRecorder(p.recorder.get());
    }
    started_ = true;
    return 0;
}

platform::Engine& StartedRun::engine() { return parts_->engine; }

bool StartedRun::step() { return started_ && parts_->driver && !parts_->finished && parts_->driver->step(); }

int StartedRun::runToEnd() {
    Parts& p = *parts_;
    if (!started_) return 1;
    int code = 0;
    if (p.replayer) code = playReplay(p.engine, *p.host, *p.replayer, p.options, p.replayNote);
    else p.driver->run();
    return finish(code);
}

// Runs its body once; later calls, such as the destructor's, just return the code they were given.
// The state dump comes before destroyAll() because its hooks report on the running game. A failed
// dump turns 0 into 1 but leaves an earlier failure code as it was.
int StartedRun::finish(int code) {
    Parts& p = *parts_;
    if (!started_ || p.finished) return code;
    p.finished = true;
    if (p.driver) p.driver->finish();
    if (p.recorder) p.recorder->close();
    p.audioOut.finish();
    if (!p.options.dumpState.empty() && !writeStateDump(p.options.dumpState) && code == 0) code = 1;
    p.engine.destroyAll();
    platform::Trace::close();
    return code;
}

int runApplication(const Options& options, const HostFactory& makeHost) {
    StartedRun run;
    if (const int code = run.start(options, makeHost); code != 0) return code;
    return run.runToEnd();
}

int runMain(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = parseOptions(args);
    if (!parsed.options) {
        std::cerr << "quillmoor: " << parsed.error << '\n' << usage();
        return 2;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.version) {
        std::cout << "quillmoor " << QUILLMOOR_VERSION << '\n';
        return 0;
    }
    return runApplication(o);
}

}  // namespace app
