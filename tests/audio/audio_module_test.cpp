// The audio module in window mode: the sound card when there is one, otherwise the loopback
// device with one warning; either way the channels keep time.
#include "platform/openal/audio_module.h"

#include "audio/test_sounds.h"
#include "support/engine_fixture.h"

namespace {

using platform::Audio;

class AudioModuleTest : public testing_support::EngineFixture {};

TEST_F(AudioModuleTest, WindowModeUsesTheSoundCardOrFallsBackToLoopbackWithOneWarning) {
    auto fallbackWarnings = [] {
        int n = 0;
        for (const auto& e : platform::Trace::recorded("warning"))
            if (e["text"].get<std::string>().find("no sound card") != std::string::npos) ++n;
        return n;
    };
    testing_support::TempFolder files;
    audio_tests::writeSine(files.file("tone.wav"), 2);
    auto clip = Audio::loadFile(files.file("tone.wav"));

    int warningsAfterFirstOpen = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::AudioModule module(engine, /*headless=*/false);
        engine.addModule(&module);
        const auto output = Audio::output();
        EXPECT_FALSE(output.device.empty());
        // The warning is said once per run of the program (earlier tests may have said it).
        if (output.loopback) {
            EXPECT_LE(fallbackWarnings(), 1);
        } else {
            EXPECT_EQ(fallbackWarnings(), 0);
        }
        if (run == 0) warningsAfterFirstOpen = fallbackWarnings();
        EXPECT_EQ(fallbackWarnings(), warningsAfterFirstOpen) << "not said again on the next open";

        auto& object = engine.createObject("speaker");
        auto& channel = object.addComponent<platform::AudioChannel>();
        channel.setClip(clip);
        channel.play();
        step(30);
        EXPECT_NEAR(channel.time(), 0.5f, 1e-4f);
        engine.destroyAll();
        engine.removeModule(&module);
    }
    EXPECT_EQ(Audio::output().device, "") << "no output once the module is gone";
}

}  // namespace

namespace {

// Headless, the loopback device is only worth mixing for someone listening: the channels keep
// time either way, and a mix tap set mid-run hears the clip from where the channel stands.
TEST_F(AudioModuleTest, HeadlessTheLoopbackMixesOnlyWhileSomeoneListens) {
    testing_support::TempFolder files;
    audio_tests::writeSine(files.file("tone.wav"), 2);
    auto clip = Audio::loadFile(files.file("tone.wav"));
    platform::AudioModule module(engine, /*headless=*/true, /*mixLoopback=*/false);
    engine.addModule(&module);
    auto& channel = engine.createObject("speaker").addComponent<platform::AudioChannel>();
    channel.setClip(clip);
    channel.play();

    step(30);
    EXPECT_NEAR(channel.time(), 0.5f, 1e-4f);
    EXPECT_EQ(Audio::output().framesMixed, 0) << "nothing mixed with no one listening";
    EXPECT_EQ(Audio::output().device, "loopback") << "the device is chosen (and made when first used)";

    long long heard = 0;
    float loudest = 0;
    Audio::setMixTap([&](const float* samples, int frames, int) {
        heard += frames;
        for (int i = 0; i < frames * 2; ++i) loudest = std::max(loudest, std::abs(samples[i]));
    });
    step(30);
    Audio::setMixTap({});
    EXPECT_EQ(heard, 30 * 735);
    EXPECT_GT(loudest, 0.1f) << "the clip still sounds";
    EXPECT_NEAR(channel.time(), 1.0f, 1e-4f);

    step(30);
    EXPECT_EQ(Audio::output().framesMixed, heard) << "and stops again when the tap goes";
    engine.destroyAll();
    engine.removeModule(&module);
}

}  // namespace
