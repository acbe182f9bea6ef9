/*
 * Routes SDL events to InputState as pointer and key calls. Mouse and fingers draw ids from one
 * pool: a press takes a free id, its motion and release look that id up, and the release frees it.
 * positions_ holds the ids in use with their last points, while mouseId_ and fingers_ tie each id
 * to its device, so these three must change together. Motion or release without a recorded press
 * is dropped.
 */
#include "platform/sdl/sdl_input_translator.h"

#include "platform/input.h"
#include "platform/sdl/sdl_letterbox.h"

namespace platform {

std::optional<Key> SdlInputTranslator::gameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

// A held arrow walks on through the buttons; a held Space, Enter or Escape acts once.
bool SdlInputTranslator::repeats(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// With a 1080x1920 screen in a 1000x960 window the box is 540x960 at x 230, so window point (500,
// 240) gives x = 270 / 540 * 1080 = 540 and y = 1920 - 480 = 1440. Points on the bars are not
// clamped and land outside the screen's range.
Vec2 SdlInputTranslator::toScreen(float windowX, float windowY, int windowWidth, int windowHeight) const {
    const SDL_Rect box = letterboxRect(windowWidth, windowHeight, width_, height_);
    // An empty window gives an empty box, which would divide by zero below.
    if (box.w <= 0 || box.h <= 0) return {};
    const float x = (windowX - static_cast<float>(box.x)) / static_cast<float>(box.w) * static_cast<float>(width_);
    const float yDown = (windowY - static_cast<float>(box.y)) / static_cast<float>(box.h) * static_cast<float>(height_);
    return {x, static_cast<float>(height_) - yDown};
}

// Gives the lowest id not in use: with 0 and 2 down it returns 1. The id is reserved only once
// down() stores it.
int SdlInputTranslator::freeId() const {
    int id = 0;
    while (positions_.count(id)) ++id;
    return id;
}

void SdlInputTranslator::down(int id, Vec2 p) {
    positions_[id] = p;
    InputState::pointerDown(id, p);
}

void SdlInputTranslator::move(int id, Vec2 p) {
    positions_[id] = p;
    InputState::pointerMove(id, p);
}

void SdlInputTranslator::up(int id, Vec2 p) {
    positions_.erase(id);
    InputState::pointerUp(id, p);
}

// Forgetting the ids here also makes later motion or release of a button or finger still held do
// nothing.
void SdlInputTranslator::cancelAll() {
    for (const auto& [id, p] : positions_) InputState::pointerCancel(id, p);
    positions_.clear();
    fingers_.clear();
    mouseId_ = -1;
}

void SdlInputTranslator::handle(const SDL_Event& e, SDL_Window* window) {
    // Without a window the screen's own size is used, so the mapping only flips y.
    int ww = width_, wh = height_;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; those are handled as touches below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseId_ >= 0) return;
            mouseId_ = freeId();
            down(mouseId_, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || mouseId_ < 0) return;
            move(mouseId_, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), ww, wh));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseId_ < 0) return;
            up(mouseId_, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh));
            mouseId_ = -1;
            return;
        case SDL_FINGERDOWN: {
            // A repeated press of a known finger would take a second id and leave the first one
            // down forever.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingers_.count(e.tfinger.fingerId)) return;
            const int id = freeId();
            fingers_[e.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions of the window, hence the scaling to window
            // points.
            down(id, toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), ww, wh));
            return;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || it == fingers_.end()) return;
            move(it->second, toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), ww, wh));
            return;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || it == fingers_.end()) return;
            up(it->second, toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), ww, wh));
            // Erased last, because up() still reads the id through the iterator.
            fingers_.erase(it);
            return;
        }
        case SDL_KEYDOWN:
            if (const auto key = gameKey(e.key.keysym.sym); key && (!e.key.repeat || repeats(*key))) InputState::keyDown(*key);
            return;
        default: return;
    }
}

}  // namespace platform
