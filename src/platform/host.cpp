// Until a rendering backend is linked in, the host can only run headless without pictures.
#include "platform/host.h"

#include "platform/log.h"

namespace platform {
namespace {

class BareHeadlessHost final : public Host {
public:
    bool pumpEvents() override { return true; }
    void present() override {}
    bool capture(const std::string& pngPath) override {
        logWarning("capture of " + pngPath + " is not available: this build has no renderer");
        return false;
    }
    double nextFrameSeconds() override { return 1.0 / 60.0; }
};

}  // namespace

std::unique_ptr<Host> createHost(Engine&, const HostConfig& config) {
    if (!config.headless) {
        logError("window mode is not available in this build; run with --headless");
        return nullptr;
    }
    return std::make_unique<BareHeadlessHost>();
}

}  // namespace platform
