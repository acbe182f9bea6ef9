// A streamed track on the loopback device sounds exactly like the same samples played from one
// buffer: from its first mixed frame (nothing waits for a decoding), across the joins between
// pieces, through its loop and after a seek; and the output can close in the middle of it.
#include "platform/openal/streamed_source.h"

#include <functional>

#include "audio/test_sounds.h"
#include "platform/openal/audio_module.h"
#include "support/engine_fixture.h"

namespace {

using platform::Audio;
using platform::AudioChannel;
using platform::AudioClipPtr;

struct StreamCase {
    const char* name;
    int channels;
    float pitch;
    float startAt;               // seconds
    int seekFrame;               // the frame a setTime(seekTo) comes at; -1: none
    float seekTo;
    // Starting or seeking between two samples, the buffer is played from that fraction of a sample
    // on and the stream from the nearest sample: a few millionths apart.
    float tolerance;
};

class StreamedSourceTest : public testing_support::EngineFixture, public testing::WithParamInterface<StreamCase> {
protected:
    // What the loopback mix heard over `frames` frames of `clip` played as the case says.
    std::vector<float> heard(const AudioClipPtr& clip, int frames) {
        const auto& c = GetParam();
        std::vector<float> mix;
        platform::AudioModule module(engine, /*headless=*/true, /*mixLoopback=*/true);
        engine.addModule(&module);
        Audio::setMixTap([&](const float* samples, int count, int) { mix.insert(mix.end(), samples, samples + count * 2); });
        auto& channel = engine.createObject("speaker").addComponent<AudioChannel>();
        channel.setLoop(true);
        channel.setPitch(c.pitch);
        channel.setClip(clip);
        channel.setTime(c.startAt);
        channel.play();
        for (int f = 0; f < frames; ++f) {
            if (f == c.seekFrame) channel.setTime(c.seekTo);
            step();
        }
        Audio::setMixTap({});
        engine.destroyAll();
        engine.removeModule(&module);
        return mix;
    }
    testing_support::TempFolder files;
};

TEST_P(StreamedSourceTest, SoundsExactlyLikeTheWholeClip) {
    const auto& c = GetParam();
    const std::string path = files.file("track.ogg");
    ASSERT_TRUE(audio_tests::writeVorbis(path, audio_tests::sineSamples(1.3, 44100, c.channels, 0.5, 330), 44100, c.channels));
    const auto streamed = Audio::loadFile(path);
    ASSERT_NE(streamed, nullptr);
    ASSERT_TRUE(streamed->streamed());
    const auto whole = std::make_shared<platform::AudioClip>("whole", streamed->samples(), c.channels, 44100);

    const int frames = 200;  // 3.3 s: the queue refilled many times, the loop come round twice
    const auto fromStream = heard(streamed, frames);
    const auto fromBuffer = heard(whole, frames);
    ASSERT_EQ(fromStream.size(), static_cast<std::size_t>(frames) * 735 * 2);
    ASSERT_EQ(fromStream.size(), fromBuffer.size());
    float firstFrame = 0;
    for (std::size_t i = 0; i < 735 * 2; ++i) firstFrame = std::max(firstFrame, std::abs(fromStream[i]));
    EXPECT_GT(firstFrame, 0.1f) << "heard from the first frame";
    EXPECT_LT(std::abs(fromStream[0]) + std::abs(fromStream[1]), 0.01f) << "rising from silence";
    std::size_t differ = 0;
    float worst = 0;
    for (std::size_t i = 0; i < fromStream.size(); ++i) {
        // Started past its beginning, each rises in over its first frame (its own way), no click.
        if (c.startAt > 0 && i < 735 * 2) continue;
        const float d = std::abs(fromStream[i] - fromBuffer[i]);
        worst = std::max(worst, d);
        if (d > c.tolerance && differ++ == 0) ADD_FAILURE() << "first difference at sample frame " << i / 2 << ": " << d;
    }
    EXPECT_EQ(differ, 0u) << "worst difference " << worst;
    EXPECT_TRUE(platform::Trace::recorded("warning").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Plays, StreamedSourceTest,
    testing::Values(StreamCase{"StereoFromTheStart", 2, 1.0f, 0, -1, 0, 0}, StreamCase{"MonoFromTheStart", 1, 1.0f, 0, -1, 0, 0},
                    StreamCase{"StereoSlowedFromTheMiddle", 2, 0.6f, 0.7f, -1, 0, 1e-4f},
                    StreamCase{"StereoFastWithASeek", 2, 2.5f, 0, 50, 1.1f, 1e-4f},
                    StreamCase{"StereoSeekedBackToTheStart", 2, 1.0f, 0.9f, 20, 0, 1e-4f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class StreamedSourceCloseTest : public testing_support::EngineFixture {};

// The output closed while a track streams (pieces queued, one half played) lets go of every
// buffer cleanly; a new output plays the same track again from where the channel stands.
TEST_F(StreamedSourceCloseTest, TheOutputClosesMidTrackAndANewOnePlaysItOn) {
    testing_support::TempFolder files;
    const std::string path = files.file("track.ogg");
    ASSERT_TRUE(audio_tests::writeVorbis(path, audio_tests::sineSamples(2, 44100, 2, 0.5), 44100, 2));
    const auto track = Audio::loadFile(path);
    auto& channel = engine.createObject("speaker").addComponent<AudioChannel>();
    float loudest = 0;
    Audio::setMixTap([&](const float* samples, int count, int) {
        for (int i = 0; i < count * 2; ++i) loudest = std::max(loudest, std::abs(samples[i]));
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::AudioModule module(engine, /*headless=*/true, /*mixLoopback=*/true);
        engine.addModule(&module);
        if (run == 0) {
            channel.setClip(track);
            channel.play();
        }
        loudest = 0;
        step(13);
        EXPECT_GT(loudest, 0.3f);
        engine.removeModule(&module);
    }
    Audio::setMixTap({});
    EXPECT_NEAR(channel.time(), 26.0f / 60, 1e-4f);
    EXPECT_TRUE(platform::Trace::recorded("warning").empty());
}

}  // namespace
