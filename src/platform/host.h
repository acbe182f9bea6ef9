// The platform side of the application: a window (or an offscreen target when headless) with its
// renderer, input and audio device. The application loop drives it one frame at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;

struct HostConfig {
    bool headless = false;
    int width = 1080;   // pixels of the screen (portrait phone by default)
    int height = 1920;
    // Window mode: the window's first size in window points (0: half the screen's pixels); the
    // window can be resized, the picture keeps the screen's aspect with bars around it.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title = "Quillmoor";
    // In a browser page: the page's frame callback paces the frames (the host never waits), and a
    // hidden page pauses the game as a window losing focus does.
    bool inBrowserPage = false;
    // Every frame lasts exactly 1/60 s of game time, as headless, whatever the clock says: a
    // drawn run that plays the same at any frame rate (the browser tests' slow software drawing).
    bool fixedStep = false;
};

class Host {
public:
    virtual ~Host() = default;
    // Gathers window and input events into InputState; false once the window was closed.
    virtual bool pumpEvents() = 0;
    // Shows the rendered frame (window mode); headless hosts draw only when capturing.
    virtual void present() = 0;
    // Renders the current scene and writes it as a PNG; false (and a log line) on failure.
    virtual bool capture(const std::string& pngPath) = 0;
    // Window mode: waits out the rest of the frame for the target frame rate; returns the real
    // seconds since the previous call. Headless hosts return exactly 1/60 and never wait.
    virtual double nextFrameSeconds() = 0;
};

// The window's fullscreen choice, a desktop preference kept apart from the game's save: a small
// file "preferences.json" in the same "data" folder. The options screen and F11 change it, the
// window follows it (headless runs keep the choice and show nothing).
class WindowMode {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The choice for the current data folder (read from its file the first time it is asked).
    static bool fullscreen();
    // Stores the choice, writes the file and tells the window; false (with a warning) when the
    // file could not be written (the choice still holds for this run).
    static bool setFullscreen(bool on);
    // The window host follows the choice through this; empty to stop.
    static void setListener(std::function<void(bool fullscreen)> apply);
    static std::string filePath();
};

// The host for this build: the SDL window / offscreen renderer when compiled in.
std::unique_ptr<Host> createHost(Engine& engine, const HostConfig& config);

}  // namespace platform
