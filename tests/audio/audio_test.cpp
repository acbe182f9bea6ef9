// Clips: loaded by name from the resources root, cached, and a missing or broken file is a null
// clip with one warning.
#include "platform/audio.h"

#include <sndfile.h>

#include <filesystem>

#include "audio/test_sounds.h"
#include "platform/resources.h"
#include "support/engine_fixture.h"

namespace {

using platform::Audio;
using platform::Trace;

// Checks how named sounds and music tracks become clips, using real WAV and Ogg files written into
// temporary folders. The fixture points the shared resources root at its own folder and empties
// the clip cache, since both are static state that outlives a single test, and undoes this
// afterwards. The tests write files under Sounds or Music, ask Audio for them by bare name, then
// look at the clip's figures, its samples and the warnings Trace recorded. Files are written
// before their names are asked for, because a name already loaded is answered from the cache.
class AudioClipTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Sounds live under the same root as the pictures (--resources moves both).
        previousRoot = platform::Resources::root();
        // The old root has to be read before this line replaces it, or TearDown would have nothing
        // to restore.
        platform::Resources::setRoot(resources.path());
        Audio::setResourcesRoot("");
        // Clips are cached by name, so a "click" left by an earlier test would be returned here
        // instead of the one in this folder.
        Audio::clearCache();
        std::filesystem::create_directories(resources.file("Sounds"));
        std::filesystem::create_directories(resources.file("Music"));
    }
    // Runs before the fixture's members are destroyed, so the root stops pointing at the temporary
    // folder while that folder's object still exists.
    void TearDown() override {
        Audio::clearCache();
        Audio::setResourcesRoot("");
        platform::Resources::setRoot(previousRoot);
        EngineFixture::TearDown();
    }

    static std::vector<std::string> warningsAbout(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& e : Trace::recorded("warning")) {
            const auto line = e["text"].get<std::string>();
            if (line.find(text) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    // A stereo Ogg Vorbis file, the format of the music tracks.
    void writeOgg(const std::string& path, double seconds) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on and fails
        // again where it loads the file.
        ASSERT_TRUE(audio_tests::writeVorbis(path, audio_tests::sineSamples(seconds, 44100, 2, 0.3), 44100, 2))
            << sf_strerror(nullptr);
    }

    testing_support::TempFolder resources;
    std::string previousRoot;
};

TEST_F(AudioClipTest, SoundsAndMusicLoadByNameAndAreCached) {
    audio_tests::writeSine(resources.file("Sounds/click.wav"), 0.25, 22050, 1);
    audio_tests::writeSine(resources.file("Sounds/coin.wav"), 0.5, 44100, 2);
    writeOgg(resources.file("Music/10.ogg"), 1.5);

    auto click = Audio::sound("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(click->frequency(), 22050);
    EXPECT_EQ(click->channels(), 1);
    // A quarter of a second at 22050 Hz is 5512.5 frames, and the half frame counts as a whole
    // one. The length is then 5513 / 22050 = 0.25002 s, inside the tolerance below.
    EXPECT_EQ(click->frames(), 5513u);
    EXPECT_NEAR(click->length(), 0.25f, 1e-4f);
    // Compares the pointers, so an equal clip loaded a second time would fail.
    EXPECT_EQ(Audio::sound("click"), click) << "the second load is the cached clip";

    auto disco = Audio::music("10");
    ASSERT_NE(disco, nullptr);
    EXPECT_EQ(disco->name(), "10");
    EXPECT_EQ(disco->channels(), 2);
    EXPECT_EQ(disco->frequency(), 44100);
    EXPECT_NEAR(disco->length(), 1.5f, 1e-3f);

    // The result is keyed by file name without extension. "click" is already cached and must come
    // back as the same clip, while "coin" is loaded here for the first time.
    const auto all = Audio::loadAll("Sounds");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("click"), click);
    EXPECT_EQ(all.at("coin")->channels(), 2);
    EXPECT_TRUE(warningsAbout("").empty());
}

TEST_F(AudioClipTest, AnAudioRootOfItsOwnWinsOverThePictures) {
    testing_support::TempFolder other;
    std::filesystem::create_directories(other.file("Sounds"));
    audio_tests::writeSine(other.file("Sounds/bam.wav"), 0.1);
    // With no audio root of its own set, the audio root reads as the shared resources path.
    EXPECT_EQ(Audio::resourcesRoot(), resources.path());
    Audio::setResourcesRoot(other.path());
    EXPECT_EQ(Audio::resourcesRoot(), other.path());
    EXPECT_NE(Audio::sound("bam"), nullptr);
    Audio::setResourcesRoot("");
    EXPECT_EQ(Audio::resourcesRoot(), resources.path());
}

