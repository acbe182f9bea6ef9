// The real game scene with the pictures folder pointed at a temporary folder (never the real
// home), and helpers to reach the photo of the lost run and wait for a save.
#pragma once

#include <filesystem>
#include <string>

#include "game_over/game_over_fixture.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "snapshots/screenshot_script.h"

namespace testing_support {

class SnapshotFixture : public GameOverFixture {
protected:
    void SetUp() override {
        GameOverFixture::SetUp();
        platform::Settings::set("picturesDir", pictures.path());
    }

    ScreenshotScript& shot() { return *GameControl::instance->screenshotScript; }
    std::filesystem::path saveFolder() const { return std::filesystem::path(pictures.path()) / "Quillmoor"; }

    // A lost run on its final panel, photographed.
    void loseAndPhotograph() {
        openGameScene("nofill");
        loseRun(12, 0, 30);
        ASSERT_TRUE(stepUntilState(22));
        if (!shot().rt) shot().faitScreenshot();
        ASSERT_TRUE(shot().rt);
    }

    // Steps until the save sequence a press started is over; the "snapshot" events seen meanwhile.
    std::size_t stepUntilSaved(int maxFrames = 60) {
        step();  // the press is delivered
        for (int i = 0; i < maxFrames && shot().busy(); ++i) step();
        step();
        return platform::Trace::recorded("snapshot").size();
    }

    static std::size_t entriesIn(const std::filesystem::path& folder) {
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
             it.increment(ec))
            ++n;
        return n;
    }

    TempFolder pictures;
};

}  // namespace testing_support
