// The music player: the first track, the switches to disco and slow motion and back with the
// resume time they keep, restart, the music setting and the rewarded-video pause.
#include "audio/music_player.h"

#include <map>
#include <set>

#include "audio_players/audio_players_fixture.h"

namespace audio_players_tests {
namespace {

// Drives the music player through its switches on synthetic tracks and reads back the channel's
// clip, clock and volume, along with the traced music and sound keys. Stepping frames of 1/60 s
// moves the clock, so resume times can be checked to a millisecond. The state that links the
// switches is position: entering disco or slow motion may store the current time there, and going
// back to a normal track starts from it.
constexpr float kFrame = 1.0f / 60;

class MusicPlayerTest : public AudioPlayersFixture {
protected:
    // The extra frame leaves track "0" already started, with one frame on its clock and one music
    // event in the trace.
    void SetUp() override {
        AudioPlayersFixture::SetUp();
        addPlayers();
        step();
    }

    AudioChannel& channel() { return *music().source; }
    // Without a clip the name is empty, so a comparison fails instead of dereferencing null.
    std::string track() { return channel().clip() ? channel().clip()->name() : std::string(); }

    // Switches back to normal until the chosen track is `key`.
    void playNormalUntil(const std::string& key) {
        // playNormal draws its track at random, so it is repeated; with three even choices, 100
        // misses in a row are practically impossible. If the track already matches, no switch
        // happens and position is not applied.
        for (int i = 0; i < 100 && track() != key; ++i) music().playNormal();
        ASSERT_EQ(track(), key);
    }

    // Seconds of real time, a frame at a time.
    void play(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    // Counts from the last clearRecorded, so a test clears the trace before the switch it wants to
    // measure.
    std::size_t scratches() {
        const auto keys = keysOf("sound");
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), "scratch"));
    }
};

TEST_F(MusicPlayerTest, FirstStartPlaysTrackZeroFromItsBeginningOnALoopingChannel) {
    EXPECT_EQ(keysOf("music"), std::vector<std::string>{"0"});
    EXPECT_EQ(track(), "0");
    EXPECT_TRUE(channel().clipPlaying());
    EXPECT_TRUE(channel().loop());
    EXPECT_FLOAT_EQ(channel().volume(), 1);
    EXPECT_NEAR(channel().time(), kFrame, 1e-4);
    EXPECT_EQ(&channel().gameObject(), &music().gameObject()) << "the player's own channel";
    EXPECT_EQ(music().audioClips.size(), 5u);
}

TEST_F(MusicPlayerTest, DiscoFromTrackZeroKeepsItsTimeAndComesBackThere) {
    play(2);
    const float t = channel().time();
    Trace::clearRecorded();
    music().playDisco();
    EXPECT_FLOAT_EQ(music().position, t);
    EXPECT_EQ(track(), "10");
    EXPECT_FLOAT_EQ(channel().volume(), 0.75f);
    EXPECT_GE(channel().time(), 0);
    EXPECT_LE(channel().time(), 7);
    EXPECT_EQ(keysOf("music"), std::vector<std::string>{"10"});
    EXPECT_EQ(scratches(), 1u);

    // The disco's own three seconds must not move the resume point. At about 2.02 s that point
    // lies inside even the 10 s track, so any draw reads the same time.
    play(3);
    music().playNormal();
    EXPECT_NEAR(channel().time(), t, 1e-3) << "track " << track();
    EXPECT_FLOAT_EQ(channel().volume(), 1);
    EXPECT_EQ(scratches(), 2u);
}

TEST_F(MusicPlayerTest, DiscoWhileTrackOnePlaysLeavesTheOlderPosition) {
    // Track "1" starts at 4 s and reaches 5 s after a second of play; had disco stored that time,
    // the return would land at 5 instead of 4.
    music().position = 4;
    playNormalUntil("1");
    play(1);
    ASSERT_NEAR(channel().time(), 5, 1e-3);
    music().playDisco();
    EXPECT_FLOAT_EQ(music().position, 4) << "tracks 1 and 2 do not update the position";
    play(1);
    music().playNormal();
    EXPECT_NEAR(channel().time(), 4, 1e-3);
}

