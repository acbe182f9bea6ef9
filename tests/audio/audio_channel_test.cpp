// Channels on the loopback device: time = pitch × real time, pause, start time, one-shots that
// overlap in the mix, silent one-shots, and what stopping, deactivating and destroying leave.
#include "platform/audio.h"

#include <filesystem>

#include "audio/test_sounds.h"
#include "platform/openal/audio_module.h"
#include "support/engine_fixture.h"

namespace {

using platform::Audio;
using platform::AudioChannel;
using platform::AudioClipPtr;

// Far below the length of one frame, about 0.0167 s, so a channel that is a single frame early or
// late fails the check.
constexpr float kTimeTolerance = 1e-4f;

// Gives each test its own headless audio module and a temporary folder for the sounds it
// generates. Time moves only when a test runs frames, so positions and durations can be checked by
// counting them.
class AudioChannelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        module = std::make_unique<platform::AudioModule>(engine, /*headless=*/true);
        engine.addModule(module.get());
    }
    void TearDown() override {
        // The base teardown runs while the module is still registered. The module then leaves the
        // engine before it is freed, since the engine holds only a raw pointer to it.
        EngineFixture::TearDown();
        engine.removeModule(module.get());
        module.reset();
    }

    // A mono tone of `seconds`, after `silence` seconds of nothing.
    AudioClipPtr toneClip(const std::string& name, double seconds, double silence = 0) {
        auto samples = audio_tests::sineSamples(seconds, 44100, 1, 0.2);
        // The sound is mono, so one value is one sample frame: 0.5 s of silence puts 22050 zeros
        // in front of the tone.
        samples.insert(samples.begin(), static_cast<std::size_t>(std::llround(silence * 44100)), 0);
        const auto path = files.file(name + ".wav");
        audio_tests::writeWav(path, samples, 44100, 1);
        auto clip = Audio::loadFile(path);
        // An EXPECT rather than an ASSERT, because GoogleTest's fatal assertions can only be used
        // in functions that return void.
        EXPECT_NE(clip, nullptr);
        return clip;
    }

    AudioChannel& newChannel(const std::string& name = "speaker") {
        return engine.createObject(name).addComponent<AudioChannel>();
    }

    static float peak() { return Audio::output().lastPeak; }

    // The loudest frame over the next `frames` frames.
    float loudestOver(int frames) {
        // Listening runs the game: the frames counted here also advance each playing channel, so
        // tests add them to the expected time. Six frames are 0.1 s.
        float loudest = 0;
        for (int i = 0; i < frames; ++i) {
            step();
            loudest = std::max(loudest, peak());
        }
        return loudest;
    }

    testing_support::TempFolder files;
    std::unique_ptr<platform::AudioModule> module;
};

TEST_F(AudioChannelTest, TheLoopbackDeviceIsOpenHeadless) {
    const auto output = Audio::output();
    EXPECT_TRUE(output.loopback);
    EXPECT_EQ(output.device, "loopback");
}

TEST_F(AudioChannelTest, TimeAdvancesByPitchTimesRealTimeWhateverTheTimeScale) {
    struct Case {
        float pitch;
        float timeScale;
    };
    // Thirty frames are half a second of real time, so pitch 0.6 should reach 0.3 s and pitch 2.5
    // should reach 1.25 s, well inside the 4 s clip. Time scales 0 and 0.3 must make no
    // difference.
    const Case cases[] = {{1, 1}, {0.6f, 1}, {2.5f, 1}, {1, 0}, {0.6f, 0.3f}};
    auto clip = toneClip("long", 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
        platform::Time::setTimeScale(c.timeScale);
        auto& channel = newChannel();
        channel.setClip(clip);
        channel.setPitch(c.pitch);
        channel.play();
        EXPECT_EQ(channel.time(), 0);
        EXPECT_TRUE(channel.isPlaying());
        step(30);
        EXPECT_NEAR(channel.time(), c.pitch * 0.5f, kTimeTolerance);
        channel.stop();
    }
    // The time scale is global, so it is put back to normal after the last case.
    platform::Time::setTimeScale(1);
}

