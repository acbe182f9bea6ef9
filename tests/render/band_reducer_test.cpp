// PNGs halved as their rows are decoded come out exactly as the whole picture decoded and then
// halved: every colour type and depth, transparent colours, odd sizes, one pixel, 0 to 3 halvings.
// Damaged and cut files give nothing, and the files rows cannot be read from go the whole way.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/band_reducer.h"
#include "platform/picture_halving.h"

namespace {

namespace fs = std::filesystem;

// How a test file carries transparency besides an alpha channel, through the PNG's tRNS chunk.
// OneColour clears palette entry 0, or the single grey or RGB value top() / 3. Partial gives the
// first palette entries alphas of their own, and writePng acts on it for palette files only.
enum class Transparent { None, OneColour, Partial };

struct PngFormat {
    const char* name;
    int colourType;  // PNG_COLOR_TYPE_*
    int depth;
    Transparent transparent = Transparent::None;
    bool interlaced = false;
};

// Samples per pixel as stored in the file, not after decoding to RGBA. A palette pixel is one
// index here, however many colour parts its entry has.
int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;  // grey, or a palette index
    }
}

// A figure in the middle of a transparent picture, its edge half see-through, its inside of
// scattered colours; where the file has a transparent colour instead of alpha, the figure's
// surroundings are that colour.
struct Painter {
    int width, height, depth, colourType;
    // The largest value a sample of this depth can hold: 1 at one bit, 255 at 8 bits, 65535 at 16.
    int top() const { return (1 << depth) - 1; }
    bool outside(int x, int y) const {
        // Pictures under four pixels on a side have no surroundings at all, so 1×1, 1×9, 10×1 and
        // 2×2 are figure throughout.
        if (width < 4 || height < 4) return false;
        // The four margins are worked out separately, so a mix-up of sides shows. At 12×10 the
        // figure covers columns 3 to 9 and rows 2 to 7: three clear columns on the left but two on
        // the right, two clear rows above and two below.
        return x < width / 4 || x > width - 1 - width / 5 || y < height / 5 || y > height - 1 - height / 4;
    }
    // Only the figure's leftmost column and bottom row count as edge. A picture without
    // surroundings therefore has no edge.
    bool onEdge(int x, int y) const { return !outside(x, y) && (outside(x - 1, y) || outside(x, y + 1)); }
    // The value depends on nothing but the position, the channel and the painter's fields. A test
    // can build an equal Painter later and ask what a pixel of the written file must hold.
    unsigned sample(int x, int y, int channel) const {
        const unsigned hash = static_cast<unsigned>(x * 73856093 ^ y * 19349663 ^ channel * 83492791) * 2654435761u;
        // Alpha is the last channel, and only in the two colour types that have one; the last
        // channel of RGB is an ordinary blue.
        const bool alpha = channel == channelsOf(colourType) - 1 &&
                           (colourType == PNG_COLOR_TYPE_GRAY_ALPHA || colourType == PNG_COLOR_TYPE_RGB_ALPHA);
        // The remainder by top() stays below top(), so an edge pixel is never fully opaque, while
        // the rest of the figure always is.
        if (alpha) return outside(x, y) ? 0 : onEdge(x, y) ? (hash >> 8) % static_cast<unsigned>(top()) : static_cast<unsigned>(top());
        // Must agree with the transparent colour writePng declares: index 0 for a palette, else
        // top() / 3 in each channel, which is 85 at 8 bits and 21845 at 16.
        if (outside(x, y)) return colourType == PNG_COLOR_TYPE_PALETTE ? 0 : static_cast<unsigned>(top() / 3);  // the transparent one
        // Taken modulo top() + 1 so that the full range up to top() can occur. At 8 bits a value
        // of 85 is then turned into 1 below, which keeps the figure's pixels from being cleared
        // along with the surroundings.
        const unsigned value = (hash >> 7) % static_cast<unsigned>(top() + 1);
        // Inside the figure every colour but the transparent one.
        return value == static_cast<unsigned>(top() / 3) || (colourType == PNG_COLOR_TYPE_PALETTE && value == 0) ? 1u : value;
    }
};

