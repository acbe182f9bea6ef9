// Every picture of the world tool that the game loads — walkers, heads, hoops, backgrounds,
// scenery, coins, blood, pips, stage pictures, interface — present in the generated resources as
// a picture the engine can decode, drawn to the conventions the scenes rely on; and the world and
// sheet tools writing the same bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "content_tool.h"

namespace fs = std::filesystem;

namespace {

using content_tests::contentsOf;
using content_tests::filesUnder;
using content_tests::runContentTool;
using content_tests::ScratchFolder;

const fs::path kResources = QUILLMOOR_TEST_RESOURCES;
const fs::path kSource = QUILLMOOR_SOURCE_DIR;
// World units to picture pixels: one unit is 1080 pixels, so the 0.16 between a walker's position
// and its feet is about 173 rows. Every check below that mixes layout offsets with pixel positions
// converts through this value.
constexpr double kPpu = 1080.0;


// A decoded picture with pixel access. Pixels are stored row by row at four bytes each, red,
// green, blue, alpha. at() checks no bounds, so callers must keep x and y inside the picture, and
// its pointer lives only as long as the Picture.
struct Picture {
    platform::DecodedImage image;
    int width() const { return image.width; }
    int height() const { return image.height; }
    const std::uint8_t* at(int x, int y) const { return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

// An image with a zero side counts as a failure too. Callers may therefore index corners and
// divide by the pixel count once the result holds a value.
std::optional<Picture> decode(const fs::path& path) {
    auto image = platform::decodeImageFile(path.string());
    if (!image || image->width <= 0 || image->height <= 0) return std::nullopt;
    return Picture{std::move(*image)};
}

// A picture the game can load: it decodes, has a sane size and is not blank.
::testing::AssertionResult isPicture(const fs::path& path, int maxSide = 4096) {
    // Tested before decoding so that the failure message tells a missing file from a damaged one.
    if (!fs::exists(path)) return ::testing::AssertionFailure() << path << " is missing";
    auto p = decode(path);
    if (!p) return ::testing::AssertionFailure() << path << " does not decode";
    if (p->width() > maxSide || p->height() > maxSide)
        return ::testing::AssertionFailure() << path << " is " << p->width() << "x" << p->height();
    // Starts at byte 3 and steps by 4 to visit only the alpha values. A single pixel with alpha
    // above 0 is enough for the picture not to count as blank.
    size_t opaque = 0;
    for (size_t i = 3; i < p->image.rgba.size(); i += 4) opaque += p->image.rgba[i] > 0;
    if (opaque == 0) return ::testing::AssertionFailure() << path << " is fully transparent";
    return ::testing::AssertionSuccess();
}

// Both ends are included: numbered(0, 5) gives six names, "0" to "5", and numbered(0, 7, 2) gives
// "00" to "07". When from is above to, the list is empty.
std::vector<std::string> numbered(int from, int to, int digits = 1) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        // The guard matters because digits - n.size() is unsigned arithmetic: for a name longer
        // than digits it would wrap to a huge count. Such names stay as they are.
        if (static_cast<int>(n.size()) < digits) n.insert(0, digits - n.size(), '0');
        names.push_back(n);
    }
    return names;
}

// ---- Walkers ----

struct WalkerFolder {
    std::string folder;
    // Picture names in loop order, without extension. The order counts, since each walk frame is
    // compared with the one after it and the last with the first.
    std::vector<std::string> walk;
    // Pictures outside the walk loop. They must share the canvas of the walk frames, but the
    // ground, movement and head checks leave them out.
    std::vector<std::string> moments;
    // Where the head is launched from, relative to the walker's position (none for innocents).
    std::optional<std::pair<double, double>> headStart;
};

// Builds the list that the walker tests loop over: 6 plain Zombie0 folders, 21 special ones (7
// stages in 3 editions), 4 for Zombie1 and Zombie2, and 6 innocents, 37 in all. A folder added
// here is picked up by the canvas, movement and ground checks, and by the head check if it has a
// head start.
std::vector<WalkerFolder> walkerFolders() {
    std::vector<WalkerFolder> folders;
    const std::vector<std::string> zombieMoments{"30", "40", "50", "51"};
    for (int type = 0; type < 3; ++type)
        for (const char* v : {"Standard", "Disco"})
            folders.push_back({"Zombies/Zombie0/" + std::to_string(type) + "/" + v, numbered(0, 5), zombieMoments,
                               std::pair{-0.06, 0.02}});
    for (int stage = 0; stage < 7; ++stage)
        for (const char* v : {"Standard", "Disco", "GrayScale"})
            folders.push_back({"Zombies/Zombie0/Speciaux/" + std::to_string(stage) + "/" + v,
                               numbered(0, stage == 1 ? 11 : 5), zombieMoments, std::pair{-0.06, 0.02}});
    for (const char* v : {"Standard", "Disco"}) {
        folders.push_back({std::string("Zombies/Zombie1/") + v, numbered(0, 11), {"12", "13", "20"}, std::pair{-0.04, 0.15}});
        folders.push_back({std::string("Zombies/Zombie2/") + v, numbered(0, 5), {"6", "20"}, std::pair{-0.04, 0.04}});
    }
    // Innocents use two-digit walk names and a three-digit moment, and have no head start, which
    // makes the head test skip them.
    for (int type = 0; type < 6; ++type)
        folders.push_back({"Zombies/Innocents/" + std::to_string(type), numbered(0, 7, 2), {"050"}, std::nullopt});
    return folders;
}

// The pivot the renderer uses for a picture, from the folder's `_sprites.json`.
std::pair<double, double> pivotOf(const fs::path& folder, const std::string& name) {
    // A folder without the file uses the picture's centre. That is a valid case, unlike a file
    // that exists but does not parse.
    const fs::path meta = folder / "_sprites.json";
    if (!fs::exists(meta)) return {0.5, 0.5};
    auto doc = nlohmann::json::parse(contentsOf(meta), nullptr, false);
    // A pivot of -1 lies far outside any picture, so broken JSON makes the position checks fail
    // instead of passing as a centred pivot. With py = -1 the pivot row becomes twice the height,
    // which puts the feet above it.
    if (doc.is_discarded()) return {-1, -1};
    // An entry under the picture's own name wins over the folder's default. The pair is x then y,
    // with y counted from the bottom edge, which is why callers use 1 - py to get a row.
    const auto& entry = doc.contains(name) ? doc[name] : doc["default"];
    return {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()};
}

// Lowest row (from the top) holding a clearly opaque pixel.
int lowestOpaqueRow(const Picture& p) {
    // Searches upwards from the bottom and stops at the first row with alpha above 128, so a faint
    // shadow or soft edge under the feet does not count as ground contact. A picture with no such
    // pixel gives -1.
    for (int y = p.height() - 1; y >= 0; --y)
        for (int x = 0; x < p.width(); ++x)
            if (p.alpha(x, y) > 128) return y;
    return -1;
}

TEST(WorldManifest, EveryWalkerFolderHoldsItsFramesOnOneCanvas) {
    for (const auto& w : walkerFolders()) {
        SCOPED_TRACE(w.folder);
        const fs::path folder = kResources / w.folder;
        std::optional<std::pair<int, int>> size;
        std::vector<std::string> all = w.walk;
        all.insert(all.end(), w.moments.begin(), w.moments.end());
        for (const auto& name : all) {
            // Fatal on purpose: the decoded picture is dereferenced just below, and a missing or
            // damaged file would leave it empty.
            ASSERT_TRUE(isPicture(folder / (name + ".png"), 1024));
            auto p = decode(folder / (name + ".png"));
            // One canvas for the whole folder, or the sprite would jump from frame to frame.
            if (!size) size = std::pair{p->width(), p->height()};
            EXPECT_EQ(std::pair(p->width(), p->height()), *size) << name;
        }
    }
}

TEST(WorldManifest, WalkLoopsReallyMove) {
    for (const auto& w : walkerFolders()) {
        SCOPED_TRACE(w.folder);
        for (size_t i = 0; i < w.walk.size(); ++i) {
            // The modulo closes the loop. With six frames, index 5 compares "5" with "0", so a
            // still step at the wrap is caught as well. Only neighbours are compared, so a loop
            // may return to an earlier picture.
            const std::string a = w.walk[i], b = w.walk[(i + 1) % w.walk.size()];
            EXPECT_NE(contentsOf(kResources / w.folder / (a + ".png")), contentsOf(kResources / w.folder / (b + ".png")))
                << a << " and " << b << " are the same picture";
        }
    }
}

TEST(WorldManifest, WalkersStandOnTheGroundBelowTheirPosition) {
    // The walker's position walks along y = -0.177 with its feet 0.16 lower, on the floor line.
    for (const auto& w : walkerFolders()) {
        SCOPED_TRACE(w.folder);
        const fs::path folder = kResources / w.folder;
        for (const auto& name : w.walk) {
            auto p = decode(folder / (name + ".png"));
            ASSERT_TRUE(p);
            auto [px, py] = pivotOf(folder, name);
            // Rows count from the top while the pivot counts from the bottom, hence the flip. For
            // a canvas 400 high with py = 0.5 the pivot row is 200; a lowest opaque row of 373
            // then gives 173 / 1080, about 0.16. The tolerance of 0.015 is roughly 16 rows.
            double pivotRow = (1.0 - py) * p->height();
            double feetBelow = (lowestOpaqueRow(*p) - pivotRow) / kPpu;
            EXPECT_NEAR(feetBelow, 0.16, 0.015) << "frame " << name;
        }
    }
}

TEST(WorldManifest, HeadsLeaveFromTheDrawnHead) {
    // The controller launches the head from a fixed offset of the zombie's position: that point
    // must lie on the head of the walk frames, or heads would pop out of thin air.
    for (const auto& w : walkerFolders()) {
        if (!w.headStart) continue;
        SCOPED_TRACE(w.folder);
        const fs::path folder = kResources / w.folder;
        for (const auto& name : w.walk) {
            auto p = decode(folder / (name + ".png"));
            ASSERT_TRUE(p);
            auto [px, py] = pivotOf(folder, name);
            // Turns the launch offset into a pixel of this frame. An offset of (-0.06, 0.02) is
            // about 65 columns left of the pivot and 22 rows above it; the y part is subtracted
            // because world y grows upwards and rows grow downwards.
            int x = static_cast<int>(std::lround(px * p->width() + w.headStart->first * kPpu));
            int y = static_cast<int>(std::lround((1.0 - py) * p->height() - w.headStart->second * kPpu));
            // Has to come before the alpha lookup, which does no range check. It also rejects the
            // -1 pivot of an unreadable `_sprites.json`.
            ASSERT_TRUE(x >= 0 && x < p->width() && y >= 0 && y < p->height());
            EXPECT_GT(p->alpha(x, y), 200) << "frame " << name << ": nothing drawn at the head start point";
        }
    }
}

TEST(WorldManifest, DiscoIsRecolouredAndGrayScaleIsGrey) {
    for (int stage = 0; stage < 7; ++stage) {
        const fs::path base = kResources / "Zombies/Zombie0/Speciaux" / std::to_string(stage);
        SCOPED_TRACE(base);
        EXPECT_NE(contentsOf(base / "Standard/0.png"), contentsOf(base / "Disco/0.png"));
        auto grey = decode(base / "GrayScale/0.png");
        ASSERT_TRUE(grey);
        int worst = 0;
        for (size_t i = 0; i + 3 < grey->image.rgba.size(); i += 4) {
            const auto* px = &grey->image.rgba[i];
            // Nearly transparent pixels are passed over, since their stored colour hardly shows
            // and may be anything.
            if (px[3] < 16) continue;
            // Grey means equal channels, so the worst gap between neighbouring channels over the
            // whole picture is kept. A pixel of (100, 102, 101) gives 2 and passes the limit of 3.
            worst = std::max({worst, std::abs(px[0] - px[1]), std::abs(px[1] - px[2])});
        }
        EXPECT_LE(worst, 3) << "a coloured pixel in the grey picture";
    }
}

TEST(WorldManifest, HeadsCoverTheWholeHeadTable) {
    const std::vector<std::string> heads{"10000", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "10", "11",
                                         "20",    "21", "30", "31", "40", "41", "50", "51", "60", "61", "70", "71"};
    // Holds whole file contents, so two byte-identical heads collapse into one entry and the size
    // falls below the number of names. The same counting is used below for rims, backgrounds,
    // splats, pips and stage pictures.
    std::set<std::string> distinct;
    for (const auto& h : heads) {
        SCOPED_TRACE("Zombies/Heads/" + h);
        EXPECT_TRUE(isPicture(kResources / "Zombies/Heads" / (h + ".png"), 512));
        distinct.insert(contentsOf(kResources / "Zombies/Heads" / (h + ".png")));
    }
    // Every head kind and its disco edition are pictures of their own.
    EXPECT_EQ(distinct.size(), heads.size());
}

// ---- Hoops, backgrounds, scenery ----

TEST(WorldManifest, EveryStageHasAHoopInFivePieces) {
    for (int stage = 0; stage < 7; ++stage)
        for (const char* piece : {"arceauBack", "arceauFront", "filet0", "filet1", "filet2"}) {
            const fs::path p = kResources / ("Paniers/Panier" + std::to_string(stage)) / (std::string(piece) + ".png");
            EXPECT_TRUE(isPicture(p, 1024));
        }
    // Each stage dresses its hoop its own way.
    std::set<std::string> rims;
    // Only the back rim is compared between stages. The other four pieces may be shared without
    // failing here.
    for (int stage = 0; stage < 7; ++stage)
        rims.insert(contentsOf(kResources / ("Paniers/Panier" + std::to_string(stage)) / "arceauBack.png"));
    EXPECT_EQ(rims.size(), 7u);
}

// Share of pixels whose blue is at least as strong as red and green, give or take 2. The slack
// lets near ties and neutral greys count: (100, 120, 118) is blue-led, (100, 120, 117) is not.
// Alpha is ignored, and the picture must have at least one pixel.
double blueLedShare(const Picture& p) {
    size_t blue = 0, count = 0;
    for (size_t i = 0; i + 3 < p.image.rgba.size(); i += 4, ++count) {
        const auto* px = &p.image.rgba[i];
        blue += px[2] + 2 >= std::max(px[0], px[1]);
    }
    return static_cast<double>(blue) / count;
}

// Average of (highest - lowest) / highest over all pixels, 0 for grey and 1 for a pure colour;
// (60, 80, 120) gives 0.5. Black counts as 0, which also avoids dividing by zero. Alpha plays no
// part, which suits opaque backgrounds.
double meanSaturation(const Picture& p) {
    double sum = 0;
    for (size_t i = 0; i + 3 < p.image.rgba.size(); i += 4) {
        const auto* px = &p.image.rgba[i];
        int hi = std::max({px[0], px[1], px[2]}), lo = std::min({px[0], px[1], px[2]});
        sum += hi > 0 ? static_cast<double>(hi - lo) / hi : 0.0;
    }
    return sum / (p.image.rgba.size() / 4);
}

TEST(WorldManifest, BackgroundsFillTheScreenInThreeMoods) {
    std::set<std::string> distinct;
    for (int stage = 0; stage < 7; ++stage) {
        const fs::path folder = kResources / ("Fonds/Fond" + std::to_string(stage));
        SCOPED_TRACE(folder);
        std::map<std::string, Picture> moods;
        for (const char* name : {"0", "1", "2"}) {
            auto p = decode(folder / (std::string(name) + ".png"));
            ASSERT_TRUE(p) << name;
            // At least a full 9:16 portrait screen, opaque everywhere.
            EXPECT_GE(p->width(), 1080);
            EXPECT_GE(p->height(), 1920);
            // Samples the four corners and the centre. The size comes from the picture itself, so
            // the points stay valid for backgrounds larger than the minimum.
            for (auto [x, y] : {std::pair{0, 0}, {p->width() - 1, 0}, {0, p->height() - 1},
                                {p->width() - 1, p->height() - 1}, {p->width() / 2, p->height() / 2}})
                EXPECT_EQ(p->alpha(x, y), 255) << name << " has a hole at " << x << "," << y;
            distinct.insert(contentsOf(folder / (std::string(name) + ".png")));
            // Moves the pixels out of p, so it must stay the last use of p in the loop. The fatal
            // check above guarantees that all three moods are in the map when the slow-motion one
            // is looked up afterwards.
            moods.emplace(name, std::move(*p));
        }
        // Slow motion is a desaturated blue edition of the stage: blue leads nearly everywhere,
        // and no colour is loud.
        const Picture& slow = moods.at("1");
        EXPECT_GE(blueLedShare(slow), 0.9);
        EXPECT_LT(meanSaturation(slow), 0.42);
    }
    EXPECT_EQ(distinct.size(), 21u) << "every stage and mood has its own background";
}

// How a folder numbers its frames: plain counts from 0 without padding, while two and three count
// from 1 with leading zeros.
enum class Naming { plain, two, three };

struct FrameFolder {
    int stage;
    std::string folder;
    int frames;
    Naming naming = Naming::plain;
};

// Takes a zero-based index whatever the naming, so callers can loop from 0. Index 0 gives "0",
// "01" or "001".
std::string frameName(int i, Naming naming) {
    if (naming == Naming::plain) return std::to_string(i);
    std::string name = std::to_string(i + 1);
    // The two-digit naming adds one zero without looking at the number, so it holds up to nine
    // frames; the longest such folder in the table has eight. The three-digit naming adds two
    // zeros below 10 and one from there on: index 8 gives "009" and index 9 gives "010".
    size_t zeros = naming == Naming::two ? 1 : (i + 1 < 10 ? 2 : 1);
    name.insert(0, zeros, '0');
    return name;
}

// The scenery tables: the frame folders with their least frame counts and names.
const std::vector<FrameFolder> kFrameFolders{
    {0, "CameleonD", 5},        {0, "CameleonG", 5},         {0, "SingeD", 5},          {0, "SingeG", 5},
    {0, "Toucan", 14},          {1, "Tentacules", 9},        {1, "Hublot/S", 16},       {1, "Hublot/D", 16},
    {1, "Hublot/R", 16},        {1, "Ventilateur/S", 3},     {1, "Ventilateur/D", 3},   {1, "Ventilateur/R", 3},
    {2, "Grenouille", 6},       {2, "mouetteAssise", 5},     {2, "mouetteCouveuse", 5}, {2, "mouettePicoreuse", 5},
    {2, "onde0", 6},            {2, "onde1", 6},             {2, "onde2", 6},           {3, "Chouette", 8},
    {3, "Lapereau", 10},        {3, "Lapin", 10},            {4, "PandaDebout", 10},    {4, "PandaPepere", 10},
    {5, "Ballon", 8, Naming::two}, {5, "Cerceau", 15, Naming::three}, {5, "Crabe", 7, Naming::two},
    {5, "Lapin", 7, Naming::two},  {5, "Poisson", 6, Naming::two},    {5, "Vagues", 8, Naming::two},
    {6, "corbeauD", 23},        {6, "corbeauG", 23},
};

// The three-layer backdrops, loaded with the suffixes "S", "D" and "R".
const std::vector<std::pair<int, std::string>> kBackdrops{
    {0, "avantPlan"}, {0, "terre"}, {1, "avantPlan"}, {2, "ciel"}, {2, "eau"}, {3, "avantPlan"},
    {3, "horizon"},   {4, "horizon"}, {6, "back"},   {6, "front"}, {6, "avant"}};

struct Strip {
    int stage;
    // May contain a subfolder, as in "Brume/1", because it is appended to the stage folder as a
    // path.
    std::string name;
};
// The drifting strips: each is shown twice, side by side, and wraps round.
const std::vector<Strip> kStrips{{2, "nuagesG"},    {2, "nuagesP"},     {3, "brumeL"},      {3, "brumeR"},
                                 {4, "brumeBas0"},  {4, "brumeBas1"},   {4, "brumeHaut0"},  {4, "brumeHaut1"},
                                 {4, "nuages"},     {6, "brumeBas"},    {6, "brumeHaut"},   {6, "nuagesBack"},
                                 {6, "nuagesFront"}, {1, "Brume/1"},    {1, "Brume/0"},     {2, "refletEau"}};

fs::path deco(int stage) { return kResources / ("Decors/Deco" + std::to_string(stage)); }

TEST(WorldManifest, SceneryHasEveryPictureOfTheTables) {
    for (const auto& f : kFrameFolders)
        for (int i = 0; i < f.frames; ++i)
            EXPECT_TRUE(isPicture(deco(f.stage) / f.folder / (frameName(i, f.naming) + ".png"), 1200));
    // Unlike frame folders, a backdrop is three files next to each other, with the layer letter
    // joined straight to the name.
    for (const auto& [stage, name] : kBackdrops) {
        for (const char* suffix : {"S", "D", "R"}) EXPECT_TRUE(isPicture(deco(stage) / (name + suffix + ".png")));
    }
    for (const auto& s : kStrips) EXPECT_TRUE(isPicture(deco(s.stage) / (s.name + ".png")));
    for (const char* single : {"Otarie/01", "Otarie/02"}) EXPECT_TRUE(isPicture(deco(5) / (std::string(single) + ".png")));
    EXPECT_TRUE(isPicture(deco(4) / "lumiere.png"));
    for (const char* glow : {"lueur0", "lueur1", "lueur2"}) EXPECT_TRUE(isPicture(deco(6) / (std::string(glow) + ".png")));
}

TEST(WorldManifest, BackdropLayersAreTheirOwnPictures) {
    for (const auto& [stage, name] : kBackdrops) {
        SCOPED_TRACE(deco(stage) / name);
        // The S layer is the reference: D and R must each differ from it.
        std::string s = contentsOf(deco(stage) / (name + "S.png"));
        EXPECT_NE(s, contentsOf(deco(stage) / (name + "D.png")));
        EXPECT_NE(s, contentsOf(deco(stage) / (name + "R.png")));
    }
    EXPECT_NE(contentsOf(deco(5) / "Otarie/01.png"), contentsOf(deco(5) / "Otarie/02.png")) << "the seal must blink";
}

TEST(WorldManifest, AnimalsAndObjectsMoveFromFrameToFrame) {
    for (const auto& f : kFrameFolders) {
        SCOPED_TRACE(deco(f.stage) / f.folder);
        std::set<std::string> distinct;
        // Counts different pictures by content. Doubling the count and asking for at least frames
        // + 1 means more than half must be new: 3 of 5, 9 of 16, 12 of 23.
        for (int i = 0; i < f.frames; ++i) distinct.insert(contentsOf(deco(f.stage) / f.folder / (frameName(i, f.naming) + ".png")));
        // Loops may come back to a picture, but most frames are new.
        EXPECT_GE(distinct.size() * 2, static_cast<size_t>(f.frames) + 1) << distinct.size() << " different frames";
    }
}

// Longest run of rows where the opacity jumps between two columns: a shape cut off by the edge
// of a strip leaves a long straight cut, a shape that carries on round it leaves none.
int longestCut(const Picture& p, int a, int b) {
    int longest = 0, run = 0;
    for (int y = 0; y < p.height(); ++y) {
        // A row extends the run when the alphas of the two columns differ by more than 40; any
        // other row resets it. Jumps in rows 10 to 14 and again in 20 to 22 therefore give 5, not
        // 8, so scattered small differences do not add up to a cut.
        run = std::abs(p.alpha(a, y) - p.alpha(b, y)) > 40 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The last column is compared with column 0 because these become neighbours when a second copy
// stands to the right of the first. A run of up to 16 rows is accepted.
TEST(WorldManifest, DriftingStripsTileSeamlessly) {
    for (const auto& s : kStrips) {
        SCOPED_TRACE(deco(s.stage) / s.name);
        auto p = decode(deco(s.stage) / (s.name + ".png"));
        ASSERT_TRUE(p);
        // Two copies side by side must cover the 1-unit-wide screen wherever they are.
        EXPECT_GE(p->width(), 1080);
        // The right edge runs on into the left edge of the next copy.
        EXPECT_LE(longestCut(*p, p->width() - 1, 0), 16);
    }
}

TEST(WorldManifest, LayoutsPlaceOnlyPicturesThatExist) {
    for (int stage = 0; stage < 7; ++stage) {
        const fs::path layout = deco(stage) / "_layout.json";
        SCOPED_TRACE(layout);
        // Parsing without exceptions turns a missing or malformed layout into a discarded value,
        // which the next check reports with the stage's path.
        auto doc = nlohmann::json::parse(contentsOf(layout), nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        ASSERT_TRUE(doc["elements"].is_array());
        for (const auto& e : doc["elements"]) {
            const std::string name = e["name"], kind = e["kind"];
            // The element's kind decides where its first picture lies: a layer file, a frame
            // folder, a layer folder inside a frame folder, or a blink folder. A kind not named
            // here is taken as a single picture beside the layout.
            fs::path first = kind == "backdrop"     ? deco(stage) / (name + "S.png")
                             : kind == "frames"     ? deco(stage) / name / "0.png"
                             : kind == "moodFrames" ? deco(stage) / name / "S" / "0.png"
                             : kind == "blink"      ? deco(stage) / name / "01.png"
                                                    : deco(stage) / (name + ".png");
            // Two- and three-digit frame folders start at "01" / "001".
            if (kind == "frames" && !fs::exists(first)) first = fs::exists(deco(stage) / name / "01.png")
                                                                    ? deco(stage) / name / "01.png"
                                                                    : deco(stage) / name / "001.png";
            EXPECT_TRUE(fs::exists(first)) << name;
            // Positions are in world units. The limit of 1.2 on each side leaves room for pieces
            // whose centre lies past the edge of the 1-unit-wide screen but which still reach into
            // it.
            double x = e["position"][0], y = e["position"][1];
            EXPECT_TRUE(std::fabs(x) <= 1.2 && std::fabs(y) <= 1.2) << name << " placed off the screen";
        }
    }
}

// ---- Coins, blood, pips, stage pictures ----

TEST(WorldManifest, SmallPlayPicturesAreComplete) {
    std::optional<std::pair<int, int>> coinSize;
    for (const auto& n : numbered(0, 11)) {
        ASSERT_TRUE(isPicture(kResources / "Coins" / (n + ".png"), 256));
        auto p = decode(kResources / "Coins" / (n + ".png"));
        // The first coin sets the canvas that the other eleven must match.
        if (!coinSize) coinSize = std::pair{p->width(), p->height()};
        EXPECT_EQ(std::pair(p->width(), p->height()), *coinSize) << "coin frame " << n;
    }
    // The 8-frame kill coin and the 12-frame shower coin both wrap onto frame 0 smoothly: the
    // spin repeats every four frames.
    EXPECT_EQ(contentsOf(kResources / "Coins/0.png"), contentsOf(kResources / "Coins/4.png"));
    EXPECT_EQ(contentsOf(kResources / "Coins/0.png"), contentsOf(kResources / "Coins/8.png"));
    // Without this, twelve copies of one picture would satisfy the two equality checks above.
    EXPECT_NE(contentsOf(kResources / "Coins/0.png"), contentsOf(kResources / "Coins/1.png"));
    // Two flying drops, then the splats a landed drop picks from: each a different shape.
    std::set<std::string> splats;
    for (const auto& n : numbered(0, 5)) {
        EXPECT_TRUE(isPicture(kResources / "Sang" / (n + ".png"), 256));
        // This compares strings, not numbers. It works because the names run from "0" to "5"; a
        // name such as "10" would sort before "2" and be left out. Four splats remain, "2" to "5".
        if (n >= "2") splats.insert(contentsOf(kResources / "Sang" / (n + ".png")));
    }
    EXPECT_EQ(splats.size(), 4u);
    std::set<std::string> pips;
    for (const auto& n : numbered(0, 5)) {
        EXPECT_TRUE(isPicture(kResources / "Bumps" / (n + ".png"), 512));
        pips.insert(contentsOf(kResources / "Bumps" / (n + ".png")));
    }
    EXPECT_EQ(pips.size(), 6u);
    std::set<std::string> stages;
    for (const auto& n : numbered(0, 6)) {
        EXPECT_TRUE(isPicture(kResources / "Stages" / (n + ".png"), 2048));
        stages.insert(contentsOf(kResources / "Stages" / (n + ".png")));
    }
    EXPECT_EQ(stages.size(), 7u);
}

// ---- Interface ----

// The interface table of content/README.md: name -> use.
std::map<std::string, std::string> readmeInterfaceTable() {
    std::map<std::string, std::string> table;
    std::istringstream in(contentsOf(kSource / "content" / "README.md"));
    std::string line;
    bool inTable = false;
    // Captures the name in backticks and the use; the size column must have the right form but is
    // not kept. The whole line has to match, so other rows, such as a separator, are skipped.
    const std::regex row(R"(^\| `([A-Za-z0-9]+)` \| [0-9]+ × [0-9]+ \| (.+) \|$)");
    while (std::getline(in, line)) {
        // The Interface heading has to be tested first, since it also starts with "#" and would
        // otherwise switch the table off. Any later heading, of whatever level, ends the section.
        if (line.rfind("### Interface", 0) == 0) inTable = true;
        else if (line.rfind("#", 0) == 0) inTable = false;
        std::smatch m;
        if (inTable && std::regex_match(line, m, row)) table[m[1]] = m[2];
    }
    return table;
}

TEST(WorldManifest, EveryInterfacePictureIsListedAndPresent) {
    auto table = readmeInterfaceTable();
    // What the screens need: logos, buttons, panels and banners, play indicators, disco pieces,
    // stage-change clouds and plane, polaroid, pop-up and house ad, transition panel.
    const std::vector<std::string> needed{
        "logo", "splashLogo", "buttonPlay", "buttonMenu", "buttonUpgrades", "buttonOptions", "buttonPause",
        "buttonContinue", "buttonNoThanks", "buttonRestart", "buttonQuit", "buttonDoubleCoins", "buttonShare",
        "buttonScreenshot", "buttonLeaderboard", "buttonAchievements", "buttonGift", "buttonBack", "buttonMusicOn",
        "buttonMusicOff", "buttonSoundOn", "buttonSoundOff", "buttonBuyCoins", "buttonWatchVideo", "panel", "banner",
        "coinIcon", "discoGaugeFrame", "discoGaugeFill", "multiplierBadge", "dodgeBanner", "newBestBadge",
        "hintArrow", "tapHint", "mirrorBall", "lightSpot", "confetti", "pageDot", "cloudsLeft", "cloudsRight", "plane",
        "polaroid", "glow0", "glow1", "popupCard", "houseAd", "transitionPanel"};
    // Together with the loops below this ties three lists: the names needed here must be in the
    // table, each table entry must have a picture, and each picture must have a table entry.
    // Adding an interface picture means updating the README as well.
    for (const auto& n : needed) EXPECT_TRUE(table.count(n)) << n << " missing from the README table";
    for (const auto& [name, use] : table) {
        SCOPED_TRACE("UI/" + name);
        EXPECT_TRUE(isPicture(kResources / "UI" / (name + ".png")));
        EXPECT_FALSE(use.empty());
    }
    // And nothing in UI/ that the table does not explain.
    for (const auto& entry : fs::directory_iterator(kResources / "UI")) {
        // The folder also holds files that are not pictures, such as the `_sprites.json` with the
        // pivots.
        if (entry.path().extension() != ".png") continue;
        EXPECT_TRUE(table.count(entry.path().stem().string())) << entry.path();
    }
}

TEST(WorldManifest, GaugeFillsGrowFromTheirFoot) {
    for (const char* name : {"discoGaugeFill", "stageBarFill"}) {
        // A pivot y of 0 is the bottom edge, so a fill stretched in height stays fixed at its foot
        // and grows upwards. The fallback pivot of 0.5 would fail here, so the entry has to exist.
        auto [px, py] = pivotOf(kResources / "UI", name);
        EXPECT_DOUBLE_EQ(py, 0.0) << name;
        EXPECT_DOUBLE_EQ(px, 0.5) << name;
    }
}

TEST(WorldManifest, ReviewSheetsAreWritten) {
    // The sheets are held to a far larger side limit than the default used for pictures the game
    // loads.
    for (const char* sheet : {"contact-sheet-zombies.png", "contact-sheet-stages.png", "contact-sheet-ui.png",
                              "contact-sheet.png"})
        EXPECT_TRUE(isPicture(kResources / sheet, 32767)) << sheet;
}

// ---- The tools ----




TEST(WorldContentTool, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-world")));
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-sheet")));
    ScratchFolder first("first"), second("second");
    // Loops over pointers because a ScratchFolder cannot be copied into the list.
    for (const auto* scratch : {&first, &second}) {
        // The log lies beside the resources folder, not in it, so it is not among the files
        // compared afterwards.
        const fs::path root = scratch->path() / "resources", log = scratch->path() / "log.txt";
        ASSERT_EQ(runContentTool("quillmoor-content-world", root, log), 0) << contentsOf(log);
        ASSERT_EQ(runContentTool("quillmoor-content-sheet", root, log), 0) << contentsOf(log);
    }
    auto a = filesUnder(first.path() / "resources");
    auto b = filesUnder(second.path() / "resources");
    EXPECT_GT(a.size(), 900u);
    // Equal counts, plus every name of the first run being found in the second, prove that both
    // runs wrote the same set of files. Neither check would do alone.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // A plain comparison inside EXPECT_TRUE keeps the raw picture bytes out of the failure
        // message, where EXPECT_EQ would print them.
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs";
    }
}

TEST(WorldContentTool, FailsWithAMessageWhenTheRootCannotBeWritten) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-world")));
    ScratchFolder scratch("unwritable");
    // An ordinary file stands where the root's parent folder should be, so creating the folder
    // fails whatever rights the user has. Removing write permission would not stop an
    // administrator account.
    const fs::path blocker = scratch.path() / "a-file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // tool starts.
    std::ofstream(blocker) << "not a folder";
    EXPECT_NE(runContentTool("quillmoor-content-world", blocker / "resources", scratch.path() / "log.txt"), 0);
    // A non-zero result alone is not enough, because runContentTool also returns -1 when the
    // command did not exit normally. Finding the message in the log shows that the tool noticed
    // the problem and reported it.
    std::string log = contentsOf(scratch.path() / "log.txt");
    EXPECT_NE(log.find("cannot create folder"), std::string::npos) << log;
}

}  // namespace
