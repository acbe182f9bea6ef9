// The photo of the lost run: the capture and how the camera comes back from it, the photo kept
// across the reload back onto the panel, and saving it from the panel's buttons — the file's name,
// place and pixels, a second save in the same second, the share button's folder, and pictures
// folders that cannot take the file.
#include "snapshots/screenshot_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "snapshots/snapshot_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Camera;
using platform::Screen;

constexpr std::time_t kChristmasNoon = 1798200187;  // a fixed instant; its local name is worked out below

class ScreenshotTest : public testing_support::SnapshotFixture {
protected:
    // The photo is a square as wide as the screen, so the checks below use w() for both of its
    // sides, while h() matters only for the camera size and for finding the middle of the screen.
    int w() const { return Screen::width(); }
    int h() const { return Screen::height(); }

    // The pixels of a render target, read back like the screen.
    std::vector<std::uint8_t> pixelsOf(const std::shared_ptr<platform::RenderTexture>& target) {
        auto copy = platform::Texture2D::create(target->width(), target->height());
        // readPixels takes its pixels from the active target, so the target is made active first.
        // Setting it back to null afterwards matters, because later reads, such as the middle
        // square in the first test, expect to get the screen.
        platform::RenderTexture::setActive(target);
        copy->readPixels({0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())}, 0, 0);
        platform::RenderTexture::setActive(nullptr);
        return copy->pixels();
    }

    static double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        // Buffers of different sizes, or empty ones, count as 255, the largest mean two byte
        // buffers can have, so a photo of the wrong size fails the "less than 1.5" checks instead
        // of passing with a mean over nothing.
        if (a.size() != b.size() || a.empty()) return 255;
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum / static_cast<double>(a.size());
    }

    // The click is only queued here and is delivered by a later step, which is why stepUntilSaved
    // begins with one. The ASSERT leaves this helper alone, so a test carries on after a failed
    // press.
    void press(const char* name) { ASSERT_TRUE(platform::EventSystem::queueClick(name)) << name; }
};

TEST_F(ScreenshotTest, TheCaptureIsTheFullWidthSquareAtTheCentreAndTheCameraComesBackExactly) {
    openGameScene("nofill");
    loseRun(12, 0, 30);
    ASSERT_TRUE(stepUntilState(22));
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float aspect = camera->aspect();
    camera->setOrthographicSize(0.7f);  // a kick or anything else left it elsewhere
    // The game may already have taken its own photo on the way to state 22. Clearing the trace
    // leaves just the one from the direct call to be counted below.
    platform::Trace::clearRecorded();
    shot().faitScreenshot();

    ASSERT_TRUE(shot().rt);
    EXPECT_EQ(shot().rt->width(), w());
    EXPECT_EQ(shot().rt->height(), w());
    EXPECT_EQ(shot().rt->depthBits(), 24);
    // The expected size is worked out from the screen and is not the 0.7 set above: at 1080 by
    // 1920 it would be 1920 / 1080 * 0.5, about 0.889. An orthographic size is half the visible
    // height, so the view is one unit wide.
    EXPECT_EQ(camera->orthographicSize(), static_cast<float>(h()) / static_cast<float>(w()) * 0.5f);
    EXPECT_EQ(camera->aspect(), aspect);
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(Variables::instance->GetRenderTexture(), shot().rt);
    EXPECT_EQ(shot().rawImage->texture(), shot().rt);
    const auto photos = platform::Trace::recorded("photo");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]["w"], w());
    EXPECT_EQ(photos[0]["h"], w());
    for (auto* canvas : platform::Canvas::all()) EXPECT_TRUE(canvas->enabled()) << "every canvas is back";

    // The same frame, with the interface left out: the screen's middle square is the photo.
    std::vector<platform::Canvas*> shown;
    // Canvases that are on are remembered while they are switched off, so the loop after the read
    // turns back on exactly those.
    for (auto* canvas : platform::Canvas::all())
        if (canvas->enabled()) {
            canvas->setEnabled(false);
            shown.push_back(canvas);
        }
    auto screen = platform::Texture2D::create(w(), w());
    // The square starts (h - w) / 2 up the screen: at 1080 by 1920 that is 960 - 540 = 420, so
    // rows 420 to 1499 are compared with the photo.
    screen->readPixels({0, static_cast<float>(h() / 2 - w() / 2), static_cast<float>(w()), static_cast<float>(w())}, 0, 0);
    for (auto* canvas : shown) canvas->setEnabled(true);
    EXPECT_LT(meanDifference(screen->pixels(), pixelsOf(shot().rt)), 1.5);
}

