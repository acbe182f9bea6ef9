/*
 * Owns SDL's video side for one run: create builds the window or offscreen renderer, and the host
 * then pumps events, presents the frame, captures it to a PNG and paces the loop. Events go to the
 * gamepads first and then to the input translator, while focus changes become application pauses.
 * Window mode scales the rendered screen into a letterbox and lays the splash over it until that
 * ends. Headless mode shows nothing, skips the splash and reports a constant frame time. The SDL
 * objects are released in the reverse order of their dependence.
 */
#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL_image.h>

#include "platform/engine.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/storage.h"

namespace platform {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kOffscreenWindowSize = 64;  // the offscreen window is never shown; targets hold the picture

// Mesa's GL drivers keep allocations past exit, which a leak-checking build reports on every run;
// such builds draw headless with the software renderer (SDL_RENDER_DRIVER still chooses when set).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPreferSoftwareHeadless = true;
#else
constexpr bool kPreferSoftwareHeadless = false;
#endif

// The counters are unsigned, so from must not be later than to; the difference would wrap to a
// huge value.
double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string rendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::create(Engine& engine, const HostConfig& config) {
    std::unique_ptr<SdlHost> host(new SdlHost(engine, config));
    // When opening fails halfway, the destructor releases whatever was already made, since each
    // handle is checked before it is freed.
    if (!host->open()) return nullptr;
    return host;
}

// The sizes are clamped here as well as in open(), because input_ is built before open() corrects
// config_.
SdlHost::SdlHost(Engine& engine, const HostConfig& config)
    : engine_(engine), config_(config), input_(std::max(1, config.width), std::max(1, config.height)) {}

SdlHost::~SdlHost() {
    // The listener captures this, so it has to be gone before the host is. Headless runs never set
    // one and leave it alone.
    if (window_ && !config_.headless) WindowMode::setListener({});
    gamepads_.reset();
    // The splash draws through renderer_, and renderer_ through sdl_, so they go in that order,
    // with the window last.
    splash_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlHost::open() {
    config_.width = std::max(1, config_.width);
    config_.height = std::max(1, config_.height);
    Screen::setSize(config_.width, config_.height);
    // Headless runs never open a window on a display, whatever the environment says.
    if (config_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL reads this hint when a texture is created, so it is set before any renderer exists; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Keeps SDL from also sending a mouse click as a made-up touch, which would reach the input
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const bool opened = config_.headless ? openOffscreen() : openWindow();
    if (!opened) return false;
    renderer_ = std::make_unique<SdlRenderer>(engine_, sdl_, config_.width, config_.height, !config_.headless);
    if (!renderer_->ok()) return false;
    if (config_.headless) {
        // With no splash to wait for, it counts as finished from the start.
        InputState::setSplashFinished(true);
        splashDone_ = true;
    } else {
        splash_ = std::make_unique<SdlSplash>(*renderer_);
        gamepads_ = std::make_unique<SdlGamepads>();
        // The result is not checked: without gamepads the window still opens.
        gamepads_->start();
        InputState::setSplashFinished(false);
        log("window " + std::to_string(config_.windowWidth) + "x" + std::to_string(config_.windowHeight) +
            ", screen " + std::to_string(config_.width) + "x" + std::to_string(config_.height) + ", renderer " +
            rendererName(sdl_));
    }
    return true;
}

bool SdlHost::openOffscreen() {
    // The hidden window's own picture is never shown: no GL context behind it for the software path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(config_.title.c_str(), 0, 0, kOffscreenWindowSize, kOffscreenWindowSize, SDL_WINDOW_HIDDEN);
    if (window_) {
        // A build that prefers software skips the accelerated attempt, unless the environment
        // names a driver. Otherwise software is tried only after acceleration fails.
        const bool software = kPreferSoftwareHeadless && !SDL_getenv("SDL_RENDER_DRIVER");
        if (!software) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdl_) {
        // No window at all: the software renderer on a plain surface still draws every picture.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kOffscreenWindowSize, kOffscreenWindowSize, 32, SDL_PIXELFORMAT_RGBA8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!sdl_) {
        logError(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlHost::openWindow() {
    // Without a configured size the window takes half the screen's: 1080x1920 opens as 540x960.
    int w = config_.windowWidth > 0 ? config_.windowWidth : std::max(1, config_.width / 2);
    int h = config_.windowHeight > 0 ? config_.windowHeight : std::max(1, config_.height / 2);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 && (w > usable.w || h > usable.h)) {
        // One factor for both sides keeps the proportions. A 1000x2000 window on a usable
        // 1920x1000 gets min(1.824, 0.45) = 0.45 and opens as 450x900.
        const double k = std::min(usable.w * 0.95 / w, usable.h * 0.9 / h);
        w = std::max(1, static_cast<int>(w * k));
        h = std::max(1, static_cast<int>(h * k));
    }
    // The final size is written back, so that open() logs what was really asked for.
    config_.windowWidth = w;
    config_.windowHeight = h;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logError(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    setIcon();
    // The kept choice is applied directly first; the listener then follows later changes.
    applyFullscreen(WindowMode::fullscreen());
    WindowMode::setListener([this](bool on) { applyFullscreen(on); });
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        logError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return false;
    }
    return true;
}

// The game's own icon from the content; a window without one still works.
void SdlHost::setIcon() {
    const std::string path = Resources::root() + "/App/icon128.png";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        logWarning("no window icon: cannot read " + path);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

bool SdlHost::pumpEvents() {
    if (config_.headless) {
        // Nothing to read without a display; keep SDL's queue from filling.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only the return value changes: the events still queued are handled before the loop
            // ends.
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
            case SDL_APP_WILLENTERBACKGROUND: setFocused(false); break;
            case SDL_APP_DIDENTERFOREGROUND: setFocused(true); break;
            case SDL_KEYDOWN:
                // Holding F11 toggles once; its repeats go to the input translator like other
                // keys.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                else input_.handle(e, window_);
                break;
            default:
                // A controller event is used up by the gamepads; input_ sees only what they
                // decline.
                if (!gamepads_ || !gamepads_->handle(e)) input_.handle(e, window_);
                break;
        }
    }
    return running;
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& e) {
    if (e.windowID != SDL_GetWindowID(window_)) return;  // another window of the process (a test's)
    // In a browser page, hiding and showing the window count as losing and gaining focus too.
    const bool page = config_.inBrowserPage;
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST || (page && e.event == SDL_WINDOWEVENT_HIDDEN)) setFocused(false);
    else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED || (page && e.event == SDL_WINDOWEVENT_SHOWN)) setFocused(true);
}

void SdlHost::setFocused(bool focused) {
    // Leaving the window can bring several events, such as focus lost and then background; the
    // engine hears of one pause.
    if (focused == focused_) return;
    focused_ = focused;
    // Input in progress is cancelled before the engine is told of the pause.
    if (!focused) input_.cancelAll();
    engine_.sendApplicationPause(!focused);
}

// F11 changes the kept choice, as the options screen does; the window follows through the listener.
void SdlHost::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    WindowMode::setFullscreen(!full);
}

void SdlHost::applyFullscreen(bool on) {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Asking for the mode the window already has does nothing, so repeated calls are harmless.
    if (full == on) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

void SdlHost::present() {
    if (config_.headless) return;
    renderer_->ensureFrameRendered();
    // The window's own size: asked with no target set (with one, SDL reports the target's size).
    SDL_SetRenderTarget(sdl_, nullptr);
    int ow = 0, oh = 0;
    // The output size is in pixels, which on a high-DPI display can exceed the window's size in
    // points.
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    SDL_RenderSetViewport(sdl_, nullptr);
    const SDL_Rect box = letterboxRect(ow, oh, config_.width, config_.height);
    // When the renderer draws to the window itself the copy is skipped, but box is still needed
    // for the splash.
    if (!renderer_->drawsToWindow()) {
        // The bars beside a letterboxed picture are black; a picture filling the window needs no clear.
        if (box.x > 0 || box.y > 0 || box.w < ow || box.h < oh) {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
        }
        SDL_RenderCopy(sdl_, renderer_->screenTexture(), nullptr, &box);
    }
    if (!splashDone_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The splash's clock starts at the first present, so time spent loading before it does not
        // shorten the splash.
        if (splashStart_ == 0) splashStart_ = now;
        // A false from draw means the splash is over: it is freed, and the input is told once.
        if (!splash_->draw(box, secondsBetween(splashStart_, now))) {
            splashDone_ = true;
            splash_.reset();
            InputState::setSplashFinished(true);
        }
    }
    SDL_RenderPresent(sdl_);
    renderer_->windowPresented();
}

bool SdlHost::capture(const std::string& pngPath) {
    // A capture is of the screen, whatever target the game left active.
    const auto active = RenderTexture::active();
    RenderTexture::setActive(nullptr);
    renderer_->ensureFrameRendered();
    std::vector<std::uint8_t> pixels;
    const bool read = renderer_->readPixels(
        {0, 0, static_cast<float>(config_.width), static_cast<float>(config_.height)}, pixels);
    // Restored before the result is checked, so a failed read leaves the game's target in place
    // too.
    RenderTexture::setActive(active);
    if (!read) {
        logError("cannot capture " + pngPath + ": the screen could not be read");
        return false;
    }
    const auto png = encodePng(config_.width, config_.height, pixels);
    if (png.empty()) return false;
    const auto result = Storage::writeFileAtomic(pngPath, std::string(png.begin(), png.end()));
    if (!result.ok) logError("cannot write the capture " + pngPath + ": " + result.error);
    return result.ok;
}

double SdlHost::nextFrameSeconds() {
    // Neither mode sleeps or reads the clock: each frame counts as 1/60 second, however long it
    // took.
    if (config_.headless || config_.fixedStep) return 1.0 / kDefaultFrameRate;
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
    const double frame = 1.0 / fps;
    Uint64 now = SDL_GetPerformanceCounter();
    // The first call has no earlier frame to measure from and returns the target length.
    if (lastFrame_ == 0) {
        lastFrame_ = now;
        return frame;
    }
    // Vsync paces most displays; this keeps faster ones (and windows without vsync) at the target.
    const double spent = secondsBetween(lastFrame_, now);
    // In a browser page this never sleeps, whatever time is left.
    if (spent < frame && !config_.inBrowserPage) {
        // Rounded down to whole milliseconds: at 60 frames per second, with 10 ms spent, 6.67 ms
        // remain and the delay is 6.
        const auto ms = static_cast<Uint32>((frame - spent) * 1000.0);
        if (ms > 0) SDL_Delay(ms);
        now = SDL_GetPerformanceCounter();
    }
    // Measured after the delay, so the time returned includes the sleep and any oversleeping.
    const double elapsed = secondsBetween(lastFrame_, now);
    lastFrame_ = now;
    return elapsed;
}

}  // namespace platform