// Lays one row out as PNG stores it before filtering: samples side by side without gaps, the
// leftmost in the highest bits of its byte.
void packRow(const Painter& painter, int y, std::vector<png_byte>& row) {
    const int channels = channelsOf(painter.colourType);
    const std::size_t bits = static_cast<std::size_t>(painter.width) * channels * painter.depth;
    // Rounds up to whole bytes: 37 one-bit pixels take 5 bytes, the last 3 bits unused. The row
    // has to start as zeros because the smaller samples are OR-ed into it, and the same vector is
    // used for one row after another.
    row.assign((bits + 7) / 8, 0);
    std::size_t bit = 0;
    for (int x = 0; x < painter.width; ++x)
        for (int c = 0; c < channels; ++c, bit += painter.depth) {
            const unsigned v = painter.sample(x, y, c);
            if (painter.depth == 16) {
                // PNG keeps 16-bit samples with the high byte first, whatever the machine's own
                // order.
                row[bit / 8] = static_cast<png_byte>(v >> 8);
                row[bit / 8 + 1] = static_cast<png_byte>(v);
            } else {
                // Moves the sample to its place counted from the top bit. At depth 2 the second
                // pixel has bit = 2, so it is shifted by 8 - 2 - 2 = 4; at depth 8 the shift is 0.
                row[bit / 8] |= static_cast<png_byte>(v << (8 - painter.depth - bit % 8));
            }
        }
}

// Writes a Painter picture in the given format. The tests wrap the call in ASSERT_TRUE, since
// everything after it reads the file back.
bool writePng(const fs::path& path, const PngFormat& format, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), format.depth,
                 format.colourType, format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const Painter painter{width, height, format.depth, format.colourType};
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (format.colourType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each index the depth allows, so no pixel can point past the palette. The
        // reds wrap at 256, but as 37 is odd no two of up to 256 entries share one, and a wrong
        // index shows as a wrong colour.
        for (int i = 0; i < (1 << format.depth); ++i)
            palette.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * i)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // tRNS may be shorter than the palette; entries it does not reach are opaque. Here only
        // entry 0, the figure's surroundings, is clear.
        if (format.transparent == Transparent::OneColour) alphas = {0};
        // Clear, half, opaque and faint, for entries 0 to 3. The count is capped by the palette's
        // size below, because a one-bit palette has just two entries.
        if (format.transparent == Transparent::Partial) alphas = {0, 128, 255, 30};
        if (!alphas.empty())
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(std::min(alphas.size(), palette.size())), nullptr);
    } else if (format.transparent == Transparent::OneColour) {
        png_color_16 colour{};
        // Grey files use the gray field and RGB files the other three, so setting all four to the
        // same value serves both. It has to equal what Painter gives for the surroundings.
        colour.gray = colour.red = colour.green = colour.blue = static_cast<png_uint_16>(painter.top() / 3);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    std::vector<png_byte> row;
    // All rows are kept until the end because png_write_image takes the whole picture: for an
    // interlaced file it goes over the rows in several passes.
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < height; ++y) {
        packRow(painter, y, row);
        rows.push_back(row);
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only reach the disk at the close, so a failure there counts as a failed
    // write.
    return std::fclose(file) == 0;
}

// Holds a path in the temporary folder and removes the file at the end of the test; it does not
// create it. The process id keeps test processes running side by side apart, but two PngFile
// objects in one process would share the same file.
class PngFile {
public:
    PngFile() : path_(fs::temp_directory_path() / ("quillmoor-bands-" + std::to_string(::getpid()) + ".png")) {}
    ~PngFile() { fs::remove(path_); }
    std::string path() const { return path_.string(); }
    const fs::path& where() const { return path_; }

private:
    fs::path path_;
};