TEST_F(ScreenshotTest, TheScreenshotButtonSavesAPngOfThePhotoNamedByTheLocalTime) {
    loseAndPhotograph();
    // A fixed clock lets the test work out the same file name as the script, whatever the real
    // time is.
    shot().horloge = [] { return kChristmasNoon; };
    // Scale, position and pixels are all taken before the press, so that the checks after the save
    // compare with the panel at rest.
    const platform::Vec3 restScale = shot().transform().localScale();
    const platform::Vec3 restPlace = shot().transform().position();
    const auto photo = pixelsOf(shot().rt);
    press("ButtonScreenshot");
    ASSERT_EQ(stepUntilSaved(), 1u);

    const fs::path expected = saveFolder() / shot().fileName(kChristmasNoon);
    EXPECT_EQ(platform::Trace::recorded("snapshot")[0]["path"], expected.string());
    EXPECT_TRUE(std::regex_match(expected.filename().string(),
                                 std::regex(R"(Quillmoor \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.png)")))
        << expected.filename();
    // The name is worked out a second time without the script, in the time zone of the machine
    // running the test, so the check holds in any zone. In UTC the time part would be 12.03.07.
    std::tm local{};
    localtime_r(&kChristmasNoon, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    EXPECT_EQ(expected.filename().string(), std::string("Quillmoor ") + stamp + ".png");

    const auto saved = platform::decodeImageFile(expected.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, w());
    EXPECT_EQ(saved->height, w());
    EXPECT_LT(meanDifference(saved->rgba, photo), 1.5) << "the saved square is the photo, within rounding";

    // The photo is back in its place on the panel, and the player is told where the file went.
    EXPECT_EQ(shot().transform().localScale(), restScale);
    EXPECT_NEAR(shot().transform().position().x, restPlace.x, 1e-5);
    EXPECT_NEAR(shot().transform().position().y, restPlace.y, 1e-5);
    EXPECT_TRUE(shot().shareSprite->activeSelf());
    EXPECT_TRUE(shot().cadre->activeSelf());
    ASSERT_NE(shot().message, nullptr);
    EXPECT_TRUE(shot().message->enabled());
    EXPECT_NE(shot().message->text().find("PHOTO SAVED TO"), std::string::npos) << shot().message->text();
    EXPECT_TRUE(panel().clickOk());
}

TEST_F(ScreenshotTest, TwoSavesInTheSameSecondWriteOneFileTheSecondReplacingTheFirst) {
    loseAndPhotograph();
    shot().horloge = [] { return kChristmasNoon; };
    press("ButtonScreenshot");
    ASSERT_EQ(stepUntilSaved(), 1u);
    const fs::path file = saveFolder() / shot().fileName(kChristmasNoon);
    // Spoiling the first file is what makes the last check mean something: it decodes as a picture
    // only if the second save really wrote over it.
    std::ofstream(file, std::ios::trunc) << "not a picture";
    press("ButtonScreenshot");
    // The trace is not cleared between the saves, so the count runs on to 2 and the second event
    // is at index 1.
    ASSERT_EQ(stepUntilSaved(), 2u);
    EXPECT_EQ(platform::Trace::recorded("snapshot")[1]["path"], file.string());
    // A single entry also rules out a numbered copy or a temporary file left beside the photo.
    EXPECT_EQ(entriesIn(saveFolder()), 1u);
    EXPECT_TRUE(platform::decodeImageFile(file.string())) << "replaced by the second photo";
}

TEST_F(ScreenshotTest, TheShareButtonSavesThenOpensThatFolderAndNoOther) {
    loseAndPhotograph();
    press("ButtonShare");
    ASSERT_EQ(stepUntilSaved(), 1u);
    const auto opened = platform::Trace::recorded("web");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], platform::Web::fileUrl(saveFolder()));
    const fs::path saved = platform::Trace::recorded("snapshot")[0]["path"].get<std::string>();
    // Opening is allowed for the game's folder alone: both the file inside it and the pictures
    // folder above it are refused.
    EXPECT_FALSE(platform::Web::openUrl(platform::Web::fileUrl(saved))) << "the file itself is not a folder to open";
    EXPECT_FALSE(platform::Web::openUrl(platform::Web::fileUrl(pictures.path())));
    // The allowed folder is held statically and would outlast this test, so it is cleared for the
    // tests that follow.
    platform::Web::allowFolder({});
}

TEST_F(ScreenshotTest, TheButtonsWaitForTheFinalPanel) {
    openGameScene("nofill");
    loseRun(12, 0, 30);
    step(5);
    // The photo is made to exist, so a missing photo cannot be the reason why nothing is saved.
    if (!shot().rt) shot().faitScreenshot();
    ASSERT_FALSE(panel().clickOk());
    // The handlers are called directly instead of through press(), so it is the script's own check
    // that has to turn them down. The 30 steps afterwards give a late save time to show up.
    shot().clickScreenshot();
    shot().clickShare();
    EXPECT_FALSE(shot().busy());
    step(30);
    EXPECT_TRUE(platform::Trace::recorded("snapshot").empty());
    EXPECT_FALSE(fs::exists(saveFolder()));
}

