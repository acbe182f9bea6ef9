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
#include <box2d/box2d.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// A small deterministic generator: the same frame every run.
struct Lcg {
    unsigned state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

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

SDL_Texture* load(SDL_Renderer* renderer, const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, path.c_str());
    if (texture) return texture;
    // A missing picture is drawn as a white square, so the frame's cost stays comparable.
    std::fprintf(stderr, "bare_frame: cannot load %s: %s\n", path.c_str(), IMG_GetError());
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    texture = SDL_CreateTextureFromSurface(renderer, white);
    SDL_FreeSurface(white);
    return texture;
}

struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

Picture picture(SDL_Renderer* renderer, const std::string& path) {
    Picture p;
    p.texture = load(renderer, path);
    SDL_QueryTexture(p.texture, nullptr, nullptr, &p.w, &p.h);
    return p;
}

// World units as the game has them: the field is 1 unit wide, y up, origin at the centre.
struct View {
    float pixelsPerUnit;
    int width, height;
    SDL_FRect rect(float x, float y, float w, float h) const {
        return {width * 0.5f + (x - w * 0.5f) * pixelsPerUnit, height * 0.5f - (y + h * 0.5f) * pixelsPerUnit,
                w * pixelsPerUnit, h * pixelsPerUnit};
    }
};

