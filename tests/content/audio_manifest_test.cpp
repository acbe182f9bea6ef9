// Every sound effect and music track the game plays, present in the generated resources as a
// sane audio file, and the audio generator writing the same bytes on every run.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "content_tool.h"

namespace fs = std::filesystem;

namespace {

using content_tests::contentsOf;
using content_tests::filesUnder;
using content_tests::runContentTool;
using content_tests::ScratchFolder;

// The AudioManifest tests decode files under this root; the generator runs use scratch folders.
const fs::path kResources = QUILLMOOR_TEST_RESOURCES;

// Every clip key the sound player asks for.
const std::vector<std::string> kSoundKeys{
    "click", "tada",  "coins", "wrong", "plane", "coin", "scratch", "sweep", "sabreLaser", "bam",   "sol",
    "metal", "chaine", "am0",  "am1",   "am2",   "am3",  "af0",     "af1",   "af2",        "if0",   "if1",
    "if2",   "im0",   "im1",   "im2",   "im3",   "rapide", "zomb0", "zomb1", "zomb2",      "zomb3", "bip",
};

// Every track key the music player asks for.
const std::vector<std::string> kMusicKeys{"0", "1", "2", "10", "11"};

// A whole decoded file in memory. A frame is one sample for each channel, so samples holds
// frames() * channels values.
struct Clip {
    SF_INFO info{};
    std::vector<float> samples;  // interleaved

    size_t frames() const { return static_cast<size_t>(info.frames); }
    double seconds() const { return static_cast<double>(info.frames) / info.samplerate; }
    // In a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1 = 7. There is no bounds check,
    // so the frame must be below frames() and the channel below info.channels.
    float at(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(info.channels) + channel]; }
};

std::optional<Clip> decode(const fs::path& path) {
    Clip clip;
    // For reading, libsndfile wants the format field zeroed beforehand, which the initialiser of
    // Clip::info provides; sf_open then fills in the rest.
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &clip.info);
    if (!file) return std::nullopt;
    clip.samples.resize(static_cast<size_t>(clip.info.frames) * static_cast<size_t>(clip.info.channels));
    // This call counts in frames, not single samples, so the buffer must already have been sized
    // by the channel count. The floats are scaled so that full scale is 1.0, which the level
    // checks below rely on.
    sf_count_t read = sf_readf_float(file, clip.samples.data(), clip.info.frames);
    sf_close(file);
    // A file that delivers fewer frames than its header promises counts as unreadable. The handle
    // is closed before this test, so both outcomes release it.
    if (read != clip.info.frames) return std::nullopt;
    return clip;
}