TEST_F(ScreenshotTest, BackFromTheMenuThePanelShowsThePhotoOfTheLostRun) {
    loseAndPhotograph();
    const auto photo = shot().rt;
    // The same value is expected in gameState once the scene has loaded again. The photo has to
    // survive that load through Variables, since the scene's own objects are built anew.
    Variables::instance->setReload(10);
    loadScene("GameScene");
    platform::Trace::clearRecorded();
    step(240);
    EXPECT_EQ(game().gameState, 10);
    EXPECT_EQ(shot().rawImage->texture(), photo);
    EXPECT_EQ(Variables::instance->GetRenderTexture(), photo);
    EXPECT_TRUE(platform::Trace::recorded("photo").empty()) << "no new photo is taken";
}

// Folders that cannot take the file: the player is told, the log says why, the panel goes on, and
// nothing is written anywhere else.
TEST_F(ScreenshotTest, APicturesFolderThatCannotTakeTheFileIsReportedAndTheGameGoesOn) {
    // spoil gets an existing, empty pictures folder and makes it unusable. Where the folder
    // remains a folder, it must leave exactly one entry in it, because the loop below checks for
    // that count.
    struct Case {
        const char* name;
        std::function<void(const fs::path& pictures)> spoil;
    };
    const Case cases[] = {
        {"the pictures folder is a file",
         [](const fs::path& p) {
             fs::remove_all(p);
             std::ofstream(p) << "x";
         }},
        {"a file where the game's folder goes", [](const fs::path& p) { std::ofstream(p / "Quillmoor") << "x"; }},
        // /proc takes no new files, even from root.
        {"a folder that takes no files", [](const fs::path& p) { fs::create_directory_symlink("/proc/self", p / "Quillmoor"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder scratch;
        const fs::path folder = fs::path(scratch.path()) / "Pictures";
        fs::create_directories(folder);
        c.spoil(folder);
        loseAndPhotograph();
        // The setting now points away from the fixture's own pictures folder, while saveFolder()
        // still names a place inside that one. The last check of the loop uses this to show that a
        // failed save does not fall back there.
        platform::Settings::set("picturesDir", folder.string());
        const platform::Vec3 restScale = shot().transform().localScale();
        // entriesIn counts direct children, so this is 1 for the "Pictures" entry whether it is a
        // folder or a file. A stray file written next to it would raise the count.
        const std::size_t before = entriesIn(scratch.path());
        platform::Trace::clearRecorded();
        press("ButtonScreenshot");
        EXPECT_EQ(stepUntilSaved(), 0u);
        EXPECT_FALSE(platform::Trace::recorded("error").empty()) << "logged";
        ASSERT_NE(shot().message, nullptr);
        EXPECT_TRUE(shot().message->enabled());
        EXPECT_NE(shot().message->text().find("PHOTO NOT SAVED"), std::string::npos) << shot().message->text();
        EXPECT_EQ(entriesIn(scratch.path()), before);
        if (fs::is_directory(folder)) {
            EXPECT_EQ(entriesIn(folder), 1u);
        }
        EXPECT_FALSE(shot().busy());
        EXPECT_TRUE(panel().clickOk()) << "the panel still answers";
        EXPECT_EQ(shot().transform().localScale(), restScale) << "the photo is back on the panel";
        EXPECT_FALSE(fs::exists(saveFolder())) << "nothing went to another folder";
    }
}

TEST_F(ScreenshotTest, AFileNameTakesOnlyAPlainScreenshotName) {
    ScreenshotScript script;
    script.screenshotName = "Quillmoor.png";
    const std::string plain = script.fileName(kChristmasNoon);
    EXPECT_EQ(plain.find(':'), std::string::npos);
    // Parent steps, an absolute path, a subfolder, a bare "..", an empty name and a colon are all
    // replaced by the default, giving the same result as "Quillmoor.png".
    for (const char* bad : {"../../evil.png", "/etc/passwd", "a/b.png", "..", "", "c:d.png"}) {
        script.screenshotName = bad;
        EXPECT_EQ(script.fileName(kChristmasNoon), plain) << bad;
    }
    // A plain name is accepted: its extension comes off and the stem goes in front of the time.
    // Comparing rfind(..., 0) with 0 tests for a prefix.
    script.screenshotName = "Zombies.png";
    EXPECT_EQ(script.fileName(kChristmasNoon).rfind("Zombies ", 0), 0u);
}

}  // namespace