TEST_F(MusicPlayerTest, SlowMotionDuringDiscoRecordsTheDiscoTime) {
    music().playDisco();
    play(1.5f);
    // A disco start of at most 7 s plus 1.5 s of play gives 8.5 s at the latest, so the return
    // below does not wrap even on the 10 s track.
    const float discoTime = channel().time();
    music().playRalenti();
    EXPECT_FLOAT_EQ(music().position, discoTime);
    EXPECT_EQ(track(), "11");
    EXPECT_FLOAT_EQ(channel().volume(), 0.8f);
    EXPECT_GE(channel().time(), 0);
    EXPECT_LE(channel().time(), 8);
    music().playNormal();
    EXPECT_NEAR(channel().time(), discoTime, 1e-3);
}

TEST_F(MusicPlayerTest, SlowMotionFromANormalTrackRecordsThatTrack) {
    music().position = 2;
    playNormalUntil("2");
    play(1);
    music().playRalenti();
    EXPECT_NEAR(music().position, 3, 1e-3) << "unlike disco, any track gives its time";
}

TEST_F(MusicPlayerTest, RandomStartTimesCoverTheirRanges) {
    const std::vector<std::tuple<const char*, std::function<void()>, float>> cases = {
        {"disco", [&] { music().playDisco(); }, 7.0f},
        {"slow motion", [&] { music().playRalenti(); }, 8.0f},
    };
    // No frame runs between entries, so the clock read is the drawn start itself. With even draws,
    // 2000 entries put about 14 within 0.05 s of each end of the 7 s range and about 12 for the 8
    // s range.
    for (const auto& [what, enter, top] : cases) {
        // Both begin outside the range, so the first draw replaces them.
        float low = 100, high = -1;
        for (int i = 0; i < 2000; ++i) {
            enter();
            low = std::min(low, channel().time());
            high = std::max(high, channel().time());
        }
        EXPECT_GE(low, 0) << what;
        EXPECT_LE(high, top) << what;
        EXPECT_LT(low, 0.05f) << what;
        EXPECT_GT(high, top - 0.05f) << what;
    }
}

TEST_F(MusicPlayerTest, BackToNormalChoosesAmongTheThreeTracks) {
    // Each track is expected 600 / 3 = 200 times with a spread of about 11.5, so the margin of 50
    // is more than four spreads wide.
    std::map<std::string, int> counts;
    for (int i = 0; i < 600; ++i) {
        music().playNormal();
        ++counts[track()];
    }
    EXPECT_EQ(counts.size(), 3u);
    for (const char* key : {"0", "1", "2"}) EXPECT_NEAR(counts[key], 200, 50) << key;
}

TEST_F(MusicPlayerTest, AResumeTimeBeyondTheChosenTrackComesRoundAgain) {
    // 25 s wraps on the 10 s track to 25 - 2 × 10 = 5 s.
    music().position = 25;  // track "2" is 10 s long
    playNormalUntil("2");
    EXPECT_NEAR(channel().time(), 5, 1e-3);
    EXPECT_TRUE(channel().clipPlaying());
}

TEST_F(MusicPlayerTest, RestartDuringNormalMusicChangesNothing) {
    play(1);
    const float t = channel().time();
    Trace::clearRecorded();
    music().restart();
    EXPECT_EQ(track(), "0");
    EXPECT_FLOAT_EQ(channel().time(), t);
    EXPECT_TRUE(keysOf("music").empty());
    EXPECT_EQ(scratches(), 0u);
    play(1);
    EXPECT_NEAR(channel().time(), t + 1, 1e-3) << "the track simply goes on";
}

