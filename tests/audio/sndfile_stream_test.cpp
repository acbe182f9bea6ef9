// Sounds read a piece at a time: the same samples as one whole read of the file,
// from any point on, and a damaged file is told once and falls silent where the damage starts.
#include "platform/openal/sndfile_stream.h"

#include <fstream>
#include <iterator>

#include "audio/test_sounds.h"
#include "support/engine_fixture.h"

namespace {

using platform::SndfileStream;

// Checks SndfileStream by writing small sound files, opening them and comparing what it reads with
// a reference, then checks how a damaged Ogg file loads through Audio. Most of the cases are
// parameterized: one set varies format, channel count, starting frame and piece size, the other
// varies which share of the file is overwritten. The references are the written samples for WAV
// and one whole decode for Vorbis. Positions and read sizes are counted in frames while the
// vectors hold interleaved samples, so the code multiplies by the channel count when it moves
// between the two.
std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failure is recorded here with the reason the stream gave, but null is still returned, so
// callers assert on the result before using it.
std::unique_ptr<SndfileStream> openFile(const std::string& path) {
    std::string problem;
    auto stream = SndfileStream::open(path, problem);
    EXPECT_NE(stream, nullptr) << problem;
    return stream;
}

// Everything from `from` on, read in pieces of `piece` frames.
std::vector<std::int16_t> readInPieces(SndfileStream& stream, std::size_t from, std::size_t piece) {
    // `from` must not lie past the end: the subtractions below are unsigned and would wrap to a
    // huge size.
    EXPECT_TRUE(stream.seek(from));
    const auto channels = static_cast<std::size_t>(stream.channels());
    // Sized for everything expected and filled with zeros, so frames that never arrive show up as
    // differences instead of a shorter vector.
    std::vector<std::int16_t> out((stream.frames() - from) * channels);
    for (std::size_t at = 0; at < stream.frames() - from;) {
        // The last request is cut to what is left. For 66150 mono frames read from 30001 in pieces
        // of 777, 36149 remain: 46 full pieces and a final one of 407.
        const std::size_t got = stream.read(out.data() + at * channels, std::min(piece, stream.frames() - from - at));
        // A read that gives nothing would otherwise keep the loop going for ever, as `at` would no
        // longer advance.
        if (got == 0) break;
        at += got;
    }
    return out;
}

// Matches any part of the text, so a file's base name is enough to find the warnings that mention
// its path.
std::vector<std::string> warningsAbout(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& e : platform::Trace::recorded("warning"))
        if (e["text"].get<std::string>().find(text) != std::string::npos) out.push_back(e["text"].get<std::string>());
    return out;
}

// One way of reading a file; the name becomes the last part of the test's name, so it must be
// unique and free of spaces.
struct PieceCase {
    const char* name;
    bool vorbis;
    int channels;
    std::size_t from;   // frame the reading starts at
    std::size_t piece;  // frames a read
};

class SndfileStreamTest : public testing_support::EngineFixture, public testing::WithParamInterface<PieceCase> {
protected:
    testing_support::TempFolder files;
};