TEST_F(AudioChannelTest, ALongFrameCountsInFullAndPitchChangesApplyFromTheNextFrame) {
    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.play();
    // The two frames add up to 0.55 s. At pitch 2 the following 0.25 s counts double and brings
    // the time to 1.05 s.
    engine.frame(0.05);
    engine.frame(0.5);  // the game clock clamps this frame; the sound card does not stop
    EXPECT_NEAR(channel.time(), 0.55f, kTimeTolerance);
    channel.setPitch(2);
    engine.frame(0.25);
    EXPECT_NEAR(channel.time(), 1.05f, kTimeTolerance);
    channel.setPitch(-1);  // no reverse play: clamped to a standstill
    EXPECT_EQ(channel.pitch(), 0);
    step(10);
    EXPECT_NEAR(channel.time(), 1.05f, kTimeTolerance);
}

TEST_F(AudioChannelTest, PauseFreezesTimeAndSilencesTheMix) {
    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.setLoop(true);
    channel.play();
    EXPECT_GT(loudestOver(10), 0.05f);
    const float before = channel.time();

    channel.pause();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(channel.isPaused());
    // Allows two frames for sound already on its way before exact silence is required.
    step(2);
    EXPECT_EQ(loudestOver(20), 0.0f);
    EXPECT_EQ(channel.time(), before);

    channel.unPause();
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_GT(loudestOver(12), 0.05f);
    // Only the 12 frames after unPause count, 0.2 s; the 22 frames spent paused add nothing.
    EXPECT_NEAR(channel.time(), before + 0.2f, kTimeTolerance);

    // play() on a paused channel resumes where it was rather than starting over.
    channel.pause();
    step(5);
    // Six frames after this call the time is 0.1 s further on. Starting over would give 0.1 s in
    // total instead of before + 0.3.
    channel.play();
    step(6);
    EXPECT_NEAR(channel.time(), before + 0.3f, kTimeTolerance);
}

TEST_F(AudioChannelTest, TheApplicationInTheBackgroundHoldsEveryChannelAndTheMix) {
    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.play();
    step(6);
    const float before = channel.time();
    const auto mixedBefore = Audio::output().framesMixed;

    engine.sendApplicationPause(true);
    // Half a second of frames passes, enough to show clearly if either the channel's clock or the
    // mixer kept running.
    step(30);
    EXPECT_EQ(channel.time(), before);
    EXPECT_EQ(Audio::output().framesMixed, mixedBefore) << "nothing is mixed in the background";
    EXPECT_TRUE(channel.isPlaying()) << "the channel itself was not paused";

    engine.sendApplicationPause(false);
    EXPECT_GT(loudestOver(6), 0.05f);
    EXPECT_NEAR(channel.time(), before + 0.1f, kTimeTolerance);
}

TEST_F(AudioChannelTest, ASetStartTimeIsHonouredByTheMix) {
    // Half a second of silence, then the tone: where the mix starts shows in what it sounds like.
    auto clip = toneClip("late", 0.5, 0.5);
    auto& channel = newChannel();
    channel.setClip(clip);
    channel.play();
    EXPECT_EQ(loudestOver(6), 0.0f) << "from the start: the silent half";
    channel.stop();
    EXPECT_EQ(channel.time(), 0);

    // This is 0.1 s into the tone, so a mix that ignored the start time would give itself away by
    // beginning in silence.
    channel.setTime(0.6f);
    EXPECT_NEAR(channel.time(), 0.6f, kTimeTolerance) << "the time is kept before play";
    channel.play();
    EXPECT_NEAR(channel.time(), 0.6f, kTimeTolerance);
    step();
    EXPECT_GT(peak(), 0.05f) << "the very first frame is already in the tone";
    step(5);
    EXPECT_NEAR(channel.time(), 0.7f, kTimeTolerance);

    channel.setTime(0.1f);  // a seek while playing takes the mix back into the silence
    EXPECT_NEAR(channel.time(), 0.1f, kTimeTolerance);
    // Two frames let the seek take effect in the mix. With the six listened to next, the time
    // reaches about 0.233 s, still inside the silent half.
    step(2);
    EXPECT_EQ(loudestOver(6), 0.0f);
    EXPECT_NEAR(channel.time(), 0.1f + 8 * kFrame, kTimeTolerance);
}

