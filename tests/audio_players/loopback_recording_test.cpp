// What the players are heard to do: the loopback mix, recorded through the engine's audio tap,
// is loud where a sound plays and silent where none does.
#include "audio_players/loopback_recording.h"

#include "audio_players/audio_players_fixture.h"

namespace audio_players_tests {
namespace {

constexpr double kFrame = 1.0 / 60;

class LoopbackRecordingTest : public AudioPlayersFixture {
protected:
    void SetUp() override {
        AudioPlayersFixture::SetUp();
        ASSERT_TRUE(platform::Audio::output().loopback);
    }
    LoopbackRecording recording;
};

TEST_F(LoopbackRecordingTest, AOneShotIsHeardForItsLengthAndMutedSoundsAreNot) {
    addPlayers(allSounds(0.5));
    music().jouerMusic(false);
    step(30);
    sounds().playBamSound();
    step(60);
    sounds().jouerSounds(false);
    sounds().playBamSound();
    step(60);

    ASSERT_EQ(recording.frequency(), 44100);
    EXPECT_NEAR(recording.seconds(), 150 * kFrame, 1.0 / 44100) << "every mixed frame reaches the tap";
    const double bam = 30 * kFrame;  // the 31st frame is the first one mixed with it
    EXPECT_EQ(recording.peak(0, bam), 0.0f) << "the silent music and nothing else";
    EXPECT_GT(recording.peak(bam, bam + 0.45), 0.1f);
    EXPECT_EQ(recording.peak(bam + 0.55, recording.seconds()), 0.0f) << "after it ends, and the muted one";
}

TEST_F(LoopbackRecordingTest, TheMusicIsHeardAndGoesQuietWhenTurnedOff) {
    addPlayers();
    step(60);
    music().jouerMusic(false);
    step(60);
    EXPECT_GT(recording.peak(0.1, 0.9), 0.1f);
    EXPECT_EQ(recording.peak(1.1, recording.seconds()), 0.0f);
}

}  // namespace
}  // namespace audio_players_tests
