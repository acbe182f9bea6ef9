// The host of this build: SDL's window, or SDL's offscreen renderer when headless. If SDL cannot give
// a renderer, a headless run still goes on without pictures (captures then fail with a log line).
#include "platform/host.h"

#include "platform/log.h"
#include "platform/sdl/sdl_host.h"

namespace platform {
namespace {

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

}  // namespace

std::unique_ptr<Host> createHost(Engine& engine, const HostConfig& config) {
    if (auto host = SdlHost::create(engine, config)) return host;
    if (!config.headless) {
        logError("the window could not be opened; run with --headless");
        return nullptr;
    }
    logWarning("no renderer: running headless without pictures");
    return std::make_unique<BareHeadlessHost>();
}

}  // namespace platform
