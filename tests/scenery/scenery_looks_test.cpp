// The seven stages as a player sees them, in normal play, disco and slow motion, on a tall and a
// wide screen: each look is drawn by the real renderer, checked, and put on one contact sheet
// (scenery-sheet.png in the build folder) to be looked at.
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"
#include "play/fond_disco_script.h"
#include "play/fond_ralenti_script.h"
#include "play/autoplay.h"
#include "play/game_control.h"
#include "play/play_rules.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace scenery_tests {
namespace {

using platform::Color;

// All the screen sizes used here divide by 4 without remainder: 1080x1920 becomes 270x480 and
// 1536x2048 becomes 384x512.
constexpr int kShrink = 4;  // sheet pixels per screen pixel, each way
// The values index the shots and the sheet's rows, so kLooks has to stay last to be their count.
enum Look { normal, disco, ralenti, kLooks };

struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    // Mean over the pixels of (max - min) / max, from 0 for grey to 1 for a pure colour: (200,
    // 100, 50) gives 150 / 200 = 0.75. Black counts as 0, which avoids dividing by zero.
    double saturation() const {
        double sum = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int hi = std::max({rgba[i], rgba[i + 1], rgba[i + 2]}), lo = std::min({rgba[i], rgba[i + 1], rgba[i + 2]});
            sum += hi > 0 ? static_cast<double>(hi - lo) / hi : 0;
        }
        return sum / (rgba.size() / 4.0);
    }
    // Mean byte difference scaled to 0..1, with alpha in the average: red, green and blue each 51
    // apart and equal alpha give 51 * 3 / 4 / 255 = 0.15. Both shots should have the same size.
    double difference(const Shot& o) const {
        double sum = 0;
        for (std::size_t i = 0; i < rgba.size() && i < o.rgba.size(); ++i) sum += std::abs(rgba[i] - o.rgba[i]);
        return sum / rgba.size() / 255.0;
    }
};

class SceneryLooks : public testing_support::EngineFixture {
protected:
    // Called by the test rather than from SetUp, because the host is created for one screen size
    // and the test needs two.
    void boot(int w, int h) {
        platform::HostConfig config;
        config.headless = true;
        config.width = w;
        config.height = h;
        host_ = platform::createHost(engine, config);
        ASSERT_NE(host_, nullptr);
        modules_ = platform::installModules(engine, {true});
        scenes::registerAll(engine);
        platform::Screen::setSize(w, h);
    }

    void TearDown() override {
        // A test that stops during slow motion would otherwise leave time at a third of its speed
        // for the next one.
        platform::Time::setTimeScale(1);
        EngineFixture::TearDown();
        // The engine is given plain pointers, so each module is taken out before clear() destroys
        // it.
        for (auto& m : modules_) engine.removeModule(m.get());
        modules_.clear();
        host_.reset();
        platform::SortingLayers::setOrder(platform::SortingLayers::defaultOrder());
    }

    // Frames of play, a person tapping at the walkers so the run goes on.
    void playFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The bot acts before the step, so that the frame already sees its taps.
            bot_.beforeFrame();
            step();
        }
    }

    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) step();
        return done();
    }

    // The game scene on `stage`, a run started with a tap, walkers coming in.
    void play(int stage) {
        // On the very first call there is no state object yet, so the stage is written again after
        // the first load; the second load then builds the scene with it.
        if (Variables::instance) Variables::instance->quelleDeco = stage;
        engine.loadSceneNow(scenes::kGameScene);
        step();
        Variables::instance->quelleDeco = stage;
        engine.loadSceneNow(scenes::kGameScene);
        step();
        bot_ = Autoplay{};
        // Goes frame by frame until the run has started, for at most 300 frames, so a run that
        // never starts fails below instead of hanging.
        for (int i = 0; i < 300 && !(GameControl::instance && GameControl::instance->gameState == 1); ++i) playFor(1);
        ASSERT_EQ(GameControl::instance->gameState, 1);
        playFor(150);
    }

    Shot shoot(int w, int h) {
        auto screen = platform::Texture2D::create(w, h);
        screen->readPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
        return {w, h, screen->pixels()};
    }

    void slowMotion(bool on) {
        auto* ralenti = GameControl::instance->fondRalentiScript;
        // The fixed step shrinks with the time scale, from 1/60 to 1/180, so the ratio between the
        // two stays the same.
        const float scale = on ? 1.0f / 3 : 1.0f;
        platform::Time::setTimeScale(scale);
        platform::Time::setFixedDeltaTime(scale / 60);
        on ? ralenti->activation() : ralenti->desactivation();
    }

    Autoplay bot_;
    std::unique_ptr<platform::Host> host_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
};

