// Turns SDL's mouse, touch and key events into the engine's input: the left mouse button is a
// one-finger touch, each real finger gets a small id while it is down, window points map through
// the letterbox to screen pixels (origin bottom-left), Escape and the Android back key are the back key,
// Space, Enter and the arrows are the keyboard's game keys.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <optional>

#include "platform/input.h"
#include "platform/math.h"

namespace platform {

class SdlInputTranslator {
public:
    SdlInputTranslator(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    // Handles the event if it is input; `window` gives the window's size for the mapping.
    void handle(const SDL_Event& event, SDL_Window* window);
    // Every pointer still down ends as cancelled (the window lost focus).
    void cancelAll();

    // Window point (SDL's window coordinates) → screen pixel, origin bottom-left.
    Vec2 toScreen(float windowX, float windowY, int windowWidth, int windowHeight) const;

    // The game's key for a keyboard key, if it has one; whether holding it repeats.
    static std::optional<Key> gameKey(SDL_Keycode sym);
    static bool repeats(Key key);

private:
    int freeId() const;
    void down(int id, Vec2 p);
    void move(int id, Vec2 p);
    void up(int id, Vec2 p);

    int width_, height_;
    int mouseId_ = -1;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> positions_;  // ids down now and where they were last
};

}  // namespace platform
