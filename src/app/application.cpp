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

void applySettings(const Options& o) {
    if (!o.settings.empty()) platform::Settings::loadFile(o.settings);
    if (o.development) platform::Settings::set("development", "true");
}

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
    if (!out) {
        platform::logError("cannot write the state dump " + path);
        return false;
    }
    return true;
}

}  // namespace

int runApplication(const Options& given, const HostFactory& makeHost) {
    Options options = given;
    std::optional<platform::ParsedRecording> recording;
    std::string replayNote;
    if (!options.replay.empty()) {
        auto loaded = loadReplay(options.replay, options.resources.empty() ? platform::Resources::root() : options.resources);
        if (!loaded.recording) {
            std::cerr << "quillmoor: " << loaded.error << '\n';
            return 1;
        }
        recording = std::move(loaded.recording);
        if (!prepareReplay(recording->header, options)) return 1;
        if (!recording->ended) replayNote = recording->error;
    }
    std::optional<Script> script;
    if (!options.script.empty()) {
        auto parsed = readScriptFile(options.script);
        if (!parsed.script) {
            std::cerr << parsed.error << '\n';
            return 2;
        }
        script = std::move(parsed.script);
    }
    if (!options.trace.empty() && !platform::Trace::openFile(options.trace)) return 1;
    applySettings(options);
    if (recording) applyRecordedSettings(recording->header);
    if (!options.dataDir.empty()) platform::Storage::setPersistentDataPath(options.dataDir);
    if (!options.resources.empty()) platform::Resources::setRoot(options.resources);
    const std::uint64_t seed = chooseSeed(options);
    platform::Random::seed(seed);
    platform::Screen::setSize(options.width, options.height);
    platform::InputState::reset();
    platform::Trace::setFrame(0);

    platform::Engine engine;
    platform::HostConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    // The window opens at half the phone's pixels unless a size was asked for.
    config.windowWidth = options.sizeGiven ? options.width : options.width / 2;
    config.windowHeight = options.sizeGiven ? options.height : options.height / 2;
    auto host = makeHost ? makeHost(engine, config) : platform::createHost(engine, config);
    if (!host) return 1;
    auto modules = platform::installModules(engine, {options.headless});
    WavRecorder audioOut;
    if (!options.audioOut.empty() && !audioOut.start(options.audioOut)) return 1;

    scenes::registerAll(engine);
    const std::string first = options.scene.empty() ? scenes::firstSceneName() : options.scene;
    if (!engine.hasScene(first)) {
        std::cerr << "quillmoor: no scene named " << first << '\n';
        return 2;
    }
    std::unique_ptr<platform::Recorder> recorder;
    if (const auto path = recordingPath(options); !path.empty())
        recorder = platform::Recorder::start(path, describeRun(options, seed));
    std::unique_ptr<platform::Replayer> replayer;
    if (recording) replayer = std::make_unique<platform::Replayer>(engine, std::move(*recording));
    engine.loadSceneNow(first);

    int code = 0;
    if (replayer) {
        code = playReplay(engine, *host, *replayer, options, replayNote);
    } else {
        HeadlessDriver driver(engine, *host, script.value_or(Script{}), options);
        driver.setRecorder(recorder.get());
        driver.run();
    }
    if (recorder) recorder->close();

    audioOut.finish();
    if (!options.dumpState.empty() && !writeStateDump(options.dumpState) && code == 0) code = 1;
    engine.destroyAll();
    platform::Trace::close();
    return code;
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