// Box-filtered copy of a shot into the sheet at (left, top), sheet pixels from the top.
void paste(platform::Texture2D& sheet, const Shot& s, int left, int top) {
    for (int y = 0; y < s.h / kShrink; ++y)
        for (int x = 0; x < s.w / kShrink; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    // Byte offset of one source pixel. In a shot 1080 wide, x = 2, y = 1, dx = 1,
                    // dy = 3 is column 9 of row 7: (7 * 1080 + 9) * 4 = 30276.
                    const std::size_t i = ((static_cast<std::size_t>(y) * kShrink + dy) * s.w + x * kShrink + dx) * 4;
                    for (int k = 0; k < 4; ++k) c[k] += s.rgba[i + k];
                }
            // Sixteen bytes are summed per channel, so 255 * 16 = 4080 brings a full white block
            // to 1.
            const float n = 255.0f * kShrink * kShrink;
            // Texture rows count from the bottom and the shot's from the top, hence the flip.
            sheet.setPixel(left + x, sheet.height() - 1 - (top + y), Color{c[0] / n, c[1] / n, c[2] / n, 1});
        }
}

TEST_F(SceneryLooks, EveryStageInEveryLookOnTallAndWideScreens) {
    struct Shape {
        int w, h;
    };
    const std::array<Shape, 2> shapes{{{1080, 1920}, {1536, 2048}}};
    // Columns take the wide screen's 384 pixels, so the tall shots, 270 wide, leave a strip of the
    // fill colour. The sheet is 7 * 384 = 2688 by 3 * (480 + 512) = 2976.
    const int column = 1536 / kShrink, rowTall = 1920 / kShrink, rowWide = 2048 / kShrink;
    auto sheet = platform::Texture2D::create(7 * column, kLooks * (rowTall + rowWide));
    sheet->fill(Color{0.1f, 0.1f, 0.12f, 1});
    int top = 0;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.w);
        boot(shape.w, shape.h);
        for (int stage = 0; stage < 7; ++stage) {
            SCOPED_TRACE(stage);
            play(stage);
            std::array<Shot, kLooks> shots;
            shots[normal] = shoot(shape.w, shape.h);
            GameControl::instance->barreDiscoScript->fondDiscoScript->activation();
            playFor(60);
            shots[disco] = shoot(shape.w, shape.h);
            GameControl::instance->barreDiscoScript->fondDiscoScript->desactivation();
            // Frames with the disco off again, so that its look has time to go before slow motion
            // is shot.
            playFor(60);
            slowMotion(true);
            playFor(60);
            shots[ralenti] = shoot(shape.w, shape.h);
            // Normal speed has to be back before play() starts the next stage.
            slowMotion(false);
            for (int look = 0; look < kLooks; ++look)
                paste(*sheet, shots[look], stage * column, top + look * (shape.h / kShrink));
            // Each mode changes the stage's look; slow motion takes the colour out of it.
            EXPECT_GT(shots[disco].difference(shots[normal]), 0.05);
            EXPECT_GT(shots[ralenti].difference(shots[normal]), 0.05);
            EXPECT_LT(shots[ralenti].saturation(), 0.8 * shots[normal].saturation());
        }
        top += kLooks * (shape.h / kShrink);
        // The next shape needs a fresh engine and host. The last pass sets up again too, so the
        // TearDown that GoogleTest runs after the test has a fixture to take down.
        TearDown();
        EngineFixture::SetUp();
    }
    EXPECT_TRUE(sheet->writePng(testing_support::resourcesDir() + "/../scenery-sheet.png"));
}

}  // namespace
}  // namespace scenery_tests
