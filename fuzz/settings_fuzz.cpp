// The settings file: any bytes leave every setting a text, and the compiled-in keys always there.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/log.h"
#include "platform/settings.h"

namespace {

// The function's static holds one path for the whole process: the initializer fills it and each
// input rewrites that same file.
std::string& settingsPath() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // file.
    settingsPath() = base + "/quillmoor-fuzz-settings-" + std::to_string(::getpid()) + ".json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner scope closes the stream, so the bytes are flushed before loadFile() opens the
        // path.
        std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Settings outlive an input, so they go back to defaults before the keys are counted.
    platform::Settings::resetToDefaults();
    const auto keysBefore = platform::Settings::all().size();
    platform::Settings::loadFile(settingsPath());
    if (platform::Settings::all().size() < keysBefore) std::abort();
    // An empty timeEndpoint is accepted; only a missing key aborts.
    if (platform::Settings::get("timeEndpoint").empty() && platform::Settings::all().count("timeEndpoint") == 0) std::abort();
    (void)platform::Settings::flag("development");
    return 0;
}
