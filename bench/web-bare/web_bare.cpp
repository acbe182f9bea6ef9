// The browser's floor: how fast this machine's browser shows frames of a canvas the size of the
// game's, drawn through the same path as the game's (SDL2's GLES2 renderer over emscripten's
// WebGL, one frame per requestAnimationFrame), with no engine in between. Three frames, from
// nothing to the match's busiest:
//
//   --mode clear   the canvas cleared and presented
//   --mode quad    one full-screen picture (the stage background)
//   --mode busy    the desktop bare program's frame (bench/bare/bare_scene.h), physics included
//
// and --no-depth for a drawing context without the depth buffer SDL asks for by default (its 2D
// renderer never uses one).
//
// The page (shell.html) gives the mode from its address (?mode=busy) and collects each frame's
// main-thread work under Module.bare; scripts/web-test --measure-bare reads the frame intervals.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../bare/bare_scene.h"

EM_JS(void, web_bare_frame, (double workMs), {
    var b = Module.bare;
    if (b.frames === 0) b.firstFrameMs = performance.now();
    b.frames++;
    if (b.workMs.length >= 600) b.workMs.shift();
    b.workMs.push(workMs);
});

namespace {

enum class Mode { clear, quad, busy };

struct Bare {
    SDL_Renderer* renderer = nullptr;
    Mode mode = Mode::busy;
    std::unique_ptr<bare::Pictures> pictures;
    std::unique_ptr<bare::ScoreText> score;
    std::unique_ptr<bare::Scene> scene;
    long frame = 0;
};

Bare* page = nullptr;

bool parseMode(const std::string& name, Mode& mode) {
    if (name == "clear") mode = Mode::clear;
    else if (name == "quad") mode = Mode::quad;
    else if (name == "busy") mode = Mode::busy;
    else return false;
    return true;
}

void frame() {
    const double start = emscripten_get_now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Renderer* r = page->renderer;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);  // the canvas follows the page's size
    const bare::View view{static_cast<float>(w), w, h};
    switch (page->mode) {
        case Mode::clear:
            SDL_SetRenderDrawColor(r, 30, 18, 48, 255);
            SDL_RenderClear(r);
            break;
        case Mode::quad:
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            bare::drawBackground(r, view, page->pictures->background);
            break;
        case Mode::busy:
            page->scene->step();
            page->score->update(r, page->frame);
            bare::drawBusyFrame(r, view, *page->pictures, *page->scene, *page->score, page->frame);
            break;
    }
    SDL_RenderPresent(r);
    ++page->frame;
    web_bare_frame(emscripten_get_now() - start);
}

}  // namespace

int main(int argc, char** argv) {
    page = new Bare;
    bool depth = true, usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mode" && i + 1 < argc) usage |= !parseMode(argv[++i], page->mode);
        else if (arg == "--no-depth") depth = false;
        else usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: web_bare [--mode clear|quad|busy] [--no-depth]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "web_bare: %s\n", SDL_GetError());
        return 1;
    }
    if (!depth) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Resizable: the canvas takes the size the page's style gives it, as the game's does.
    SDL_Window* window = SDL_CreateWindow("bare frame", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    page->renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                 SDL_RENDERER_TARGETTEXTURE)
                            : nullptr;
    if (!page->renderer) {
        std::fprintf(stderr, "web_bare: %s\n", SDL_GetError());
        return 1;
    }
    page->pictures = std::make_unique<bare::Pictures>(page->renderer, "/resources");
    page->score = std::make_unique<bare::ScoreText>("/fonts/DejaVuSans-Bold.ttf");
    page->scene = std::make_unique<bare::Scene>();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
