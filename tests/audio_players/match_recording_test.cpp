// A scripted headless match, from the loading of the game scene on, recorded from the loopback mix into a WAV
// file (left beside the test program for listening): every sound the trace names is heard where
// it starts, and the mix is silent where nothing plays.
#include <filesystem>
#include <map>

#include "audio_players/audio_players_fixture.h"
#include "audio_players/loopback_recording.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/time.h"
#include "scenes/game_scene.h"

namespace audio_players_tests {
namespace {

constexpr const char* kWavFile = "match_loopback.wav";

class MatchRecordingTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!std::filesystem::is_directory(testing_support::resourcesDir() + "/Sounds"))
            GTEST_SKIP() << "built without the generated content";
    }

    // One frame, remembering where its samples begin in the recording.
    void frame() {
        frameStart[platform::Time::frameCount()] = recording.frames();
        step();
    }

    LoopbackRecording recording;
    std::map<long, long long> frameStart;  // trace frame → first sample frame mixed in it
};

TEST_F(MatchRecordingTest, EverySoundOfAMatchIsHeardAndTheRestIsSilent) {
    engine.loadSceneNow(scenes::kGameScene);
    frame();
    ASSERT_NE(MusicPlayer::instance, nullptr);
    ASSERT_NE(SoundsControl::instance, nullptr);
    // Without the music, silence means that no sound plays.
    MusicPlayer::instance->jouerMusic(false);

    for (int f = 0; f < 1500; ++f) {
        if (f == 60) {  // the terms pop-up of a first launch
            ASSERT_TRUE(platform::driverHooks().press && platform::driverHooks().press("PopUpButtonRight"));
        }
        if (f == 100 || (f >= 160 && f % 20 == 0)) {
            platform::InputState::pointerDown(0, worldToScreen(0.2f, 0));
            frame();
            platform::InputState::pointerUp(0, worldToScreen(0.2f, 0));
        }
        frame();
    }
    ASSERT_TRUE(recording.writeWav(kWavFile));
    ASSERT_GT(recording.seconds(), 20);

    const auto rate = static_cast<double>(recording.frequency());
    auto at = [&](long f) { return static_cast<double>(frameStart.at(f)) / rate; };
    std::map<std::string, int> heard;
    std::vector<std::pair<double, double>> sounding;  // where some sound may still be heard
    for (const auto& e : Trace::recorded("sound")) {
        const auto key = e["key"].get<std::string>();
        const long f = e["f"].get<long>();
        ASSERT_TRUE(frameStart.count(f)) << key << " at frame " << f;
        const auto clip = SoundsControl::instance->audioClips.at(key);
        const double start = at(f);
        EXPECT_GT(recording.peak(start, start + std::min(0.3, static_cast<double>(clip->length()))), 0.01f)
            << key << " at frame " << f;
        sounding.emplace_back(start, start + clip->length() / 0.6 + 0.05);  // 0.6: the lowest pitch
        ++heard[key];
    }
    for (const char* key : {"click", "sweep", "bam"}) EXPECT_GT(heard[key], 0) << key;

    std::sort(sounding.begin(), sounding.end());
    double quietFrom = 0.1, quietSeconds = 0;  // the first frame still had the music
    for (const auto& [from, to] : sounding) {
        if (from > quietFrom + 0.1) {
            EXPECT_LT(recording.peak(quietFrom, from), 1e-3f) << "between " << quietFrom << " and " << from << " s";
            quietSeconds += from - quietFrom;
        }
        quietFrom = std::max(quietFrom, to);
    }
    EXPECT_GT(quietSeconds, 0.9) << "the check above looked at some silence";
}

}  // namespace
}  // namespace audio_players_tests
