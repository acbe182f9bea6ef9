// The match's busiest frame drawn with SDL2 and Box2D alone — 26 walkers, 10 heads in flight,
// 90 drops, 300 light spots, 300 confetti and a line of text over a stage background — shared by
// the desktop bare program (bare_frame.cpp) and the browser's (bench/web-bare/): the floor the
// game's frame is measured against, the same on both.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bare {

// A small deterministic generator: the same frame every run.
struct Lcg {
    unsigned state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

inline SDL_Texture* load(SDL_Renderer* renderer, const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, path.c_str());
    if (texture) return texture;
    // A missing picture is drawn as a white square, so the frame's cost stays comparable.
    std::fprintf(stderr, "bare: cannot load %s: %s\n", path.c_str(), IMG_GetError());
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

inline Picture picture(SDL_Renderer* renderer, const std::string& path) {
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

inline void draw(SDL_Renderer* r, const View& view, const Picture& p, float x, float y, float w, float degrees) {
    const float h = w * static_cast<float>(p.h) / static_cast<float>(p.w);
    const SDL_FRect dst = view.rect(x, y, w, h);
    SDL_RenderCopyExF(r, p.texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
}

// The stage background filling the view, as the match's first layer.
inline void drawBackground(SDL_Renderer* r, const View& view, const Picture& background) {
    const float aspect = static_cast<float>(view.height) / static_cast<float>(view.width);
    const SDL_FRect full = view.rect(0, 0, 1, aspect);
    SDL_RenderCopyF(r, background.texture, nullptr, &full);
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

// The busiest frame's pictures, from the content tool's output folder.
struct Pictures {
    Picture background, zombie, head, drop, spot, confetti;

    Pictures(SDL_Renderer* renderer, const std::string& res)
        : background(picture(renderer, res + "/Fonds/Fond0/0.png")),
          zombie(picture(renderer, res + "/Zombies/Zombie0/0/Standard/0.png")),
          head(picture(renderer, res + "/Zombies/Heads/0.png")),
          drop(picture(renderer, res + "/Sang/0.png")),
          spot(picture(renderer, res + "/UI/lightSpot.png")),
          confetti(picture(renderer, res + "/UI/confetti.png")) {
        SDL_SetTextureBlendMode(spot.texture, SDL_BLENDMODE_ADD);
    }
};

// The score line, rendered again when it changes (twice a second here).
class ScoreText {
public:
    explicit ScoreText(const char* fontPath) : font_(TTF_OpenFont(fontPath, 48)) {}
    ~ScoreText() {
        if (text_) SDL_DestroyTexture(text_);
        if (font_) TTF_CloseFont(font_);
    }
    ScoreText(const ScoreText&) = delete;
    ScoreText& operator=(const ScoreText&) = delete;

    void update(SDL_Renderer* renderer, long frame) {
        if (!font_ || (frame % 30 != 0 && text_)) return;
        if (text_) SDL_DestroyTexture(text_);
        const std::string score = std::to_string(frame * 7);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, score.c_str(), SDL_Color{255, 255, 255, 255});
        text_ = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        SDL_QueryTexture(text_, nullptr, nullptr, &w_, &h_);
    }

    void draw(SDL_Renderer* renderer, const View& view) const {
        if (!text_) return;
        const SDL_FRect at{view.width * 0.5f - w_ * 0.5f, view.height * 0.08f, static_cast<float>(w_),
                           static_cast<float>(h_)};
        SDL_RenderCopyF(renderer, text_, nullptr, &at);
    }

private:
    TTF_Font* font_ = nullptr;
    SDL_Texture* text_ = nullptr;
    int w_ = 0, h_ = 0;
};

// Everything of the frame but presenting it: the background, the mirror ball's spots, the
// walkers, drops and heads where the physics has them, the confetti and the score.
inline void drawBusyFrame(SDL_Renderer* renderer, const View& view, const Pictures& p, const Scene& scene,
                          const ScoreText& score, long frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawBackground(renderer, view, p.background);
    const float t = static_cast<float>(frame) / 60.0f;
    for (int i = 0; i < 300; ++i) {  // the mirror ball's spots wheel over the stage
        const float a = t * 0.6f + static_cast<float>(i) * 2.399f;
        const float r = 0.1f + 0.7f * static_cast<float>(i % 30) / 30.0f;
        SDL_SetTextureColorMod(p.spot.texture, static_cast<Uint8>(128 + i % 128), 200, static_cast<Uint8>(255 - i % 100));
        draw(renderer, view, p.spot, std::cos(a) * r, 0.4f + std::sin(a) * r * 0.8f, 0.06f, 0);
    }
    for (b2Body* w : scene.walkers)
        draw(renderer, view, p.zombie, w->GetPosition().x / kMetresPerUnit, w->GetPosition().y / kMetresPerUnit, 0.2f, 0);
    for (b2Body* d : scene.drops)
        draw(renderer, view, p.drop, d->GetPosition().x / kMetresPerUnit, d->GetPosition().y / kMetresPerUnit, 0.012f,
             d->GetAngle() * 57.29578f);
    for (b2Body* h : scene.heads)
        draw(renderer, view, p.head, h->GetPosition().x / kMetresPerUnit, h->GetPosition().y / kMetresPerUnit, 0.08f,
             h->GetAngle() * 57.29578f);
    for (int i = 0; i < 300; ++i) {  // confetti falling and turning
        const float x = -0.5f + static_cast<float>((i * 37) % 100) / 100.0f;
        const float y = 0.9f - std::fmod(t * 0.2f + static_cast<float>(i % 50) * 0.036f, 1.8f);
        SDL_SetTextureColorMod(p.confetti.texture, static_cast<Uint8>(i * 53), static_cast<Uint8>(i * 97),
                               static_cast<Uint8>(i * 29));
        draw(renderer, view, p.confetti, x, y, 0.02f, t * 180.0f + static_cast<float>(i) * 13.0f);
    }
    score.draw(renderer, view);
}

}  // namespace bare