// The measures are checked with EXPECT so that a mismatch reports all of them, the buffer sizes
// with ASSERT because the loop indexes both. An ASSERT here leaves this function only, not the
// test that called it.
void expectSamePicture(const platform::ReducedPicture& banded, const platform::ReducedPicture& whole) {
    EXPECT_EQ(banded.width, whole.width);
    EXPECT_EQ(banded.height, whole.height);
    EXPECT_EQ(banded.halvings, whole.halvings);
    EXPECT_EQ(banded.opaque, whole.opaque);
    EXPECT_EQ(banded.fullWidth, whole.fullWidth);
    EXPECT_EQ(banded.fullHeight, whole.fullHeight);
    EXPECT_EQ(banded.left, whole.left);
    EXPECT_EQ(banded.top, whole.top);
    ASSERT_EQ(banded.rgba.size(), whole.rgba.size());
    for (std::size_t i = 0; i < banded.rgba.size(); ++i)
        ASSERT_EQ(banded.rgba[i], whole.rgba[i]) << "pixel " << i / 4 % banded.width << ", " << i / 4 / banded.width
                                                 << " channel " << i % 4;
}

// Counts the rows handed over.
struct RowCounter : platform::RowReader {
    // The width and height stay 0 until begin is called, which is how a test can tell that no
    // picture was started. The row count is not reset by begin, so it adds up over several reads
    // with one counter.
    int width = 0, height = 0, rows = 0;
    void begin(int w, int h) override { width = w, height = h; }
    void row(const std::uint8_t*) override { ++rows; }
};

class BandReducerTest : public testing::TestWithParam<PngFormat> {};

// Each size is first read row by row to check the result and the row count, then decoded by both
// ways at 0 to 3 halvings. Interlaced files must be declined as NotByRows, and decodeReduced must
// still give what the whole decoder gives.
TEST_P(BandReducerTest, HalvesRowByRowAsTheWholePictureHalves) {
    const PngFormat& format = GetParam();
    // Chosen for their edges: 37×23 halves to 19×12, 10×6 and 5×3, so odd and even sides
    // alternate; the one-pixel sides cannot shrink further, and 1×1 cannot be halved at all.
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {1, 9}, {10, 1}, {2, 2}, {37, 23}, {40, 28}, {64, 9}};
    PngFile file;
    for (const auto& size : sizes) {
        ASSERT_TRUE(writePng(file.where(), format, size.width, size.height));
        RowCounter counter;
        const platform::RowsRead read = platform::readImageRows(file.path(), counter);
        ASSERT_EQ(read, format.interlaced ? platform::RowsRead::NotByRows : platform::RowsRead::Read);
        if (!format.interlaced) {
            EXPECT_EQ(counter.rows, size.height);
        }
        for (int halvings = 0; halvings <= 3; ++halvings) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", halved " + std::to_string(halvings));
            const auto banded = platform::decodeReduced(file.path(), halvings);
            const auto whole = platform::decodeReducedWhole(file.path(), halvings);
            ASSERT_TRUE(banded);
            ASSERT_TRUE(whole);
            expectSamePicture(*banded, *whole);
        }
    }
}

