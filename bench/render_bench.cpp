// Our renderer against a bare SDL2 loop: 2,000 rotated, tinted, alpha-blended sprites drawn offscreen
// into a 1080×1920 screen picture, with the same textures, transforms and drawing order. Each
// iteration ends by reading one pixel back, so both wait for the drawing to finish. The program
// prints the ratio of the two times (goal: at most 1.15).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 4;
constexpr int kTexturePixels = 64;
constexpr int kScreenW = 1080, kScreenH = 1920;
// Half the world height the camera shows: 0.5 * 1920 / 1080 is about 0.889. The visible world is
// then exactly 1 unit wide, x from -0.5 to 0.5, and the sprite positions and the bare loop's pixel
// scale both rely on that.
constexpr float kHalfHeight = 0.5f * kScreenH / kScreenW;

// A round badge with a darker rim, so blending and rotation do real work.
std::vector<std::uint8_t> badge(int variant) {
    std::vector<std::uint8_t> px(kTexturePixels * kTexturePixels * 4);
    // The centre lies between pixels 31 and 32, at 31.5. The distance below is divided by it, so d
    // is 1 at the middle of each edge and about 1.41 in the corners, which come out fully
    // transparent.
    const float c = (kTexturePixels - 1) / 2.0f;
    for (int y = 0; y < kTexturePixels; ++y)
        for (int x = 0; x < kTexturePixels; ++x) {
            const float d = std::hypot(x - c, y - c) / c;
            std::uint8_t* p = &px[(y * kTexturePixels + x) * 4];
            p[0] = static_cast<std::uint8_t>(80 + 40 * variant);
            p[1] = static_cast<std::uint8_t>(200 - 30 * variant);
            // The largest column gives 63 * 4 = 252, so the ramp just fits a byte; a wider texture
            // would wrap.
            p[2] = static_cast<std::uint8_t>(x * 4);
            p[3] = d > 1 ? 0 : d > 0.8f ? 255 : 200;
        }
    return px;
}

struct Placement {
    float x, y, rotation, scale;
    platform::Color tint;
    int texture;
    int order;
};

// One scene for both loops, from a fixed seed.
std::vector<Placement> placements() {
    // Seeding on each call makes every call return the same list. The scene and the bare loop each
    // call this separately, so without it they would draw different sprites. Values inside the
    // braces are drawn left to right, so reordering the fields changes the whole scene.
    platform::Random::seed(42);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i)
        out.push_back({platform::Random::range(-0.5f, 0.5f), platform::Random::range(-kHalfHeight, kHalfHeight),
                       platform::Random::range(0.0f, 360.0f), platform::Random::range(0.6f, 1.4f),
                       {platform::Random::range(0.3f, 1.0f), platform::Random::range(0.3f, 1.0f),
                        platform::Random::range(0.3f, 1.0f), platform::Random::range(0.4f, 1.0f)},
                       platform::Random::range(0, kTextures), platform::Random::range(-20, 20)});
    return out;
}

// The engine, a headless host and 2,000 sprite objects.
struct OurScene {
    // Members are destroyed in reverse order, so the engine outlives the textures and the host
    // that was created on it.
    platform::Engine engine;
    std::unique_ptr<platform::Host> host;
    std::vector<std::shared_ptr<platform::Texture>> textures;
    // Borrowed, not owned. It stays null when the current backend is not the SDL one, and both
    // benchmarks then skip with an error.
    platform::SdlRenderer* renderer = nullptr;

    OurScene() {
        platform::setLogQuiet(true);
        platform::Screen::setSize(kScreenW, kScreenH);
        platform::HostConfig config;
        config.headless = true;
        config.width = kScreenW;
        config.height = kScreenH;
        host = platform::createHost(engine, config);
        renderer = dynamic_cast<platform::SdlRenderer*>(platform::RenderBackend::current());
        auto& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.addComponent<platform::Camera>().setOrthographicSize(kHalfHeight);
        for (int t = 0; t < kTextures; ++t)
            textures.push_back(platform::Texture::fromPixels(kTexturePixels, kTexturePixels, badge(t)));
        for (const auto& p : placements()) {
            auto& o = engine.createObject("sprite");
            o.transform().setLocalPosition({p.x, p.y, 0});
            o.transform().setLocalRotation(p.rotation);
            o.transform().setLocalScale({p.scale, p.scale, 1});
            auto& sr = o.addComponent<platform::SpriteRenderer>(platform::Sprite::fromTexture(textures[p.texture]));
            sr.setColor(p.tint);
            sr.setSortingOrder(p.order);
        }
    }
};

// Built on the first call and kept until the program exits, so both benchmarks share one renderer
// and its setup stays out of the timed loops.
OurScene& ourScene() {
    static OurScene scene;
    return scene;
}

// SDL may queue draws and the driver may still be working on them; reading from the target forces
// that work to finish inside the timed iteration. The last argument is the row pitch, 4 bytes for
// one pixel. The target stays bound afterwards.
void readOnePixel(SDL_Renderer* r, SDL_Texture* target) {
    SDL_SetRenderTarget(r, target);
    std::uint32_t px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    benchmark::DoNotOptimize(px);
}

