// The keyboard and a gamepad on a real window under a virtual X server: keys typed by xdotool, a
// virtual gamepad attached through SDL and seen by the game as a game controller. The window run
// is recorded; its replay headless gives the same trace, keys and buttons included. Skipped, with
// a message, where xvfb-run or xdotool is missing (scripts/setup installs them).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/application.h"
#include "platform/driver.h"
#include "platform/host.h"
#include "platform/input.h"
#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using testing_support::installed;
using testing_support::withoutSoundCardWarning;
using testing_support::readText;
using testing_support::only;
using testing_support::runCommand;
using testing_support::TempFolder;

constexpr const char* kDirVariable = "QUILLMOOR_WINDOW_CONTROLS_DIR";
// Mesa's GL keeps allocations past exit, which a leak-checking build would report: such builds
// draw the window with SDL's software renderer (slower, the same events).
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kRenderer = "SDL_RENDER_DRIVER=software ";
#else
constexpr const char* kRenderer = "";
#endif

// The real window host, played by a person at a keyboard and a gamepad. Each step waits for the
// one before it by some frames and, where it matters, for the match to be where the player wants
// it (a window's frames are as long as the machine makes them).
class PlayedWindow final : public platform::Host {
public:
    PlayedWindow(std::unique_ptr<platform::Host> window, bool& padAttached)
        : window_(std::move(window)), padAttached_(padAttached) {
        steps_ = {
            {20, -1, [this] { type("Right"); }},   // the focus shows in the terms pop-up
            {10, -1, [this] { type("Right"); }},   // on OK
            {10, -1, [this] { type("Return"); }},  // accepted
            {30, -1, [this] { button(SDL_CONTROLLER_BUTTON_A, true); }},  // no focus: a tap starts a run
            {3, -1, [this] { button(SDL_CONTROLLER_BUTTON_A, false); }},
            {1, 1, [this] { button(SDL_CONTROLLER_BUTTON_B, true); }},  // the back key pauses it
            {3, -1, [this] { button(SDL_CONTROLLER_BUTTON_B, false); }},
            {10, 3, [this] { type("Escape"); }},  // and the keyboard's goes on
            {3, 1, [this] { button(SDL_CONTROLLER_BUTTON_START, true); }},  // Start pauses
            {3, -1, [this] { button(SDL_CONTROLLER_BUTTON_START, false); }},
            {10, 3, [this] { button(SDL_CONTROLLER_BUTTON_START, true); }},  // and goes on
            {3, -1, [this] { button(SDL_CONTROLLER_BUTTON_START, false); }},
            {3, 1, [this] { type("F11"); }},      // fullscreen, kept as the desktop's preference
            {3, -1, [this] { focusElsewhere(); }},  // another window takes the focus: the run pauses
            {3, 3, [this] { type("Escape"); }},     // back in the game's window, on again
            {20, -1, [this] { ended_ = true; }},
        };
    }
    ~PlayedWindow() override {
        if (elsewhere_) SDL_DestroyWindow(elsewhere_);
        if (pad_) SDL_JoystickClose(pad_);
        if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
    }

    bool pumpEvents() override {
        if (++frame_ == 2) attachPad();
        // Started once the start-up splash is over, as a player waits for it.
        if (platform::Input::splashFinished() && next_ < steps_.size()) {
            Step& step = steps_[next_];
            if (++waited_ >= step.frames && (step.gameState < 0 || gameState() == step.gameState)) {
                step.action();
                ++next_;
                waited_ = 0;
            }
        }
        if (ended_ || frame_ > 4000) return false;  // 4000: stuck somewhere; the checks say where
        return window_->pumpEvents();
    }
    void present() override { window_->present(); }
    bool capture(const std::string& path) override { return window_->capture(path); }
    double nextFrameSeconds() override { return window_->nextFrameSeconds(); }

private:
    struct Step {
        int frames;     // at least this many frames after the step before
        int gameState;  // and the match in this state (-1: any)
        std::function<void()> action;
    };