TEST_F(MusicPlayerTest, RestartAfterDiscoOrSlowMotionGoesBackToTrackZeroWithoutScratch) {
    for (bool disco : {true, false}) {
        SCOPED_TRACE(disco ? "disco" : "slow motion");
        music().position = 6;
        playNormalUntil("1");
        disco ? music().playDisco() : music().playRalenti();
        // Read after the switch because the two differ in what they store: disco leaves the 6 set
        // above while track "1" plays, slow motion records that track's time.
        const float position = music().position;
        play(0.5f);
        // Entering disco or slow motion made a scratch and a music event of its own; clearing here
        // leaves only what restart does.
        Trace::clearRecorded();
        music().restart();
        EXPECT_EQ(track(), "0");
        EXPECT_NEAR(channel().time(), position, 1e-3);
        EXPECT_FLOAT_EQ(channel().volume(), 1);
        EXPECT_TRUE(channel().clipPlaying());
        EXPECT_EQ(scratches(), 0u);
        EXPECT_EQ(keysOf("music"), std::vector<std::string>{"0"});
    }
}

TEST_F(MusicPlayerTest, MusicOffDuringDiscoIsSilenceAndOnAgainIsFullVolume) {
    music().jouerMusic(false);
    EXPECT_FLOAT_EQ(channel().volume(), 0);
    EXPECT_TRUE(channel().clipPlaying()) << "the track goes on silently";
    // The disco factor multiplies the player's volume, so 0 × 0.75 keeps the switch silent.
    music().playDisco();
    EXPECT_FLOAT_EQ(channel().volume(), 0);
    music().jouerMusic(true);
    EXPECT_FLOAT_EQ(music().volume, 1);
    EXPECT_FLOAT_EQ(channel().volume(), 1) << "not 0.75";
    music().playRalenti();
    EXPECT_FLOAT_EQ(channel().volume(), 0.8f) << "a later switch uses the new volume";
}

TEST_F(MusicPlayerTest, ARewardedVideoPausesAndResumesAtTheSameTime) {
    music().playDisco();
    play(1);
    const float t = channel().time();
    music().pauseMusic();
    play(3);
    EXPECT_TRUE(channel().isPaused());
    EXPECT_FLOAT_EQ(channel().time(), t);
    music().playMusic();
    EXPECT_FALSE(channel().isPaused());
    EXPECT_FLOAT_EQ(channel().time(), t);
    EXPECT_EQ(track(), "10");
    play(1);
    EXPECT_NEAR(channel().time(), t + 1, 1e-3);
}

TEST_F(MusicPlayerTest, SwitchesWorkWithoutASoundPlayer) {
    // The object is gone only after the next frame, hence the step before the instance is checked.
    engine.destroy(sounds().gameObject());
    step();
    ASSERT_EQ(SoundsControl::instance, nullptr);
    music().playDisco();
    music().playRalenti();
    music().playNormal();
    EXPECT_TRUE(channel().clipPlaying());
    EXPECT_TRUE(keysOf("sound").empty());
}

TEST_F(MusicPlayerTest, TheMusicGoesOnAcrossSceneLoads) {
    play(1);
    const float t = channel().time();
    // An empty scene adds no players, so whatever still plays after the load was carried over from
    // before it.
    engine.registerScene("Empty", [](platform::Engine&) {});
    engine.loadSceneNow("Empty");
    scenes::addAudioObjects(engine, allSounds(), allTracks());  // the new scene's copies
    play(1);
    EXPECT_EQ(track(), "0");
    EXPECT_NEAR(channel().time(), t + 1, 1e-3);
    EXPECT_EQ(keysOf("music"), std::vector<std::string>{"0"});
}

// Has no players after SetUp, so a test can change the settings first.
class MusicPlayerSettingTest : public AudioPlayersFixture {};

TEST_F(MusicPlayerSettingTest, MusicSettingOffStartsTheTrackSilently) {
    // The setting is read as the player wakes, so it has to change before addPlayers.
    Variables::instance->music = false;
    addPlayers();
    step();
    EXPECT_FLOAT_EQ(music().volume, 0);
    EXPECT_FLOAT_EQ(music().source->volume(), 0);
    EXPECT_TRUE(music().source->clipPlaying());
    music().playDisco();
    EXPECT_FLOAT_EQ(music().source->volume(), 0);
}

}  // namespace
}  // namespace audio_players_tests
