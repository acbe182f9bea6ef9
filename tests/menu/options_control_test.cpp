// The options screen: music and sounds toggles saved and effective at once, the click heard only
// when sounds were just turned on, the fullscreen choice kept out of the save, the privacy page,
// and the way back.
#include "menu/options_control.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/music_player.h"
#include "audio/sounds_control.h"
#include "menu/button_fullscreen_script.h"
#include "menu/button_music_script.h"
#include "menu/button_sounds_script.h"
#include "platform/driver.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace {

// The tests load the options scene, click its buttons by object name and compare labels, sprites,
// settings and the save file with what each click should leave behind. The settings live outside
// the scene, so a reload builds the screen from whatever values they hold at that moment. The
// trace keeps growing during a test, so a test notes its length before acting and reads only the
// events after that point, in order.
class OptionsControlTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadScene("OptionsScene");
    }
    void reopen() { loadScene("OptionsScene"); }
    // The click is only queued, and the frame stepped after it delivers it. The assertion returns
    // from this helper alone, so a button that cannot be queued fails the test but the caller
    // still runs its next lines.
    void press(const std::string& name) {
        ASSERT_TRUE(platform::EventSystem::queueClick(name)) << name;
        step();
    }

    OptionsControl& options() { return *OptionsControl::instance; }
    Variables& vars() { return *Variables::instance; }
    ButtonSoundsScript& soundsButton() { return *options().buttonSoundsScript; }
    ButtonMusicScript& musicButton() { return *options().buttonMusicScript; }
    // A file that cannot be read gives a null document and malformed text gives a discarded one,
    // because exceptions are turned off in the parse. Each call reads the disk again, so a check
    // made right after a press sees what that press wrote.
    nlohmann::json savedFile() {
        const auto text = platform::Storage::readFile(data.path() + "/data/Quillmoorsave.txt");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    // The trace's events from `from` on, by name and key.
    static std::vector<std::string> eventsSince(std::size_t from) {
        // Only sound and option events are kept, in recorded order, so a comparison fixes the
        // sequence of those two kinds and ignores other events in between.
        std::vector<std::string> out;
        const auto all = platform::Trace::recorded();
        for (std::size_t i = from; i < all.size(); ++i) {
            const auto& e = all[i];
            if (e["e"] == "sound") out.push_back("sound " + e.value("key", ""));
            if (e["e"] == "option") out.push_back("option " + e.value("name", "") + (e.value("on", false) ? " on" : " off"));
        }
        return out;
    }
};

TEST_F(OptionsControlTest, TheScreenIsBuiltInTheOnState) {
    EXPECT_EQ(soundsButton().text->text(), "SOUNDS\nON");
    EXPECT_EQ(musicButton().text->text(), "MUSIC\nON");
    EXPECT_EQ(musicButton().button->sprite().name(), "buttonMusicOn");
}

TEST_F(OptionsControlTest, SoundsOffThenOnShowsOnPlaysTheClickAndSaves) {
    // The setting is changed directly rather than by a press, so the scene has to load again
    // before its label and sprite can be expected to show OFF.
    vars().sounds = false;
    SoundsControl::instance->jouerSounds(false);
    reopen();
    EXPECT_EQ(soundsButton().text->text(), "SOUNDS\nOFF");
    EXPECT_EQ(soundsButton().button->sprite().name(), "buttonSoundOff");

    const std::size_t from = platform::Trace::recorded().size();
    press("ButtonSounds");
    EXPECT_EQ(soundsButton().text->text(), "SOUNDS\nON");
    EXPECT_EQ(soundsButton().button->sprite().name(), "buttonSoundOn");
    // The option event comes before the click, so sounds are already on when the click is played.
    // The reverse order would request the click while the volume is still 0.
    EXPECT_EQ(eventsSince(from), (std::vector<std::string>{"option sounds on", "sound click"}));
    EXPECT_EQ(SoundsControl::instance->volume, 1) << "the click is heard";
    EXPECT_EQ(savedFile()["sounds"], true);
}

TEST_F(OptionsControlTest, TurningSoundsOffSilencesTheClickThatFollows) {
    const std::size_t from = platform::Trace::recorded().size();
    press("ButtonSounds");
    // The trace records a sound even at zero volume, so the click appears here as well. The volume
    // check on the next line is what shows that it is silent.
    EXPECT_EQ(eventsSince(from), (std::vector<std::string>{"option sounds off", "sound click"}));
    EXPECT_EQ(SoundsControl::instance->volume, 0);
    EXPECT_EQ(soundsButton().text->text(), "SOUNDS\nOFF");
    EXPECT_EQ(savedFile()["sounds"], false);
}