// Decibels relative to full scale: 1.0 gives 0 and 0.5 gives about -6. The floor of 1e-9 turns
// pure silence into -180 instead of minus infinity.
double toDb(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

float peakOf(const Clip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double rmsOf(const Clip& clip, size_t fromFrame, size_t toFrame) {
    // Covers the frames from fromFrame up to but not including toFrame, which must not exceed
    // frames(). Each channel's sample is counted, so a stereo clip gives one level for both
    // channels together, and an empty range gives 0 instead of a division by zero.
    double sum = 0.0;
    size_t count = 0;
    for (size_t f = fromFrame; f < toFrame; ++f)
        for (int c = 0; c < clip.info.channels; ++c, ++count) sum += clip.at(f, c) * clip.at(f, c);
    return count ? std::sqrt(sum / count) : 0.0;
}

// Longest run of consecutive samples pinned at full scale: a clipped, flattened waveform.
size_t longestClippedRun(const Clip& clip) {
    size_t longest = 0, run = 0;
    for (float s : clip.samples) {
        // Any sample below the threshold resets the run: 0.5, 1.0, 1.0, 1.0, 0.2 gives 3. Samples
        // are taken in stored order, so in a stereo clip a run passes from one channel to the
        // other.
        run = std::fabs(s) >= 0.999f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}





}  // namespace

TEST(AudioManifest, EverySoundEffectIsAShortMonoClipAtAnEvenLevel) {
    for (const auto& key : kSoundKeys) {
        SCOPED_TRACE("Sounds/" + key + ".wav");
        auto clip = decode(kResources / "Sounds" / (key + ".wav"));
        // Stops the test at the first unreadable clip, because the checks below dereference it.
        ASSERT_TRUE(clip) << sf_strerror(nullptr);
        EXPECT_EQ(clip->info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(clip->info.samplerate, 44100);
        EXPECT_EQ(clip->info.channels, 1);
        EXPECT_GE(clip->seconds(), 0.03);
        EXPECT_LE(clip->seconds(), 4.0);
        double peakDb = toDb(peakOf(*clip));
        // From -8 to -1 dB the loudest sample lies between about 0.40 and 0.89 of full scale. The
        // RMS check below is needed as well, since a single spike in a silent clip could satisfy
        // the peak alone.
        EXPECT_GE(peakDb, -8.0) << "too quiet next to the other effects";
        EXPECT_LE(peakDb, -1.0) << "no headroom";
        EXPECT_GE(toDb(rmsOf(*clip, 0, clip->frames())), -30.0) << "nearly silent";
        EXPECT_LE(longestClippedRun(*clip), 2u);
        // Starting or stopping away from zero would click on every play.
        EXPECT_LE(std::fabs(clip->samples.front()), 0.02f);
        EXPECT_LE(std::fabs(clip->samples.back()), 0.02f);
    }
}

TEST(AudioManifest, EveryMusicTrackIsALongVorbisLoopAtMusicLevel) {
    for (const auto& key : kMusicKeys) {
        SCOPED_TRACE("Music/" + key + ".ogg");
        auto clip = decode(kResources / "Music" / (key + ".ogg"));
        ASSERT_TRUE(clip) << sf_strerror(nullptr);
        EXPECT_EQ(clip->info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        EXPECT_EQ(clip->info.samplerate, 44100);
        EXPECT_TRUE(clip->info.channels == 1 || clip->info.channels == 2);
        // The disco and slow-motion tracks start up to 8 s in, and every loop lasts 30 s at least.
        EXPECT_GE(clip->seconds(), 30.0);
        EXPECT_LE(clip->seconds(), 90.0);
        double peakDb = toDb(peakOf(*clip));
        // These bounds put the loudest sample between about 0.35 and 0.71 of full scale, a lower
        // ceiling than the effects have.
        EXPECT_GE(peakDb, -9.0);
        EXPECT_LE(peakDb, -3.0);
        EXPECT_LE(longestClippedRun(*clip), 0u);
        // Music all the way through: no silent stretch, including around the loop point.
        const size_t second = 44100;
        // The track's own level is the yardstick for the windows below. They are one second long
        // and start every half second, so they overlap; a track with an overall level of 0.12
        // needs at least 0.02 in each, about 15.6 dB lower.
        double overall = rmsOf(*clip, 0, clip->frames());
        for (size_t from = 0; from + second <= clip->frames(); from += second / 2)
            EXPECT_GE(rmsOf(*clip, from, from + second), overall / 6.0) << "quiet stretch at " << from / 44100.0 << " s";
    }
}

TEST(AudioManifest, MusicLoopsJoinWithoutAClick) {
    for (const auto& key : kMusicKeys) {
        SCOPED_TRACE("Music/" + key + ".ogg");
        auto clip = decode(kResources / "Music" / (key + ".ogg"));
        ASSERT_TRUE(clip);
        // Three frames give at least two steps, so the list below is not empty and the index into
        // it is valid.
        ASSERT_GT(clip->frames(), 2u);
        // Channels are examined separately because neighbouring values in the interleaved buffer
        // belong to different channels.
        for (int channel = 0; channel < clip->info.channels; ++channel) {
            // The jump from the last sample to the first must look like any ordinary step of the
            // waveform, not like the rare large jumps a click is made of.
            std::vector<float> steps;
            for (size_t f = 1; f < clip->frames(); ++f)
                steps.push_back(std::fabs(clip->at(f, channel) - clip->at(f - 1, channel)));
            // Puts the 99.5th percentile step in its place without sorting the rest. A 30-second
            // track has 1,322,999 steps, so the index is 1,316,384 and some 6,600 steps are at
            // least as large. Using the single largest step instead would let one click inside the
            // track excuse a click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 995 / 1000, steps.end());
            float largeStep = steps[steps.size() * 995 / 1000];
            float seam = std::fabs(clip->at(clip->frames() - 1, channel) - clip->at(0, channel));
            EXPECT_LE(seam, largeStep) << "channel " << channel;
        }
    }
}

TEST(AudioManifest, EveryClipIsItsOwn) {
    // Groans in a row must differ, and the three normal tracks must be three pieces of music.
    std::map<size_t, std::string> seen;
    // The map is shared by both loops below, so an effect is compared with the music too. Keeping
    // a hash for each file avoids holding the contents of them all.
    auto check = [&](const fs::path& path) {
        size_t hash = std::hash<std::string>{}(contentsOf(path));
        auto [it, fresh] = seen.emplace(hash, path.filename().string());
        EXPECT_TRUE(fresh) << path.filename() << " has the same bytes as " << it->second;
    };
    for (const auto& key : kSoundKeys) check(kResources / "Sounds" / (key + ".wav"));
    for (const auto& key : kMusicKeys) check(kResources / "Music" / (key + ".ogg"));
}

TEST(AudioContentTool, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-audio"))) << content_tests::contentTool("quillmoor-content-audio");
    ScratchFolder first("first"), second("second");
    // The log goes beside the resources folder, not into it, so it does not turn up among the
    // files compared with the expected set.
    ASSERT_EQ(runContentTool("quillmoor-content-audio", first.path() / "resources", first.path() / "log.txt"), 0) << contentsOf(first.path() / "log.txt");
    ASSERT_EQ(runContentTool("quillmoor-content-audio", second.path() / "resources", second.path() / "log.txt"), 0) << contentsOf(second.path() / "log.txt");
    auto a = filesUnder(first.path() / "resources");
    auto b = filesUnder(second.path() / "resources");

    // Built from the same key lists as the other tests: 33 effects and 5 tracks make 38 paths. Set
    // equality fails on an extra file as well as on a missing one.
    std::set<std::string> expected;
    for (const auto& key : kSoundKeys) expected.insert("Sounds/" + key + ".wav");
    for (const auto& key : kMusicKeys) expected.insert("Music/" + key + ".ogg");
    std::set<std::string> written;
    for (const auto& [name, bytes] : a) written.insert(name);
    EXPECT_EQ(written, expected);

    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        // Must stop the test when the name is absent, since at() on the next line would throw.
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs";
    }
}

TEST(AudioContentTool, FailsWithAMessageWhenTheRootCannotBeWritten) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-audio"))) << content_tests::contentTool("quillmoor-content-audio");
    ScratchFolder scratch("unwritable");
    // The root asked for lies beneath a regular file, so creating it fails whatever rights the
    // user running the test has; a read-only folder would not stop an administrator.
    const fs::path blocker = scratch.path() / "a-file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_NE(runContentTool("quillmoor-content-audio", blocker / "resources", scratch.path() / "log.txt"), 0);
    std::string log = contentsOf(scratch.path() / "log.txt");
    // This ties the test to the tool's wording, so a change to that message has to be made here
    // too.
    EXPECT_NE(log.find("cannot create folder"), std::string::npos) << log;
}