TEST_F(AudioClipTest, MissingOrBrokenFilesGiveNullClipsAndOneWarningEach) {
    {
        // The inner scope closes the stream, so the bytes are on disk before the first load.
        std::ofstream broken(resources.file("Sounds/broken-bip.wav"), std::ios::binary);
        broken << "RIFF nonsense, not a sound";
    }
    // Three rounds of the same failures, so that a warning repeated on each request would show up
    // in the counts below.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Audio::sound("absent-groan"), nullptr);
        EXPECT_EQ(Audio::sound("broken-bip"), nullptr);
        EXPECT_EQ(Audio::music("absent-track"), nullptr);
    }
    // The names asked for had no extension; the warnings carry the one that was looked for, .wav
    // for sounds and .ogg for music.
    EXPECT_EQ(warningsAbout("absent-groan.wav").size(), 1u);
    EXPECT_EQ(warningsAbout("broken-bip.wav").size(), 1u);
    EXPECT_EQ(warningsAbout("absent-track.ogg").size(), 1u);
    EXPECT_TRUE(Audio::loadAll("NoSuchFolder").empty());

    // A null clip is accepted everywhere and stays silent.
    auto& channel = engine.createObject("speaker").addComponent<platform::AudioChannel>();
    channel.setClip(Audio::sound("absent-groan"));
    channel.play();
    channel.playOneShot(Audio::sound("broken-bip"), 1);
    step(3);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.time(), 0);
}

// A track is decoded at the level it was made (not raised to full scale).
TEST_F(AudioClipTest, ATrackIsDecodedWhenFirstUsedWithTheLengthItsHeaderGave) {
    writeOgg(resources.file("Music/1.ogg"), 0.75);
    writeOgg(resources.file("Music/2.ogg"), 0.5);
    // libsndfile wants the info zeroed before a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(resources.file("Music/1.ogg").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    sf_close(file);
    const auto expected = audio_tests::wholeDecode(resources.file("Music/1.ogg"));
    // Samples are interleaved, two to a frame: 0.75 s at 44100 Hz is about 33075 frames and so
    // about 66150 values.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(info.frames) * 2);
    // The sine's peak is 0.3 * 32767, about 9830, give or take 983 for the lossy codec. A decode
    // raised to full scale would peak near 32767 and fail.
    EXPECT_NEAR(*std::max_element(expected.begin(), expected.end()), 0.3 * 32767, 0.03 * 32767);

    auto track = Audio::music("1");
    auto gone = Audio::music("2");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(gone, nullptr);
    // Asked before samples(), so this length is known without the clip's samples having been
    // requested.
    EXPECT_EQ(track->frames(), static_cast<std::size_t>(info.frames));
    EXPECT_EQ(track->samples(), expected);
    EXPECT_EQ(track->frames(), static_cast<std::size_t>(info.frames)) << "decoding keeps the length";

    // A track that vanished before it was first played keeps its length and plays as silence.
    const std::size_t frames = gone->frames();
    // The clip was obtained while the file existed, but its samples have not been asked for yet;
    // the next line is the first to need the file's contents.
    std::filesystem::remove(resources.file("Music/2.ogg"));
    EXPECT_EQ(gone->samples(), std::vector<std::int16_t>(frames * 2, 0));
    EXPECT_EQ(gone->frames(), frames);
    EXPECT_EQ(warningsAbout("2.ogg").size(), 1u);
}

// A window decodes tracks on a worker as soon as they are listed: the same samples, ready
// before the first play asks for them.
TEST_F(AudioClipTest, ATrackDecodedAheadOnAWorkerHasTheSameSamples) {
    writeOgg(resources.file("Music/1.ogg"), 0.75);
    // Held as a copy of the vector, so it survives the cache being cleared on the next line.
    const auto inline_ = Audio::music("1")->samples();
    // Without this the second music("1") would return the clip decoded above, and the worker's
    // result would never be compared.
    Audio::clearCache();
    Audio::setDecodeAhead(true);
    auto track = Audio::music("1");
    // The setting is static and would carry over into later tests, so it goes off as soon as the
    // track has been requested.
    Audio::setDecodeAhead(false);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->samples(), inline_);
    EXPECT_EQ(track->samples().size(), track->frames() * 2);
    EXPECT_TRUE(warningsAbout("1.ogg").empty());
}

}  // namespace
