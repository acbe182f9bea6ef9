// The ground of every stage has art of its own down to the bottom edge of the tallest screen: the
// background and the scenery laid out as the scene places them (first frames), then each strip of
// the ground, from the walkers' feet down, must hold shapes and texture rather than flat bands or
// smooth gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/image_codec.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = QUILLMOOR_TEST_RESOURCES;
constexpr double kPpu = 1080.0;
constexpr int kWidth = 1080, kHeight = 2400;  // a 9:20 screen, the tallest we fit

// The field a 9:20 player sees, straight RGB, composed from the stage's written pictures.
class Field {
public:
    Field() : rgb_(static_cast<size_t>(kWidth) * kHeight * 3, 0) {}

    // Draws a picture with its pivot at world (x, y), blending by its alpha.
    void place(const platform::DecodedImage& img, double x, double y, double pivotX, double pivotY) {
        const int left = static_cast<int>(std::lround(kWidth / 2.0 + x * kPpu - pivotX * img.width));
        const int top = static_cast<int>(std::lround(kHeight / 2.0 - y * kPpu - (1.0 - pivotY) * img.height));
        for (int py = 0; py < img.height; ++py) {
            const int fy = top + py;
            if (fy < 0 || fy >= kHeight) continue;
            for (int px = 0; px < img.width; ++px) {
                const int fx = left + px;
                if (fx < 0 || fx >= kWidth) continue;
                const std::uint8_t* s = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
                std::uint8_t* d = &rgb_[(static_cast<size_t>(fy) * kWidth + fx) * 3];
                const int a = s[3];
                for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a)) / 255);
            }
        }
    }

    // Mean count, per pixel row of the band between two world heights, of pixels where the
    // colour jumps to the next one along or down: next to nothing for flat bands and smooth
    // gradients, many for outlined shapes and texture.
    double edgesPerRow(double fromY, double toY) const {
        const int y0 = static_cast<int>(kHeight / 2.0 - fromY * kPpu), y1 = static_cast<int>(kHeight / 2.0 - toY * kPpu);
        auto jump = [this](size_t a, size_t b) {
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(rgb_[a + k] - rgb_[b + k]));
            return most > 24;
        };
        double edges = 0;
        for (int y = y0; y < y1 && y + 1 < kHeight; ++y)
            for (int x = 0; x + 1 < kWidth; ++x) {
                const size_t here = (static_cast<size_t>(y) * kWidth + x) * 3;
                edges += jump(here, here + 3) || jump(here, here + kWidth * 3);
            }
        return edges / std::max(1, y1 - y0);
    }

private:
    std::vector<std::uint8_t> rgb_;
};

// Pivot of a picture from its folder's `_sprites.json`, the centre when it has none.
std::pair<double, double> pivotOf(const fs::path& picture) {
    std::ifstream in(picture.parent_path() / "_sprites.json");
    if (!in) return {0.5, 0.5};
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const std::string name = picture.stem().string();
    if (doc.is_discarded()) return {0.5, 0.5};
    const nlohmann::json& entry = doc.contains(name) ? doc[name] : doc.value("default", nlohmann::json::object());
    if (!entry.contains("pivot")) return {0.5, 0.5};
    return {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()};
}

// The three looks of a stage: its background picture and the layer its backdrops show.
struct Look {
    const char* name;
    const char* background;
    const char* layer;
};
constexpr Look kLooks[] = {{"normal", "0", "S"}, {"slow motion", "1", "R"}, {"disco", "2", "D"}};

// The picture an element shows first in a look: that look's layer, or the first frame of its folder.
std::optional<fs::path> firstPicture(const fs::path& stageFolder, const nlohmann::json& element, const Look& look) {
    const std::string name = element["name"], kind = element["kind"];
    if (kind == "backdrop") return stageFolder / (name + look.layer + ".png");
    if (kind == "single") return stageFolder / (name + ".png");
    fs::path folder = stageFolder / name;
    if (kind == "moodFrames") folder /= look.layer;
    std::vector<fs::path> frames;
    for (const auto& f : fs::directory_iterator(folder))
        if (f.path().extension() == ".png") frames.push_back(f.path());
    if (frames.empty()) return std::nullopt;
    return *std::min_element(frames.begin(), frames.end());
}

Field composeStage(int stage, const Look& look) {
    Field field;
    const auto background =
        platform::decodeImageFile((kResources / "Fonds" / ("Fond" + std::to_string(stage)) / (std::string(look.background) + ".png")).string());
    EXPECT_TRUE(background) << "background of stage " << stage;
    if (background) field.place(*background, 0, 0, 0.5, 0.5);
    const fs::path folder = kResources / "Decors" / ("Deco" + std::to_string(stage));
    std::ifstream in(folder / "_layout.json");
    const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(layout.is_discarded()) << folder;
    if (layout.is_discarded()) return field;
    std::vector<nlohmann::json> elements(layout["elements"].begin(), layout["elements"].end());
    // Behind the walkers first, then what the scene draws in front of them.
    std::stable_sort(elements.begin(), elements.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const bool fa = a["layer"] != "Default", fb = b["layer"] != "Default";
        if (fa != fb) return fb;
        return a["order"].get<int>() < b["order"].get<int>();
    });
    for (const auto& e : elements) {
        const auto picture = firstPicture(folder, e, look);
        if (!picture) continue;
        const auto img = platform::decodeImageFile(picture->string());
        if (!img) continue;
        const auto [px, py] = pivotOf(*picture);
        const double x = e["position"][0], y = e["position"][1];
        field.place(*img, x, y, px, py);
        // Drifting strips show their second copy one strip width further along.
        if (e["role"].get<std::string>().rfind("drift", 0) == 0) field.place(*img, x + img->width / kPpu, y, px, py);
    }
    return field;
}

TEST(StageGround, EveryStageHasArtDownToTheBottomOfATallScreenInEveryLook) {
    constexpr double kFeet = -0.4, kBottom = -1.1, kStrip = 0.1;
    constexpr double kFewestEdges = 4;
    for (int stage = 0; stage < 7; ++stage)
        for (const Look& look : kLooks) {
            SCOPED_TRACE("stage " + std::to_string(stage) + ", " + look.name);
            const Field field = composeStage(stage, look);
            for (double top = kFeet; top - kStrip >= kBottom - 1e-9; top -= kStrip)
                EXPECT_GE(field.edgesPerRow(top, top - kStrip), kFewestEdges)
                    << "the ground between y " << top << " and " << top - kStrip << " is flat";
        }
}

}  // namespace