void BM_OurRenderer(benchmark::State& state) {
    auto& scene = ourScene();
    if (!scene.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    for (auto _ : state) {
        // Calls the renderer directly instead of running an engine frame, so only drawing is
        // timed.
        scene.renderer->renderFrame();
        readOnePixel(scene.renderer->sdl(), scene.renderer->screenTexture());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// The same drawing by hand: precomputed rectangles, one RenderCopyEx per sprite in sorted order.
void BM_BareSdl(benchmark::State& state) {
    auto& scene = ourScene();
    if (!scene.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    // Uses the scene's own SDL renderer, so both loops run on the same driver; only the target and
    // the textures belong to this function.
    SDL_Renderer* r = scene.renderer->sdl();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kScreenW, kScreenH);
    std::vector<SDL_Texture*> textures;
    for (int t = 0; t < kTextures; ++t) {
        const auto px = badge(t);
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexturePixels, kTexturePixels);
        // The pitch is 256 bytes, one row of 64 RGBA pixels. RGBA32 means r, g, b, a in byte order
        // on any machine, which is how badge() writes them.
        SDL_UpdateTexture(tex, nullptr, px.data(), kTexturePixels * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        textures.push_back(tex);
    }
    auto list = placements();
    // Orders are drawn from a small range, so many sprites tie. The stable sort keeps ties in list
    // order, the order in which the scene creates its objects; with blending, swapping overlapping
    // sprites would change the picture.
    std::stable_sort(list.begin(), list.end(), [](const Placement& a, const Placement& b) { return a.order < b.order; });
    struct Draw {
        SDL_FRect dst;
        SDL_FPoint centre;
        double angle;
        Uint8 r, g, b, a;
        int texture;
    };
    const float ppu = kScreenW;  // pixels per world unit on this screen
    std::vector<Draw> draws;
    for (const auto& p : list) {
        const float size = kTexturePixels / platform::Sprite::kDefaultPixelsPerUnit * p.scale * ppu;
        // World y grows upwards and screen y downwards, hence the minus. A sprite at (0.25, 0.25)
        // lands at 540 + 270 = 810 across and 960 - 270 = 690 down.
        const float cx = kScreenW / 2.0f + p.x * ppu, cy = kScreenH / 2.0f - p.y * ppu;
        // Rounds to nearest instead of cutting off: 0.5 gives 127.5 and becomes 128.
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        // SDL wants the rectangle's top-left corner and a pivot relative to it, so half the size
        // turns the sprite about its middle. SDL angles run clockwise, hence the negated rotation.
        draws.push_back({{cx - size / 2, cy - size / 2, size, size}, {size / 2, size / 2}, -p.rotation,
                         byte(p.tint.r), byte(p.tint.g), byte(p.tint.b), byte(p.tint.a), p.texture});
    }
    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 48, 76, 120, 255);
        SDL_RenderClear(r);
        for (const auto& d : draws) {
            SDL_Texture* tex = textures[d.texture];
            // Colour and alpha modulation are state of the texture, and four textures serve 2,000
            // sprites, so both must be set again before each copy.
            SDL_SetTextureColorMod(tex, d.r, d.g, d.b);
            SDL_SetTextureAlphaMod(tex, d.a);
            SDL_RenderCopyExF(r, tex, nullptr, &d.dst, d.angle, &d.centre, SDL_FLIP_NONE);
        }
        readOnePixel(r, target);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    // The library may call this function several times while it looks for an iteration count, so
    // each call frees what it created. The renderer belongs to the scene and stays.
    for (auto* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(target);
}

BENCHMARK(BM_BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then our time over the bare loop's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Only measured runs are added up; aggregate rows such as the mean would count the same
        // time twice.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                // The function name leaves out suffixes such as the minimum time, so the plain
                // lookups in Finalize match.
                auto& t = times_[run.run_name.function_name];
                t.real += run.GetAdjustedRealTime();
                t.cpu += run.GetAdjustedCPUTime();
                ++t.runs;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Mean over repetitions (--benchmark_repetitions) of each. The GL renderer draws on Mesa's
        // threads, so wall time also shows how busy the machine is; the main thread's time does not.
        const auto ours = times_.find("BM_OurRenderer"), bare = times_.find("BM_BareSdl");
        // No ratio is printed if either benchmark was filtered out or reported no time.
        if (ours == times_.end() || bare == times_.end() || bare->second.real <= 0 || bare->second.cpu <= 0) return;
        // Dividing sums equals dividing means as long as both ran equally often: 18 ms over 15 ms
        // for three runs each is 1.2, the same as 6 over 5.
        std::cout << "ratio our renderer / bare SDL2 = " << ours->second.real / bare->second.real
                  << " (wall time), " << ours->second.cpu / bare->second.cpu << " (main thread time)\n";
    }

private:
    struct Totals {
        double real = 0, cpu = 0;
        int runs = 0;
    };
    std::map<std::string, Totals> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the first ourScene() call, which creates the host. A driver already set in
    // the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    // This first call builds the scene before any benchmark starts. The context has to be added
    // before the run, since it is printed in the report's header.
    if (auto* renderer = ourScene().renderer) {
        // Zeroed so that the name is null if the query fails, which then reports "unknown".
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer->sdl(), &info);
        benchmark::AddCustomContext("sdl_renderer", info.name ? info.name : "unknown");
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