// Covers the fifteen pairs of colour type and depth that PNG permits, then files with tRNS, then
// interlaced ones. Names become part of the test names, so they must be unique and hold only
// letters and digits. Grey with a transparent colour is left out because the two decoders differ
// there; it has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Formats, BandReducerTest,
    testing::Values(PngFormat{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, PngFormat{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                    PngFormat{"Rgb", PNG_COLOR_TYPE_RGB, 8}, PngFormat{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
                    PngFormat{"RgbOneClearColour", PNG_COLOR_TYPE_RGB, 8, Transparent::OneColour},
                    PngFormat{"Grey1", PNG_COLOR_TYPE_GRAY, 1}, PngFormat{"Grey2", PNG_COLOR_TYPE_GRAY, 2},
                    PngFormat{"Grey4", PNG_COLOR_TYPE_GRAY, 4}, PngFormat{"Grey", PNG_COLOR_TYPE_GRAY, 8},
                    PngFormat{"Grey16", PNG_COLOR_TYPE_GRAY, 16},
                    PngFormat{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8}, PngFormat{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                    PngFormat{"Palette1", PNG_COLOR_TYPE_PALETTE, 1}, PngFormat{"Palette2", PNG_COLOR_TYPE_PALETTE, 2},
                    PngFormat{"Palette4", PNG_COLOR_TYPE_PALETTE, 4}, PngFormat{"Palette", PNG_COLOR_TYPE_PALETTE, 8},
                    PngFormat{"PaletteOneClearEntry", PNG_COLOR_TYPE_PALETTE, 8, Transparent::OneColour},
                    PngFormat{"PaletteSeeThroughEntries", PNG_COLOR_TYPE_PALETTE, 4, Transparent::Partial},
                    PngFormat{"InterlacedRgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, Transparent::None, true},
                    PngFormat{"InterlacedPalette", PNG_COLOR_TYPE_PALETTE, 4, Transparent::Partial, true}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL2_image reads these with colours that are in no pixel of the file; rows come out as they are.
TEST(BandReducerGreyTest, AGreyPngWithATransparentGreyGivesItsGreysAndClearsThatOne) {
    const PngFormat format{"GreyOneClearColour", PNG_COLOR_TYPE_GRAY, 8, Transparent::OneColour};
    PngFile file;
    ASSERT_TRUE(writePng(file.where(), format, 12, 10));
    const auto picture = platform::decodeReduced(file.path(), 0);
    ASSERT_TRUE(picture);
    // fullWidth is the size before the transparent border was cut off; the picture's own width may
    // be smaller.
    ASSERT_EQ(picture->fullWidth, 12);
    const Painter painter{12, 10, 8, PNG_COLOR_TYPE_GRAY};
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            // The decoded picture may begin inside the file's picture, so left and top are added
            // to get back to the painter's coordinates.
            const unsigned grey = painter.sample(x + picture->left, y + picture->top, 0);
            const std::uint8_t* p = picture->rgba.data() + (static_cast<std::size_t>(y) * picture->width + x) * 4;
            EXPECT_EQ(p[0], grey);
            EXPECT_EQ(p[2], grey);
            // 85 is 255 / 3, the grey declared transparent. Painter puts it only round the figure,
            // so exactly the surroundings must be clear and everything else fully opaque.
            EXPECT_EQ(p[3], grey == 85 ? 0 : 255) << x << ", " << y;
        }
    EXPECT_FALSE(picture->opaque);
    EXPECT_TRUE(picture->trimmed());
}

// Gives an empty vector when the file cannot be opened, so callers check the size before they
// index into it or have just written the file.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates first, as the damage test writes shorter and longer contents to one path and no old
// tail may remain. The stream closes on return, so the bytes are there for the next read.
void writeBytes(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(BandReducerDamageTest, ACutOrCorruptPngGivesNothing) {
    PngFile file;
    ASSERT_TRUE(writePng(file.where(), {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 90, 70));
    const std::vector<char> good = bytesOf(file.where());
    // Makes the offsets below valid: idat + 30 is 71, and the length less 40 still lies well past
    // the header.
    ASSERT_GT(good.size(), 200u);
    // The signature takes 8 bytes and the header chunk 25, which makes 33; a further 8 are the
    // next chunk's length and type.
    const std::size_t idat = 33 + 8;  // signature and header chunk, then the first data chunk's pixels
    struct Damage {
        const char* name;
        std::size_t keep;   // bytes kept of the file
        // Zero stands for no flip, so the file's first byte cannot be chosen.
        std::size_t flip;   // a byte turned over, or none
    };
    // Each cut lands in a different part of the file. Dropping 40 bytes removes the 12-byte end
    // chunk and 28 bytes before it; byte 18 lies in the header's width, so its checksum no longer
    // fits.
    const Damage damages[] = {
        {"SignatureOnly", 8, 0},           {"CutInTheHeader", 20, 0},
        {"HeaderOnly", 33, 0},             {"CutInThePixels", good.size() / 2, 0},
        {"CutBeforeTheLastRows", good.size() - 40, 0},
        {"ACorruptPixelByte", good.size(), idat + 30},  {"ACorruptHeaderByte", good.size(), 18},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::vector<char> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(damage.keep));
        if (damage.flip) bytes[damage.flip] = static_cast<char>(~bytes[damage.flip]);
        writeBytes(file.where(), bytes);
        RowCounter counter;
        EXPECT_EQ(platform::readImageRows(file.path(), counter), platform::RowsRead::Damaged);
        // Rows before the damage may already have been handed over, but never all 70. A reader
        // must therefore not treat the rows it got as a picture until the result is Read.
        EXPECT_LT(counter.rows, 70);
        for (int halvings : {0, 2}) EXPECT_FALSE(platform::decodeReduced(file.path(), halvings));
    }
}

TEST(BandReducerDamageTest, AHeaderPromisingMorePixelsThanItsFileHoldsGetsNoRoomForThem) {
    PngFile file;
    ASSERT_TRUE(writePng(file.where(), {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 30, 20));
    std::vector<char> bytes = bytesOf(file.where());
    // Big-endian, as PNG stores sizes: 0x3e80 is 62 * 256 + 128 = 16000. The loop writes it twice,
    // as the width at byte 16 and the height at byte 20. As RGBA that picture would need
    // 1,024,000,000 bytes.
    const unsigned char side[4] = {0, 0, 0x3e, 0x80};  // 16000: within the largest allowed
    for (int k = 0; k < 8; ++k) bytes[16 + k] = static_cast<char>(side[k % 4]);
    // The checksum covers the chunk's type and its 13 data bytes, 17 from offset 12, and is stored
    // at 29 with the high byte first. With it right, the refusal has to come from the promised
    // size and not from a broken header.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);  // a good header chunk
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
    writeBytes(file.where(), bytes);
    RowCounter counter;
    EXPECT_EQ(platform::readImageRows(file.path(), counter), platform::RowsRead::Damaged);
    // A width still 0 shows that begin was never called, so a receiver is not asked to make room
    // for the picture.
    EXPECT_EQ(counter.width, 0) << "began a picture of " << counter.width << "x" << counter.height;
    EXPECT_FALSE(platform::decodeReduced(file.path(), 0));
}

TEST(BandReducerDamageTest, APngWithoutItsEndChunkReadsAsTheWholePictureReads) {
    PngFile file;
    ASSERT_TRUE(writePng(file.where(), {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 31, 17));
    std::vector<char> bytes = bytesOf(file.where());
    // The end chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
    bytes.resize(bytes.size() - 12);  // the end chunk: every row is there
    writeBytes(file.where(), bytes);
    const auto banded = platform::decodeReduced(file.path(), 1);
    const auto whole = platform::decodeReducedWhole(file.path(), 1);
    // Whether such a file can be read at all is left open; the two ways only have to agree.
    ASSERT_EQ(banded.has_value(), whole.has_value());
    if (banded) expectSamePicture(*banded, *whole);
}

TEST(BandReducerDamageTest, FilesThatAreNotPngsAreLeftToTheWholePictureReader) {
    PngFile file;
    RowCounter counter;
    EXPECT_EQ(platform::readImageRows(file.path() + ".missing", counter), platform::RowsRead::NotByRows);
    // Ten bytes are longer than the PNG signature, so this is a wrong signature and gives
    // NotByRows, whereas a PNG cut short gives Damaged.
    writeBytes(file.where(), {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
    EXPECT_EQ(platform::readImageRows(file.path(), counter), platform::RowsRead::NotByRows);
    EXPECT_FALSE(platform::decodeReduced(file.path(), 1));
    EXPECT_EQ(counter.rows, 0);
}

// Drives the reducer by hand, without a file: take must give nothing before begin and nothing
// after two of three rows. The same reducer can then begin again and finish.
TEST(BandReducerDamageTest, AReducerGivesNothingUntilEveryRowCameIn) {
    platform::BandReducer reducer(2);
    EXPECT_FALSE(reducer.take());
    reducer.begin(5, 3);
    const std::vector<std::uint8_t> row(5 * 4, 255);
    reducer.row(row.data());
    reducer.row(row.data());
    EXPECT_FALSE(reducer.take());
    reducer.begin(5, 3);
    for (int y = 0; y < 4; ++y) reducer.row(row.data());  // one too many: ignored
    const auto picture = reducer.take();
    ASSERT_TRUE(picture);
    // Odd sides round up at each halving: 5×3 becomes 3×2, then 2×1.
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 1);
    EXPECT_EQ(picture->halvings, 2);
    EXPECT_TRUE(picture->opaque);
    EXPECT_EQ(picture->rgba, std::vector<std::uint8_t>(2 * 4, 255));
}

}  // namespace
