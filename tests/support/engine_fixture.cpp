/*
 * Gives each test an isolated engine with a fixed random seed, a fixed screen size and its own
 * data folder, and undoes the shared platform state afterwards. Frames advance only when a test
 * steps them, so input and timing are repeatable. The remaining helpers run shell commands and
 * read files.
 */
#include "support/engine_fixture.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/driver.h"
#include "platform/input.h"
#include "platform/storage.h"

namespace testing_support {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void EngineFixture::SetUp() {
    engine.makeCurrent();
    platform::Random::seed(1234);
    platform::Storage::setPersistentDataPath(data.path());
    platform::Screen::setSize(1080, 1920);
    platform::InputState::reset();
    platform::Trace::clearRecorded();
    platform::Trace::setRecording(true);
    platform::setLogQuiet(true);
}

void EngineFixture::TearDown() {
    // Objects go while the data folder still exists: the data member is destroyed before the
    // engine.
    engine.destroyAll();
    platform::Trace::setRecording(false);
    platform::Trace::clearRecorded();
    platform::setLogQuiet(false);
    platform::Storage::setBeforeRenameHook({});
}

void EngineFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
}

platform::Vec2 EngineFixture::worldToScreen(float x, float y) const {
    if (auto& hook = platform::driverHooks().worldToScreen) return hook({x, y});
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // World width 1 spans the screen, with the origin at its centre. At 1080 by 1920, (0, 0.5)
    // gives (540, 1500); y is scaled by the width too, so units stay square.
    return {(x + 0.5f) * w, h * 0.5f + y * w};
}

void EngineFixture::tap(float x, float y) {
    const auto s = worldToScreen(x, y);
    platform::InputState::pointerDown(0, s);
    step();
    platform::InputState::pointerUp(0, s);
    step();
}

std::string resourcesDir() { return QUILLMOOR_TEST_RESOURCES; }
std::string binaryPath() { return QUILLMOOR_BINARY; }
std::string sourceDir() { return QUILLMOOR_SOURCE_DIR; }

int runCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    std::string text;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (output) *output = text;
    // A command ended by a signal has no exit code and gives -1, as does a pipe that cannot be
    // opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool installed(const std::string& program) { return runCommand("command -v " + program + " >/dev/null 2>&1") == 0; }

}  // namespace testing_support
