// Texts drawn on the worker: the picture is the one the main thread would draw, a text still
// waiting its turn is handed back to be drawn by the caller, and closing the worker with texts
// queued neither hangs nor loses the one under way. A window's renderer hands over texts that lie
// beyond its view and draws from the worker's copy once they come in, the latest text if it
// changed; pictures beyond its view it asks for ahead instead of loading them.
#include "platform/sdl/sdl_text_preparer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture_preloader.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui.h"
#include "render/render_fixture.h"

namespace {

using Job = platform::SdlTextPreparer::Job;

platform::TextStyle outlined(int px) {
    platform::TextStyle style;
    style.pixelSize = px;
    style.outlinePixels = 3;
    style.fill = {1, 0.84f, 0.24f, 1};
    return style;
}

TEST(SdlTextPreparerTest, TheWorkersPictureIsTheOneTheCallerWouldDraw) {
    platform::SdlTextRasterizer own;
    platform::SdlTextPreparer preparer;
    const std::vector<std::string> texts{"ACHIEVEMENT UNLOCKED", "WARMED UP", "12 345", "Two\nlines"};
    std::vector<std::shared_ptr<Job>> jobs;
    for (const auto& t : texts) jobs.push_back(preparer.prepare(t, outlined(30)));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto expected = own.rasterize(texts[i], outlined(30));
        const auto taken = preparer.take(*jobs[i]);
        ASSERT_TRUE(expected);
        if (!taken) continue;  // still waiting its turn: the caller draws it
        ASSERT_TRUE(*taken) << texts[i];
        EXPECT_EQ((*taken)->width(), expected->width()) << texts[i];
        EXPECT_EQ((*taken)->pixels(), expected->pixels()) << texts[i];
    }
    // A text waited for is drawn by the time it is taken.
    const auto last = preparer.prepare("LAST", outlined(40));
    while (!preparer.ready(*last)) SDL_Delay(1);
    const auto picture = preparer.take(*last);
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ((*picture)->pixels(), own.rasterize("LAST", outlined(40))->pixels());
}

TEST(SdlTextPreparerTest, ADroppedTextIsNeitherDrawnNorWaitedFor) {
    platform::SdlTextPreparer preparer;
    std::vector<std::shared_ptr<Job>> jobs;
    for (int i = 0; i < 40; ++i) jobs.push_back(preparer.prepare("score " + std::to_string(i), outlined(60)));
    for (auto& job : jobs) preparer.drop(*job);
    int dropped = 0;
    for (auto& job : jobs) {
        const auto taken = preparer.take(*job);  // returns at once for a dropped one, never hangs
        if (job->state == Job::State::Dropped) {
            ++dropped;
            EXPECT_FALSE(taken);
        } else {
            EXPECT_EQ(job->state, Job::State::Done);
        }
    }
    EXPECT_GT(dropped, 0);  // the worker cannot have drawn forty outlined texts before the first drop
}

TEST(SdlTextPreparerTest, ClosingWithTextsQueuedFinishesTheOneUnderWayAndDropsTheRest) {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        platform::SdlTextPreparer preparer;
        for (int i = 0; i < 40; ++i) jobs.push_back(preparer.prepare("line " + std::to_string(i), outlined(80)));
    }
    int done = 0, dropped = 0;
    for (const auto& job : jobs) {
        if (job->state == Job::State::Done) {
            ++done;
            EXPECT_TRUE(job->picture);
        } else {
            EXPECT_EQ(job->state, Job::State::Dropped);
            ++dropped;
        }
    }
    EXPECT_GT(dropped, 0);
}