    static int gameState() {
        const auto& dump = platform::driverHooks().dumpState;
        const auto it = dump.find("GameControl");
        return it == dump.end() || !it->second ? -1 : it->second().value("gameState", -1);
    }
    void type(const std::string& key) {
        runCommand("xdotool search --name '^Quillmoor$' windowfocus --sync %1 key " + key + " >/dev/null 2>&1");
    }
    void focusElsewhere() {
        elsewhere_ = SDL_CreateWindow("Elsewhere", 0, 0, 200, 200, 0);
        runCommand("xdotool search --name '^Elsewhere$' windowfocus --sync %1 >/dev/null 2>&1");
    }
    void attachPad() {
        padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        if (padIndex_ >= 0) pad_ = SDL_JoystickOpen(padIndex_);
        padAttached_ = pad_ != nullptr;
    }
    void button(SDL_GameControllerButton b, bool down) {
        if (pad_) SDL_JoystickSetVirtualButton(pad_, b, down ? SDL_PRESSED : SDL_RELEASED);
    }

    std::unique_ptr<platform::Host> window_;
    bool& padAttached_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool ended_ = false;
    long frame_ = 0;
    int padIndex_ = -1;
    SDL_Joystick* pad_ = nullptr;
    SDL_Window* elsewhere_ = nullptr;
};

// Runs inside xvfb-run, started by the test below.
TEST(WindowControlsInXvfb, KeysAndAVirtualGamepadPlayTheWindow) {
    const char* dir = std::getenv(kDirVariable);
    if (!dir) GTEST_SKIP() << "started by WindowControlsTest under xvfb-run";
    const std::string folder = dir;
    app::Options o;
    o.seed = 11;
    o.seedGiven = true;
    o.trace = folder + "/window.jsonl";
    o.dataDir = folder + "/data";
    o.resources = testing_support::resourcesDir();
    bool padAttached = false;
    const int code = app::runApplication(o, [&](platform::Engine& engine, const platform::HostConfig& config) {
        auto window = platform::createHost(engine, config);
        if (!window) return std::unique_ptr<platform::Host>();
        return std::unique_ptr<platform::Host>(std::make_unique<PlayedWindow>(std::move(window), padAttached));
    });
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(padAttached) << SDL_GetError();
}

TEST(WindowControlsTest, KeysAndAGamepadPlayARealWindowAndReplayHeadless) {
    if (!installed("xvfb-run") || !installed("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/setup adds them)";
    TempFolder dir;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string output;
    const std::string inner = "env SDL_VIDEODRIVER=x11 SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 " + std::string(kRenderer) +
                              kDirVariable + "=" + dir.path() + " " + self + " --gtest_filter=WindowControlsInXvfb.*";
    const int code = runCommand("xvfb-run -a -s '-screen 0 1280x1024x24' " + inner + " 2>&1", &output);
    ASSERT_EQ(code, 0) << output;
    ASSERT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;

    const auto trace = testing_support::readTrace(dir.file("window.jsonl"));
    ASSERT_EQ(only(trace, "popup").size(), 1u) << output;
    std::vector<int> states;
    for (const auto& e : only(trace, "state")) states.push_back(e["gameState"].get<int>());
    ASSERT_GE(states.size(), 7u) << output;
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 7), (std::vector<int>{1, 3, 1, 3, 1, 3, 1}))
        << "A started the run, B paused it, Escape went on, Start paused and went on, the focus going paused it, "
           "Escape again\n"
        << output;
    EXPECT_NE(output.find("gamepad connected"), std::string::npos) << output;
    EXPECT_NE(readText(dir.file("data/data/preferences.json")).find("true"), std::string::npos) << "F11 went fullscreen";

    std::string replayed;
    ASSERT_EQ(runCommand(testing_support::binaryPath() + " --replay " + dir.file("data/last-run.qrec") + " --trace " +
                             dir.file("replay.jsonl") + " --data-dir " + dir.file("replay-data"),
                         &replayed),
              0)
        << replayed;
    EXPECT_EQ(withoutSoundCardWarning(readText(dir.file("replay.jsonl"))), withoutSoundCardWarning(readText(dir.file("window.jsonl"))));
}

}  // namespace
