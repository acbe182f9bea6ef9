// The floor the game's frame is measured against: SDL2 and Box2D used directly, with no engine,
// drawing and stepping the match's busiest frame — 26 walkers, 10 heads in flight, 90 drops,
// 300 light spots, 300 confetti and a line of text over a stage background — in a window of the
// same size, with the same renderer flags and the same pictures (from the content tool's output).
//
//   bare_frame --resources DIR [--frames N] [--size WxH] [--frame-stats FILE.csv]
//
// The frame statistics have the game's --frame-stats columns (main-thread CPU, wall and present
// time of each frame), and the first drawn frame is logged as the game logs it, so scripts/bench
// can put the two side by side.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_scene.h"

namespace {

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds since the launcher's stamp (QUILLMOOR_LAUNCH_NS, from `date +%s%N`), or -1.
double sinceLaunchMs() {
    const char* stamp = std::getenv("QUILLMOOR_LAUNCH_NS");
    if (!stamp) return -1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    return (nowNs - std::strtod(stamp, nullptr)) / 1e6;
}

struct Options {
    std::string resources;
    long frames = 3000;
    int width = 540, height = 960;
    std::string frameStats;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--resources") o.resources = value;
        else if (key == "--frames") o.frames = std::atol(value.c_str());
        else if (key == "--frame-stats") o.frameStats = value;
        else if (key == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
        } else return false;
    }
    return !o.resources.empty() && o.frames > 0 && o.width > 0 && o.height > 0;
}

// Steps and draws the frames; each frame's main-thread CPU, wall, present and present CPU times.
// The pictures and the font go before the renderer and the font library do.
std::vector<float> playFrames(SDL_Renderer* renderer, const Options& options) {
    const bare::Pictures pictures(renderer, options.resources);
    bare::ScoreText score("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

    bare::Scene scene;
    const bare::View view{static_cast<float>(options.width), options.width, options.height};
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(options.frames) * 4);
    bool running = true;
    double wallStart = wallSeconds();
    for (long frame = 0; frame < options.frames && running; ++frame) {
        const double cpuStart = threadCpuSeconds();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        scene.step();
        score.update(renderer, frame);
        bare::drawBusyFrame(renderer, view, pictures, scene, score, frame);
        const double presentStart = wallSeconds(), presentCpuStart = threadCpuSeconds();
        SDL_RenderPresent(renderer);
        const double presentMs = (wallSeconds() - presentStart) * 1e3;
        const double presentCpuMs = (threadCpuSeconds() - presentCpuStart) * 1e3;
        if (frame == 0) {
            const double ms = sinceLaunchMs();
            if (ms >= 0) std::fprintf(stderr, "first frame drawn %.0f ms after launch\n", ms);
        }
        const double cpuMs = (threadCpuSeconds() - cpuStart) * 1e3;
        const double now = wallSeconds();
        samples.push_back(static_cast<float>(cpuMs));
        samples.push_back(static_cast<float>((now - wallStart) * 1e3));
        samples.push_back(static_cast<float>(presentMs));
        samples.push_back(static_cast<float>(presentCpuMs));
        wallStart = now;
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bare_frame --resources DIR [--frames N] [--size WxH] [--frame-stats FILE.csv]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow("bare frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!window || !renderer) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<float> samples = playFrames(renderer, options);
    if (!options.frameStats.empty()) {
        if (FILE* out = std::fopen(options.frameStats.c_str(), "w")) {
            std::fprintf(out, "frame,cpu_ms,wall_ms,present_ms,present_cpu_ms\n");
            for (std::size_t i = 0; i + 3 < samples.size(); i += 4)
                std::fprintf(out, "%zu,%.4f,%.4f,%.4f,%.4f\n", i / 4, samples[i], samples[i + 1], samples[i + 2],
                             samples[i + 3]);
            std::fclose(out);
        } else {
            std::fprintf(stderr, "bare_frame: cannot write %s\n", options.frameStats.c_str());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
