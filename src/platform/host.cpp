// The host of this build: SDL's window, or SDL's offscreen renderer when headless. If SDL cannot give
// a renderer, a headless run still goes on without pictures (captures then fail with a log line).
#include "platform/host.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/sdl/sdl_host.h"
#include "platform/storage.h"

namespace platform {
namespace {

// Never reports a closed window, so the loop must end by other means; time advances by a fixed
// step without waiting.
class BareHeadlessHost final : public Host {
public:
    bool pumpEvents() override { return true; }
    void present() override {}
    bool capture(const std::string& pngPath) override {
        logWarning("capture of " + pngPath + " is not available: no renderer could be started");
        return false;
    }
    double nextFrameSeconds() override { return 1.0 / 60.0; }
};

struct WindowModeState {
    std::string loadedFrom;  // the file the choice was read from; another data folder reads again
    bool fullscreen = false;
    std::function<void(bool)> listener;
};

WindowModeState& windowMode() {
    static WindowModeState state;
    return state;
}

bool readFullscreen(const std::string& path) {
    const auto contents = Storage::readFile(path);
    if (!contents) return false;  // never chosen: windowed
    const auto json = nlohmann::json::parse(*contents, nullptr, false);
    // A failed parse gives a discarded value instead of throwing; it is not an object, so it gets
    // the same warning as a missing or non-boolean key.
    const auto it = json.is_object() ? json.find("fullscreen") : json.end();
    if (it == json.end() || !it->is_boolean()) {
        logWarning("preferences file " + path + " is not readable; the window opens windowed");
        return false;
    }
    return it->get<bool>();
}

WindowModeState& currentWindowMode() {
    auto& state = windowMode();
    const std::string path = WindowMode::filePath();
    // loadedFrom starts empty and the path never is, so the first call reads; after that the file
    // is read again only when the path changes.
    if (state.loadedFrom != path) {
        state.loadedFrom = path;
        state.fullscreen = readFullscreen(path);
    }
    return state;
}

}  // namespace

std::string WindowMode::filePath() { return Storage::persistentDataPath() + "/data/" + kFileName; }

bool WindowMode::fullscreen() { return currentWindowMode().fullscreen; }

bool WindowMode::setFullscreen(bool on) {
    // Loading first records the path; otherwise the next fullscreen() call could read the file
    // over this choice.
    auto& state = currentWindowMode();
    state.fullscreen = on;
    // The window is told before anything is saved, so it follows even when the write fails.
    if (state.listener) state.listener(on);
    // Without a data folder the path would begin at the file system's root, so nothing is written.
    if (Storage::persistentDataPath().empty()) {
        logWarningOnce("no data folder ($HOME and $XDG_DATA_HOME are unset): the window mode is not kept");
        return false;
    }
    const std::string path = filePath();
    Storage::createFolder(Storage::persistentDataPath() + "/data");
    const auto written = Storage::writeFileAtomic(path, nlohmann::json{{"fullscreen", on}}.dump(2) + "\n");
    if (!written.ok) logWarning("cannot write the preferences file " + path + ": " + written.error);
    return written.ok;
}

// Installing a listener doesn't call it; the starting choice has to be asked for with
// fullscreen().
void WindowMode::setListener(std::function<void(bool)> apply) { windowMode().listener = std::move(apply); }

std::unique_ptr<Host> createHost(Engine& engine, const HostConfig& config) {
    if (auto host = SdlHost::create(engine, config)) return host;
    // A window run has no substitute, so the caller gets null and must check for it; a headless
    // run falls through to the bare host.
    if (!config.headless) {
        logError("the window could not be opened; run with --headless");
        return nullptr;
    }
    logWarning("no renderer: running headless without pictures");
    return std::make_unique<BareHeadlessHost>();
}

}  // namespace platform