TEST_P(SndfileStreamTest, PiecesFromAnyPointAreTheWholeReadsSamples) {
    const auto& c = GetParam();
    const std::string path = files.file(std::string("tone") + (c.vorbis ? ".ogg" : ".wav"));
    const auto written = audio_tests::sineSamples(1.5, 44100, c.channels, 0.4);
    if (c.vorbis)
        ASSERT_TRUE(audio_tests::writeVorbis(path, written, 44100, c.channels));
    else
        audio_tests::writeWav(path, written, 44100, c.channels);
    auto stream = openFile(path);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->channels(), c.channels);
    EXPECT_EQ(stream->frequency(), 44100);
    EXPECT_EQ(stream->compressed(), c.vorbis);

    // Vorbis is lossy, so what was written is no reference for it and a whole decode of the same
    // file is used instead. The WAV must give back the written samples exactly.
    const auto whole = c.vorbis ? audio_tests::wholeDecode(path) : written;
    ASSERT_EQ(whole.size(), stream->frames() * static_cast<std::size_t>(c.channels));
    const auto pieces = readInPieces(*stream, c.from, c.piece);
    // The starting frame becomes a sample offset: frame 12345 of a stereo file is sample 24690.
    const std::vector<std::int16_t> expected(whole.begin() + static_cast<std::ptrdiff_t>(c.from * static_cast<std::size_t>(c.channels)),
                                             whole.end());
    EXPECT_EQ(pieces, expected);
    // Both possible file names start with "tone", so this covers either format.
    EXPECT_TRUE(warningsAbout("tone").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SndfileStreamTest,
    testing::Values(PieceCase{"VorbisStereoFromTheStart", true, 2, 0, 8192},
                    PieceCase{"VorbisMonoFromTheMiddleInOddPieces", true, 1, 30001, 777},
                    PieceCase{"VorbisStereoFromTheMiddle", true, 2, 44100, 8192},
                    PieceCase{"WavMonoExactly", false, 1, 0, 1000},
                    PieceCase{"WavStereoFromTheMiddle", false, 2, 12345, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

class SndfileStreamFileTest : public testing_support::EngineFixture {
protected:
    testing_support::TempFolder files;
};

TEST_F(SndfileStreamFileTest, FourChannelsAreHeardAsTheirMeanOnOneAndFloatsPastFullScaleAreHeld) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 4;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const std::string path = files.file("quad.wav");
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    // Three frames of four channels each, with values chosen so that each frame has a simple mean.
    const std::vector<float> frames = {0.1f, 0.3f, -0.2f, 0.2f,  //
                                       2.0f, 2.0f, 2.0f, 2.0f,   // twice full scale
                                       -0.5f, -0.5f, -0.5f, -0.5f};
    sf_writef_float(file, frames.data(), 3);
    // Closing completes the file's header, so it has to happen before the stream opens the same
    // path.
    sf_close(file);

    auto stream = openFile(path);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->channels(), 1);
    std::vector<std::int16_t> out(3);
    ASSERT_EQ(stream->read(out.data(), 3), 3u);
    // The first mean is (0.1 + 0.3 - 0.2 + 0.2) / 4 = 0.1, which becomes 3277. The second is 2.0
    // and is held at 32767 instead of wrapping round. The third is -0.5, or -16383.5 at that
    // scale, rounded to -16384.
    EXPECT_EQ(out, (std::vector<std::int16_t>{static_cast<std::int16_t>(std::lrint(0.1 * 32767)), 32767, -16384}));
}

// The damaged stretch runs from the first share up to, but not including, the second.
struct DamageCase {
    const char* name;
    double from, to;  // the share of the file's bytes turned to noise
    bool refused;     // no length to trust is left
};

class SndfileStreamDamageTest : public testing_support::EngineFixture, public testing::WithParamInterface<DamageCase> {
protected:
    testing_support::TempFolder files;
};

// Noise over the pages that give the length: the sound is refused with one warning naming it,
// and stays silent (a page near the end could otherwise claim hours). A scratch that leaves the
// length readable: a clip no longer than the sound, which keeps its length whatever the decoder
// makes of the scratch.
TEST_P(SndfileStreamDamageTest, IsRefusedWithOneWarningOrKeepsItsLength) {
    const auto& c = GetParam();
    const std::string path = files.file(std::string(c.name) + ".ogg");
    ASSERT_TRUE(audio_tests::writeVorbis(path, audio_tests::sineSamples(4, 44100, 2, 0.4), 44100, 2));
    auto bytes = bytesOf(path);
    // The shares are cut down to whole byte positions: in a file of 40000 bytes, a start of 0.5 is
    // byte 20000.
    const auto from = static_cast<std::size_t>(c.from * static_cast<double>(bytes.size()));
    const auto to = static_cast<std::size_t>(c.to * static_cast<double>(bytes.size()));
    // The noise depends only on the position, so each run damages the file in the same way: byte 1
    // would become 138 and byte 2 would become 25.
    for (std::size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    {
        // Rewrites the file at its old size; the scope closes it before it is loaded.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Keeps whatever is printed to stderr during loading and decoding out of the test's output.
    // The captured text is dropped, as the checks use the warnings recorded by Trace.
    testing::internal::CaptureStderr();
    const auto clip = platform::Audio::loadFile(path);
    // Asked for inside the capture, since decoding may happen only now. A refused clip is null and
    // stands as an empty vector.
    const auto samples = clip ? clip->samples() : std::vector<std::int16_t>{};
    testing::internal::GetCapturedStderr();
    if (c.refused) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_EQ(warningsAbout(std::string("cannot read the sound ") + path).size(), 1u);
        // The remaining checks use the clip, which is null here.
        return;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.5);
    // Four seconds were written; the extra hundredth is slack, not a longer sound.
    EXPECT_LE(clip->length(), 4.01);
    EXPECT_EQ(samples.size(), clip->frames() * 2);
}

// The amount of noise does not settle the outcome: 0.2 percent of the file near the end is
// refused, while 0.5 percent in the middle leaves a usable clip.
INSTANTIATE_TEST_SUITE_P(Noise, SndfileStreamDamageTest,
                         testing::Values(DamageCase{"NoiseToTheEnd", 0.3, 1.0, true},
                                         DamageCase{"NoiseInTheMiddle", 0.3, 0.6, true},
                                         DamageCase{"AScratchNearTheEnd", 0.9, 0.902, true},
                                         DamageCase{"AScratchInTheMiddle", 0.5, 0.505, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