TEST_F(AudioChannelTest, TimesPastTheEndWrapWhenLoopingAndEndTheClipOtherwise) {
    auto& channel = newChannel();
    channel.setClip(toneClip("second", 1));
    // Must come before setTime: 2.25 s wraps to 0.25 s only on a looping channel with this 1 s
    // clip.
    channel.setLoop(true);
    channel.setTime(2.25f);
    EXPECT_NEAR(channel.time(), 0.25f, kTimeTolerance);
    channel.play();
    // 0.25 + 0.9 = 1.15 s, which wraps to 0.15 s.
    step(54);  // 0.9 s: round the end of the clip and on
    EXPECT_NEAR(channel.time(), 0.15f, 1e-3f);
    EXPECT_TRUE(channel.isPlaying());

    channel.setLoop(false);
    // From 0.15 s a full second runs past the end, where the clip now has to stop.
    step(60);
    EXPECT_FALSE(channel.isPlaying()) << "without the loop the clip ends";
    EXPECT_EQ(channel.time(), 0) << "and rewinds, like after stop()";

    channel.setTime(3);
    channel.play();
    // No frame is needed: play() itself finds that there is nothing left to play.
    EXPECT_FALSE(channel.isPlaying()) << "starting past the end of a clip that does not loop";

    channel.setClip(toneClip("other", 1));
    EXPECT_EQ(channel.time(), 0) << "a new clip starts from its beginning";
    EXPECT_EQ(channel.clip()->name(), "other");
}

TEST_F(AudioChannelTest, OneShotsOverlapEachOtherAndTheClip) {
    auto tone = toneClip("tone", 0.5);
    auto& alone = newChannel("alone");
    // Measures one tone alone as the reference. The 6 frames listened to and the 30 after them
    // outlast its half second, so it cannot leak into the second measurement.
    alone.playOneShot(tone, 1);
    const float single = loudestOver(6);
    ASSERT_GT(single, 0.05f);
    step(30);

    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.setVolume(0);  // the clip runs silently so the one-shots can be measured
    channel.play();
    step(3);
    channel.playOneShot(tone, 1);
    channel.playOneShot(tone, 1);
    EXPECT_EQ(channel.oneShotCount(), 2u);
    channel.setVolume(1);
    // Removed before the volume goes back to 1, so the clip cannot add to the peak being measured.
    channel.setClip(nullptr);  // the clip goes; the one-shots don't
    EXPECT_EQ(channel.oneShotCount(), 2u);
    const float both = loudestOver(6);
    // Both started in the same frame, so the identical waves line up and their peaks add. The
    // margin is a tenth of the single peak.
    EXPECT_NEAR(both, 2 * single, 0.1f * single) << "two one-shots sound together, not one after the other";
    EXPECT_TRUE(channel.isPlaying());
}

TEST_F(AudioChannelTest, OneShotsKeepThePitchTheyStartedWith) {
    auto tone = toneClip("tone", 0.5);
    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.play();
    channel.playOneShot(tone, 1);  // pitch 1: lasts 30 frames
    channel.setPitch(2);
    channel.playOneShot(tone, 1);  // pitch 2: lasts 15 frames
    channel.setPitch(1);           // changes neither one-shot
    // One frame past the end of the faster one-shot. The next 15 bring the total to 31, one past
    // the end of the slower.
    step(16);
    EXPECT_EQ(channel.oneShotCount(), 1u);
    step(15);
    EXPECT_EQ(channel.oneShotCount(), 0u);
    EXPECT_TRUE(channel.isPlaying()) << "the clip plays on under its one-shots";
    // The clip ran at pitch 1 throughout, because no frame passed while the pitch was 2.
    EXPECT_NEAR(channel.time(), 31 * kFrame, kTimeTolerance);
}

TEST_F(AudioChannelTest, AOneShotAtVolumeScaleZeroPlaysSilently) {
    auto tone = toneClip("tone", 0.5);
    auto& channel = newChannel();
    channel.playOneShot(tone, 0);
    EXPECT_TRUE(channel.isPlaying());
    // The tone is 30 frames long, so after 29 the channel must still count as playing; two more
    // take it past the end.
    EXPECT_EQ(loudestOver(29), 0.0f);
    EXPECT_TRUE(channel.isPlaying()) << "it lasts as long as its clip";
    step(2);
    EXPECT_FALSE(channel.isPlaying());

    // A muted channel silences a full-scale one-shot the same way.
    channel.setVolume(0);
    // A volume scale of 5 cannot lift it, since anything multiplied by a channel volume of 0 stays
    // 0.
    channel.playOneShot(tone, 5);
    EXPECT_EQ(loudestOver(10), 0.0f);
    EXPECT_TRUE(channel.isPlaying());
}