// A window's renderer (it draws every frame) over a software surface: it hands texts beyond its
// view to the worker.
class AheadOfTheViewTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        window_ = std::make_unique<platform::SdlRenderer>(engine, sdl_, kWidth, kHeight, true);
        addCamera();
        canvas_ = &engine.createObject("Canvas");
        canvas_->addComponent<platform::Canvas>();
        auto& o = engine.createObject("Banner", canvas_);
        text_ = &o.addComponent<platform::Text>();
        text_->rectTransform().setSizeDelta({0.8f, 0.3f});
        text_->setFontSize(200);
        text_->setOutline(true, platform::Color::black(), 10);
        text_->setColor({1, 0.84f, 0.24f, 1});
        place(kBeyond);
    }
    void TearDown() override {
        text_ = nullptr;
        RenderFixture::TearDown();
        window_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    void place(float x) { text_->transform().setLocalPosition({x, 0, 0}); }
    // The window's pixels round the screen's middle, drawn afresh.
    std::vector<std::uint8_t> middle() {
        window_->renderSlot();
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(window_->readPixels({0, kHeight / 2.0f - 30, static_cast<float>(kWidth), 60}, px));
        return px;
    }
    // What the middle shows when the text `s` is drawn in view from the start, by a fresh object.
    std::vector<std::uint8_t> drawnInView(const std::string& s) {
        auto& o = engine.createObject("Reference", canvas_);
        auto& reference = o.addComponent<platform::Text>();
        reference.rectTransform().setSizeDelta({0.8f, 0.3f});
        reference.setFontSize(200);
        reference.setOutline(true, platform::Color::black(), 10);
        reference.setColor({1, 0.84f, 0.24f, 1});
        reference.setText(s);
        text_->setEnabled(false);
        auto px = middle();
        text_->setEnabled(true);
        engine.destroy(&o);
        step();
        return px;
    }
    void waitForTheWorker() { SDL_Delay(300); }

    static constexpr float kBeyond = 2.0f;  // two screen widths to the right
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> window_;
    platform::GameObject* canvas_ = nullptr;
    platform::Text* text_ = nullptr;
};

TEST_F(AheadOfTheViewTest, ATextBeyondTheViewIsDrawnOnTheWorkerAndShownWhenItComesIn) {
    const auto blank = middle();
    text_->setText("WARMED UP");
    EXPECT_EQ(middle(), blank);
    EXPECT_EQ(window_->textsDrawnAhead(), 0);
    waitForTheWorker();
    place(0);
    const auto shown = middle();
    EXPECT_EQ(window_->textsDrawnAhead(), 1);
    EXPECT_NE(shown, blank);
    EXPECT_EQ(shown, drawnInView("WARMED UP"));
}

TEST_F(AheadOfTheViewTest, ATextChangedWhileBeingPreparedShowsTheNewString) {
    text_->setText("OLD TITLE");
    middle();
    text_->setText("NEW");  // changed beyond the view: the worker's picture of the old one is dropped
    middle();
    place(0);
    const auto shown = middle();  // comes in before the worker may have finished: waited for or drawn here
    EXPECT_EQ(shown, drawnInView("NEW"));
    EXPECT_NE(shown, drawnInView("OLD TITLE"));
    text_->setText("IN VIEW");  // once in view, a change is drawn in its own frame
    EXPECT_EQ(middle(), drawnInView("IN VIEW"));
}

}  // namespace

namespace {

TEST_F(AheadOfTheViewTest, APictureBeyondTheViewIsAskedForAheadAndUpInMemoryBeforeItComesIn) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("quillmoor-ahead-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto green = platform::Texture2D::create(20, 20);
    green->fill({0, 1, 0, 1});
    const std::string path = (folder / "green.png").string();
    ASSERT_TRUE(green->writePng(path));
    const auto texture = platform::Texture::fromFile(path, 20, 20);
    auto& o = engine.createObject("Walker");
    o.transform().setLocalPosition({-1.5f, 0, 0});  // off the left edge, walking in
    o.addComponent<platform::SpriteRenderer>(platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, 100.0f, "green"));

    window_->renderSlot();
    EXPECT_FALSE(window_->textures().touch(*texture));  // not loaded in the frame that cannot show it
    for (int i = 0; i < 50 && !window_->textures().touch(*texture); ++i) {
        SDL_Delay(10);
        window_->renderSlot();  // the decoded picture goes up between frames
    }
    EXPECT_TRUE(window_->textures().touch(*texture));
    o.transform().setLocalPosition({0, 0.5f, 0});
    window_->renderSlot();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(window_->readPixels({kWidth / 2.0f, kHeight / 2.0f + 50, 1, 1}, px));
    EXPECT_LT(px[0], 10);
    EXPECT_GT(px[1], 245);
    fs::remove_all(folder);
}

}  // namespace