TEST_F(OptionsControlTest, MusicOffDuringTheDiscoTrackSilencesItWhileItGoesOn) {
    auto& music = *MusicPlayer::instance;
    music.playDisco();
    // Half a second of frames at 60 per second gets the track under way, so that its position can
    // be compared later.
    step(30);
    ASSERT_TRUE(music.source && music.source->isPlaying());
    const float before = music.source->time();
    const std::size_t from = platform::Trace::recorded().size();
    press("ButtonMusic");
    // This order is the opposite of the sounds button, where the option event precedes the click.
    // The exact vector comparison would fail if the two were swapped.
    EXPECT_EQ(eventsSince(from), (std::vector<std::string>{"sound click", "option music off"})) << "click first";
    EXPECT_EQ(music.source->volume(), 0);
    EXPECT_TRUE(music.source->isPlaying());
    // Muting must not pause or stop the source. A position that has moved on after 30 more frames
    // proves this, which the playing flag alone would not.
    step(30);
    EXPECT_GT(music.source->time(), before);
    EXPECT_EQ(musicButton().text->text(), "MUSIC\nOFF");
    EXPECT_EQ(musicButton().button->sprite().name(), "buttonMusicOff");
    EXPECT_EQ(savedFile()["music"], false);
    // The second press brings back the volume on the same source without starting the track again
    // from the test.
    press("ButtonMusic");
    EXPECT_EQ(music.source->volume(), 1);
    EXPECT_EQ(savedFile()["music"], true);
}

TEST_F(OptionsControlTest, FullscreenIsKeptInThePreferencesFileNotInTheSave) {
    ASSERT_FALSE(platform::WindowMode::fullscreen());
    press("ButtonFullscreen");
    EXPECT_TRUE(platform::WindowMode::fullscreen());
    EXPECT_EQ(options().buttonFullscreenScript->text->text(), "FULLSCREEN\nON");
    // The mode is looked up in its own file, at the path the window mode reports, and then shown
    // to be absent from the save. A null document contains no keys, so the absence also holds if
    // no save has been written.
    const auto prefs = platform::Storage::readFile(platform::WindowMode::filePath());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(nlohmann::json::parse(*prefs)["fullscreen"], true);
    EXPECT_FALSE(savedFile().contains("fullscreen"));
    // A reload builds new buttons, so an ON label here has to come from the kept mode and not from
    // the press that changed the old label.
    reopen();
    EXPECT_EQ(options().buttonFullscreenScript->text->text(), "FULLSCREEN\nON");
    // The mode is reached through static calls and outlives the scene, so this press both checks
    // the way back and leaves the window mode as the test found it.
    press("ButtonFullscreen");
    EXPECT_FALSE(platform::WindowMode::fullscreen());
}

TEST_F(OptionsControlTest, AnUnreadablePreferencesFileOpensWindowedWithAWarning) {
    testing_support::TempFolder other;
    platform::Storage::createFolder(other.path() + "/data");
    // The text stops before the closing brace, so it is not valid JSON. It sits in a separate
    // folder to keep the fixture's own data out of the case.
    platform::Storage::writeFileAtomic(other.path() + "/data/preferences.json", "{\"fullscreen\": 3");
    platform::Storage::setPersistentDataPath(other.path());
    // The count is taken after the path has changed, so the one extra warning must come from the
    // fullscreen query that follows.
    const auto warnings = platform::Trace::recorded("warning").size();
    EXPECT_FALSE(platform::WindowMode::fullscreen());
    EXPECT_EQ(platform::Trace::recorded("warning").size(), warnings + 1);
    // The data path is global, so it goes back to the fixture's folder before the temporary one
    // leaves scope.
    platform::Storage::setPersistentDataPath(data.path());
}

TEST_F(OptionsControlTest, ThePrivacyButtonOpensThePolicyPage) {
    press("ButtonPrivacy");
    EXPECT_EQ(platform::Web::lastUrl(), platform::Settings::get("privacyPolicyUrl"));
}

TEST_F(OptionsControlTest, TheBackKeyLeavesExactlyLikeTheBackButton) {
    // Runs one way of leaving from a freshly loaded screen and returns the sound and option events
    // up to the arrival in GameScene. The start index is taken after the load, so the events of
    // that load are not counted.
    auto leave = [this](const std::function<void()>& how) {
        loadScene("OptionsScene");
        const std::size_t from = platform::Trace::recorded().size();
        how();
        // The wait is capped at 240 frames. Each pass scans again from the start index, so a scene
        // change that already happened inside the press helper's own step is still found.
        for (int i = 0; i < 240; ++i) {
            step();
            const auto all = platform::Trace::recorded();
            for (std::size_t k = from; k < all.size(); ++k)
                if (all[k]["e"] == "scene" && all[k]["name"] == "GameScene") return eventsSince(from);
        }
        // This text can never equal the expected click, so a timeout fails the comparison with a
        // readable reason.
        return std::vector<std::string>{"never left"};
    };
    const auto byKey = leave([] { platform::InputState::keyDown(platform::Key::Escape); });
    const auto byButton = leave([this] { press("ButtonBack"); });
    EXPECT_EQ(byKey, (std::vector<std::string>{"sound click"}));
    EXPECT_EQ(byButton, byKey);
}

TEST_F(OptionsControlTest, DumpStateHasTheSettingsAndLabels) {
    press("ButtonMusic");
    auto& sections = platform::driverHooks().dumpState;
    ASSERT_TRUE(sections.count("OptionsControl"));
    // The section is a callable run after the press, so it must report music as off while sounds,
    // which nobody touched, is still on.
    const auto j = sections["OptionsControl"]();
    EXPECT_EQ(j["music"], false);
    EXPECT_EQ(j["sounds"], true);
    EXPECT_EQ(j["musicLabel"], "MUSIC\nOFF");
}

}  // namespace
