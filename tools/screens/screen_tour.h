// A walk through every screen and state a player meets, headless, at one phone shape: the terms,
// the start screen and its intro, the match with its disco and slow motion, every stage and the
// stage change, pause, the pop-ups, game over (continue, double coins and its ad card, a new best,
// the polaroid offer), the shop's pages, upgrades, options, the gift, and the game service's
// leaderboard and achievements. At each stop it calls the visitor, which captures the screen
// (scripts/screens) or measures its layout (tests/look).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/host.h"
#include "platform/modules.h"

namespace screens {

struct Shape {
    std::string name;  // "9x16": used in file names
    int width = 0;
    int height = 0;
};

// 9:16 (1080x1920), 9:20 (1080x2400) and 3:4 (1536x2048).
const std::vector<Shape>& phoneShapes();

// What the visitor is told at a stop.
struct Stop {
    std::string label;     // "game over, continue offered"
    bool playing = false;  // walkers are coming: their lane must stay clear of what can be tapped
    bool settled = true;   // false while elements fly in or out (they may cross the screen's edges)
};

class ScreenTour {
public:
    using Visitor = std::function<void(const Stop& stop)>;

    // `dataDir` is a private folder the tour writes its save files into; `render` makes a host that
    // can capture the screen (a tour that only measures needs none).
    ScreenTour(Shape shape, std::string dataDir, bool render);
    ~ScreenTour();
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    // Every leg, in order.
    void run(const Visitor& visit);
    // The legs one by one (each starts from a fresh launch), by name: "start", "match", "stages",
    // "game over", "shop", "screens".
    static const std::vector<std::string>& legNames();
    void runLeg(const std::string& leg, const Visitor& visit);

    const Shape& shape() const { return shape_; }
    platform::Engine& engine() { return engine_; }
    // Renders the current frame into a PNG (only with a rendering host).
    bool capture(const std::string& pngPath);

private:
    void launch(const nlohmann::json& save);
    void step(int frames = 1);
    void play(int frames);  // frames of play, tapping as a person would
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    bool press(const std::string& button, int settleFrames = 40);
    platform::Vec2 screenPoint(float x, float y) const;  // a world point in screen pixels
    void tapWorld(float x, float y);
    void stop(const std::string& label, bool playing = false, bool settled = true);
    void startRun();
    bool dieWaiting();
    void failASave(const std::string& label, bool playing);

    void legStart();
    void legMatch();
    void legStages();
    void legGameOver();
    void legShop();
    void legScreens();

    Shape shape_;
    std::string dataDir_;
    platform::Engine engine_;
    std::unique_ptr<platform::Host> host_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
    struct Bot;
    std::unique_ptr<Bot> bot_;
    const Visitor* visit_ = nullptr;
};

}  // namespace screens
