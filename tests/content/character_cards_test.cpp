// The shop shows every character on a card: owned ones in colour, locked ones as a dark
// silhouette. A player must tell any two cards apart by their drawing, not only by their paint,
// so two characters are compared by what a recolour leaves untouched: the line drawing (the
// outline ink) of the owned card and the shape of the locked one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content_tool.h"
#include "platform/image_codec.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = QUILLMOOR_TEST_RESOURCES;

using content_tests::kCharacters;

// A card reduced to a grid of cells, each the share of its pixels that carry the measured thing.
// Cells of 4 x 4 card pixels: at phone size a card is drawn about as large as the file, so a
// detail smaller than that is one a player does not see either.
constexpr int kCell = 4;
using Grid = std::vector<double>;

// The outline colour of the cartoon look; anti-aliased edges and shaded fills stay near it.
constexpr int kInkR = 0x1c, kInkG = 0x14, kInkB = 0x20;
constexpr int kInkReach = 40;

enum class Measure { ink, shape };

std::optional<Grid> gridOf(const fs::path& path, Measure measure, std::string* why) {
    auto image = platform::decodeImageFile(path.string());
    if (!image) {
        *why = path.string() + " does not decode";
        return std::nullopt;
    }
    int cols = image->width / kCell, rows = image->height / kCell;
    Grid grid(static_cast<size_t>(cols * rows), 0.0);
    for (int y = 0; y < rows * kCell; ++y)
        for (int x = 0; x < cols * kCell; ++x) {
            const std::uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
            double alpha = p[3] / 255.0;
            double value = alpha;
            if (measure == Measure::ink) {
                bool ink = std::abs(p[0] - kInkR) < kInkReach && std::abs(p[1] - kInkG) < kInkReach &&
                           std::abs(p[2] - kInkB) < kInkReach;
                value = ink ? alpha : 0.0;
            }
            grid[static_cast<size_t>((y / kCell) * cols + x / kCell)] += value / (kCell * kCell);
        }
    return grid;
}

// Weighted Jaccard distance: 0 for the same drawing, 1 for drawings that share no cell.
double distance(const Grid& a, const Grid& b) {
    double differ = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differ += std::abs(a[i] - b[i]);
        either += std::max(a[i], b[i]);
    }
    return either > 0 ? differ / either : 0.0;
}

struct CardCase {
    const char* label;
    const char* file;
    Measure measure;
    // The least difference any two cards may show. A recoloured copy measures about 0 on both
    // (0.00 to 0.02 for the line drawing, exactly 0 for the silhouette), so does a copy that
    // gains only a pattern inside its outline. The bar for the line drawing sits above the
    // closest pair of a cast drawn from one body in one pose with only hats and clothes
    // changed (a cowboy and a cowgirl under the same hat: 0.23); the bar for the silhouette
    // above two such characters whose hair only differs (0.05). Each leaves a margin under the
    // closest pair of the cast as drawn now (0.40 and 0.12).
    double least;
};

std::ostream& operator<<(std::ostream& out, const CardCase& c) { return out << c.label; }

class CharacterCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(CharacterCards, AnyTwoDifferAtAGlance) {
    const CardCase& c = GetParam();
    std::vector<Grid> grids;
    for (const auto& name : kCharacters) {
        std::string why;
        auto grid = gridOf(kResources / "Avatars" / name / c.file, c.measure, &why);
        ASSERT_TRUE(grid) << why;
        grids.push_back(std::move(*grid));
    }
    struct Pair {
        double d;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    for (size_t a = 0; a < grids.size(); ++a)
        for (size_t b = a + 1; b < grids.size(); ++b) pairs.push_back({distance(grids[a], grids[b]), a, b});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.d < y.d; });
    std::ostringstream closest;
    for (size_t i = 0; i < 5 && i < pairs.size(); ++i)
        closest << "  " << kCharacters[pairs[i].a] << " / " << kCharacters[pairs[i].b] << ": " << std::fixed
                << std::setprecision(3) << pairs[i].d << "\n";
    std::cout << c.label << ", closest pairs:\n" << closest.str();
    for (const Pair& p : pairs) {
        if (p.d >= c.least) break;
        ADD_FAILURE() << c.label << ": " << kCharacters[p.a] << " and " << kCharacters[p.b] << " differ by "
                      << p.d << ", less than " << c.least;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShopCards, CharacterCards,
    ::testing::Values(CardCase{"owned card, line drawing", "carte1.png", Measure::ink, 0.3},
                      CardCase{"locked card, silhouette", "carte0.png", Measure::shape, 0.08}),
    [](const auto& info) { return info.param.measure == Measure::ink ? "Owned" : "Locked"; });

}  // namespace