TEST_F(AudioChannelTest, ABusyChannelCutsItsOldestOneShot) {
    auto tone = toneClip("tone", 0.5);
    auto& channel = newChannel();
    // Nine one-shots start one frame apart, so each has a different age and it is clear which are
    // the oldest.
    for (std::size_t i = 0; i < AudioChannel::kMaxOneShots + 2; ++i) {
        channel.playOneShot(tone, 1);
        step();
    }
    // The frame counts below are worked out for a limit of 7; with another limit the test stops
    // here.
    ASSERT_EQ(AudioChannel::kMaxOneShots, 7u);
    EXPECT_EQ(channel.oneShotCount(), 7u) << "the first two were cut";
    // The oldest one left (the third) has sounded for 7 frames of its 30, the next one for 6.
    step(22);
    // After 22 frames the third one-shot is at 29 and the fourth at 28. One and a half frames more
    // take them to 30.5 and 29.5, on either side of the 30-frame length.
    engine.frame(1.5 * kFrame);
    EXPECT_EQ(channel.oneShotCount(), 6u) << "the third ended on time, the fourth plays on";
}

TEST_F(AudioChannelTest, OneShotsStartedOnAPausedChannelWaitForIt) {
    auto tone = toneClip("tone", 0.5);
    auto& channel = newChannel();
    channel.playOneShot(tone, 1);
    channel.pause();
    channel.playOneShot(tone, 1);
    // Forty frames would outlast both tones if they were running, yet both must still be there
    // afterwards.
    EXPECT_EQ(loudestOver(40), 0.0f);
    EXPECT_EQ(channel.oneShotCount(), 2u);
    channel.unPause();
    EXPECT_GT(loudestOver(3), 0.05f);
    // With the 3 frames just heard this makes 31, one more than the tones need.
    step(28);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioChannelTest, StopSilencesEverythingAndRewinds) {
    auto tone = toneClip("tone", 0.5);
    auto& channel = newChannel();
    channel.setClip(toneClip("long", 4));
    channel.play();
    channel.playOneShot(tone, 1);
    step(5);
    channel.pause();
    // Called on a paused channel on purpose: stop() must clear the pause as well, or a later
    // play() would start from a held state.
    channel.stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_FALSE(channel.isPaused());
    EXPECT_EQ(channel.time(), 0);
    EXPECT_EQ(channel.oneShotCount(), 0u);
    EXPECT_EQ(loudestOver(3), 0.0f);
}

TEST_F(AudioChannelTest, DeactivatingStopsAndAnInactiveChannelRefusesToPlay) {
    static int runs = 0;  // each run's object has its own name, so its warning is new
    auto& object = engine.createObject("speaker " + std::to_string(++runs));
    auto& channel = object.addComponent<AudioChannel>();
    channel.setClip(toneClip("long", 4));
    channel.play();
    step(3);
    object.setActive(false);
    EXPECT_FALSE(channel.isPlaying());
    // Both ways of starting a sound are tried on the inactive object; each must be refused, and a
    // warning must be recorded.
    channel.play();
    channel.playOneShot(channel.clip(), 1);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(loudestOver(3), 0.0f);
    EXPECT_FALSE(platform::Trace::recorded("warning").empty());

    object.setActive(true);
    channel.play();
    EXPECT_GT(loudestOver(3), 0.05f);
}

TEST_F(AudioChannelTest, ADestroyedChannelFallsSilent) {
    auto& object = engine.createObject("speaker");
    auto& channel = object.addComponent<AudioChannel>();
    channel.setClip(toneClip("long", 4));
    // A looping clip never ends by itself, so the silence checked below can only come from the
    // destruction.
    channel.setLoop(true);
    channel.play();
    channel.playOneShot(channel.clip(), 1);
    step(3);
    engine.destroy(object);
    step();  // destroyed at the end of this frame
    EXPECT_EQ(loudestOver(3), 0.0f);
}

TEST_F(AudioChannelTest, TheMixRendersExactlyTheSamplesOfRealTime) {
    const auto start = Audio::output().framesMixed;
    // One second in 60 frames of 735 samples each, 44100 in all.
    step(60);
    EXPECT_EQ(Audio::output().framesMixed - start, 44100);
    for (int i = 0; i < 7; ++i) engine.frame(1.0 / 7.0);  // frames that are no whole number of samples
    // Measured from the very start, so a sample lost or added in either part shows up: one second
    // of even frames plus seven sevenths make 88200.
    EXPECT_EQ(Audio::output().framesMixed - start, 2 * 44100);
}

}  // namespace