void draw(SDL_Renderer* r, const View& view, const Picture& p, float x, float y, float w, float degrees) {
    const float h = w * static_cast<float>(p.h) / static_cast<float>(p.w);
    const SDL_FRect dst = view.rect(x, y, w, h);
    SDL_RenderCopyExF(r, p.texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
}

constexpr float kMetresPerUnit = 10;  // as the game's physics layer scales its world

struct Scene {
    b2World world{b2Vec2(0, -9.81f * kMetresPerUnit)};
    std::vector<b2Body*> walkers, heads, drops;
    Lcg random;

    Scene() {
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.55f * kMetresPerUnit);
        b2Body* floor = world.CreateBody(&floorDef);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(3 * kMetresPerUnit, 0.05f * kMetresPerUnit);
        floor->CreateFixture(&floorShape, 0);
        for (int i = 0; i < 26; ++i) walkers.push_back(walker(i));
        for (int i = 0; i < 10; ++i) heads.push_back(launch(true));
        for (int i = 0; i < 90; ++i) drops.push_back(launch(false));
    }

    b2Body* walker(int i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set((-0.6f + 0.04f * static_cast<float>(i)) * kMetresPerUnit, -0.42f * kMetresPerUnit);
        def.linearVelocity.Set(0.05f * kMetresPerUnit, 0);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.04f * kMetresPerUnit, 0.1f * kMetresPerUnit);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        return body;
    }

    b2Body* launch(bool head) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = head;
        def.position.Set(random.range(-0.2f, 0.2f) * kMetresPerUnit, -0.3f * kMetresPerUnit);
        def.linearVelocity.Set(random.range(-0.6f, 0.1f) * kMetresPerUnit, random.range(0.8f, 1.6f) * kMetresPerUnit);
        def.angularVelocity = random.range(-6, 6);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = (head ? 0.038f : 0.004f) * kMetresPerUnit;
        body->CreateFixture(&shape, 1);
        return body;
    }

    void step() {
        world.Step(1.0f / 60.0f, 8, 3);
        // What falls out of the field comes back: the frame stays as busy as the busiest.
        for (auto* list : {&heads, &drops})
            for (b2Body*& body : *list)
                if (body->GetPosition().y < -0.5f * kMetresPerUnit) {
                    const bool head = body->IsBullet();
                    world.DestroyBody(body);
                    body = launch(head);
                }
        for (b2Body* w : walkers)
            if (w->GetPosition().x > 0.6f * kMetresPerUnit)
                w->SetTransform(b2Vec2(-0.6f * kMetresPerUnit, w->GetPosition().y), 0);
    }
};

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
    const std::string& res = options.resources;
    const Picture background = picture(renderer, res + "/Fonds/Fond0/0.png");
    const Picture zombie = picture(renderer, res + "/Zombies/Zombie0/0/Standard/0.png");
    const Picture head = picture(renderer, res + "/Zombies/Heads/0.png");
    const Picture drop = picture(renderer, res + "/Sang/0.png");
    const Picture spot = picture(renderer, res + "/UI/lightSpot.png");
    const Picture confetti = picture(renderer, res + "/UI/confetti.png");
    SDL_SetTextureBlendMode(spot.texture, SDL_BLENDMODE_ADD);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);

    Scene scene;
    const View view{static_cast<float>(options.width), options.width, options.height};
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(options.frames) * 4);
    SDL_Texture* text = nullptr;
    int textW = 0, textH = 0;
    bool running = true;
    double wallStart = wallSeconds();
    for (long frame = 0; frame < options.frames && running; ++frame) {
        const double cpuStart = threadCpuSeconds();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        scene.step();
        // The score line, redrawn when it changes (twice a second here).
        if (font && (frame % 30 == 0 || !text)) {
            if (text) SDL_DestroyTexture(text);
            const std::string score = std::to_string(frame * 7);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, score.c_str(), SDL_Color{255, 255, 255, 255});
            text = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            if (surface) SDL_FreeSurface(surface);
            SDL_QueryTexture(text, nullptr, nullptr, &textW, &textH);
        }

        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const float aspect = static_cast<float>(options.height) / static_cast<float>(options.width);
        const SDL_FRect full = view.rect(0, 0, 1, aspect);
        SDL_RenderCopyF(renderer, background.texture, nullptr, &full);
        const float t = static_cast<float>(frame) / 60.0f;
        for (int i = 0; i < 300; ++i) {  // the mirror ball's spots wheel over the stage
            const float a = t * 0.6f + static_cast<float>(i) * 2.399f;
            const float r = 0.1f + 0.7f * static_cast<float>(i % 30) / 30.0f;
            SDL_SetTextureColorMod(spot.texture, static_cast<Uint8>(128 + i % 128), 200, static_cast<Uint8>(255 - i % 100));
            draw(renderer, view, spot, std::cos(a) * r, 0.4f + std::sin(a) * r * 0.8f, 0.06f, 0);
        }
        for (b2Body* w : scene.walkers)
            draw(renderer, view, zombie, w->GetPosition().x / kMetresPerUnit, w->GetPosition().y / kMetresPerUnit, 0.2f, 0);
        for (b2Body* d : scene.drops)
            draw(renderer, view, drop, d->GetPosition().x / kMetresPerUnit, d->GetPosition().y / kMetresPerUnit, 0.012f,
                 d->GetAngle() * 57.29578f);
        for (b2Body* h : scene.heads)
            draw(renderer, view, head, h->GetPosition().x / kMetresPerUnit, h->GetPosition().y / kMetresPerUnit, 0.08f,
                 h->GetAngle() * 57.29578f);
        for (int i = 0; i < 300; ++i) {  // confetti falling and turning
            const float x = -0.5f + static_cast<float>((i * 37) % 100) / 100.0f;
            const float y = 0.9f - std::fmod(t * 0.2f + static_cast<float>(i % 50) * 0.036f, 1.8f);
            SDL_SetTextureColorMod(confetti.texture, static_cast<Uint8>(i * 53), static_cast<Uint8>(i * 97),
                                   static_cast<Uint8>(i * 29));
            draw(renderer, view, confetti, x, y, 0.02f, t * 180.0f + static_cast<float>(i) * 13.0f);
        }
        if (text) {
            const SDL_FRect at{options.width * 0.5f - textW * 0.5f, options.height * 0.08f, static_cast<float>(textW),
                               static_cast<float>(textH)};
            SDL_RenderCopyF(renderer, text, nullptr, &at);
        }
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
    if (text) SDL_DestroyTexture(text);
    if (font) TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
