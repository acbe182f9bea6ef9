// The SDL host: a resizable portrait window (vsync, 60 frames per second targeted, F11 fullscreen,
// letterboxed picture, mouse, touch, keyboard and gamepad input, Escape as the back key, focus as
// application pause, the window's icon,
// the start-up splash), or, headless, SDL's offscreen video driver with no window on any display,
// drawing only when a capture or a read-back needs the picture.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "platform/host.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_input_translator.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_splash.h"

namespace platform {

class Engine;

class SdlHost final : public Host {
public:
    // nullptr (with a log line) when SDL cannot give a renderer.
    static std::unique_ptr<SdlHost> create(Engine& engine, const HostConfig& config);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool pumpEvents() override;
    void present() override;
    bool capture(const std::string& pngPath) override;
    double nextFrameSeconds() override;

    SdlRenderer& renderer() { return *renderer_; }
    bool headless() const { return config_.headless; }

private:
    SdlHost(Engine& engine, const HostConfig& config);
    bool open();
    bool openWindow();
    bool openOffscreen();
    void setIcon();
    void handleWindowEvent(const SDL_WindowEvent& e);
    void setFocused(bool focused);
    void toggleFullscreen();
    void applyFullscreen(bool on);

    Engine& engine_;
    HostConfig config_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless without a window: the software renderer's canvas
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlSplash> splash_;
    SdlInputTranslator input_;
    std::unique_ptr<SdlGamepads> gamepads_;  // window mode only
    bool focused_ = true;
    bool splashDone_ = false;
    Uint64 splashStart_ = 0;
    Uint64 lastFrame_ = 0;
};

}  // namespace platform
