// The shop through the game binary, headless: into the menu from the start screen, a swipe to a
// weapon page, a purchase with coins from the save file, back to a match that swings the new
// weapon, and a second launch that reopens the menu on the same page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "menu/carousel_script.h"
#include "platform/input.h"
#include "scenes/menu_layout.h"
#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::only;
using testing_support::readTrace;
using testing_support::TempFolder;

constexpr int kSabreLaserR = 33;  // a weapon for coins on page 6 whose swing has its own sound
constexpr int kPrice = 500;

class MenuScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::setSize(1080, 1920);
        std::filesystem::create_directories(dir.file("data/data"));
        std::ofstream(dir.file("data/data/Quillmoorsave.txt")) << json{{"GDPRconsent", true}, {"coins", 600}}.dump();
    }

    std::vector<json> run(const std::string& name, const std::string& script, long frames) {
        std::ofstream(dir.file(name + ".txt")) << script;
        const std::string cmd = testing_support::binaryPath() + " --headless --seed 5 --size 1080x1920 --frames " +
                                std::to_string(frames) + " --script " + dir.file(name + ".txt") + " --trace " +
                                dir.file(name + ".jsonl") + " --dump-state " + dir.file(name + ".dump.json") +
                                " --data-dir " + dir.file("data");
        std::string output;
        EXPECT_EQ(testing_support::runCommand(cmd, &output), 0) << output;
        return readTrace(dir.file(name + ".jsonl"));
    }
    json saved() {
        std::ifstream in(dir.file("data/data/Quillmoorsave.txt"));
        return json::parse(in, nullptr, false);
    }

    // Six quick flicks to the left, half a second apart, at the cards' height.
    static std::string flicksToPage6(int from, float y) {
        std::ostringstream s;
        for (int i = 0; i < 6; ++i) {
            const int f = from + 30 * i;
            s << f << " down 0.2 " << y << "\n" << f + 1 << " move 0.0 " << y << "\n" << f + 2 << " up -0.2 " << y << "\n";
        }
        return s.str();
    }

    TempFolder dir;
};

TEST_F(MenuScenarioTest, ABoughtWeaponIsSwungInTheNextMatchAndTheMenuReopensOnItsPage) {
    const auto g = scenes::menu::geometry();
    const float s = g.scale;
    const float pitchX = scenes::menu::kCardWidth + scenes::menu::kCardGapX;
    const float pitchY = scenes::menu::kCardHeight + scenes::menu::kCardGapY;
    // Weapon 33 is the tenth card of page 6: third row, second column.
    const float cardX = -0.5f * pitchX * s, cardY = g.carouselY + (scenes::menu::kGridCentreLocal - pitchY) * s;
    std::ostringstream script;
    script << "40 press ButtonMenu\n" << flicksToPage6(140, cardY);
    script << "360 tap " << cardX << " " << cardY << "\n";
    script << "380 press ButtonBuyCoins\n";
    script << "440 press ButtonBack\n";
    script << "560 tap 0 0\n600 tap 0 0\n620 tap 0 0\n";
    const auto trace = run("shop", script.str(), 700);

    const auto scenesSeen = only(trace, "scene");
    ASSERT_GE(scenesSeen.size(), 3u);
    EXPECT_EQ(scenesSeen[2]["name"], "MenuScene");
    const auto pages = only(trace, "page");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back()["index"], 6);
    const auto buys = only(trace, "buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]["kind"], "weapon");
    EXPECT_EQ(buys[0]["index"], kSabreLaserR);
    EXPECT_EQ(buys[0]["price"], kPrice);
    EXPECT_EQ(buys[0]["coins"], 100);
    bool selected = false;
    for (const auto& e : only(trace, "select")) selected |= e["kind"] == "weapon" && e["index"] == kSabreLaserR;
    EXPECT_TRUE(selected);
    EXPECT_EQ(scenesSeen.back()["name"], "GameScene");
    int sabre = 0;
    for (const auto& e : only(trace, "sound")) sabre += e["key"] == "sabreLaser";
    EXPECT_GE(sabre, 1) << "the match swings the new weapon";

    const json file = saved();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["quelleWeapon"], kSabreLaserR);
    EXPECT_EQ(file["weaponPrices"][kSabreLaserR], 0);
    EXPECT_EQ(file["coins"], 100);
    EXPECT_EQ(file["quellePage"], 6);

    // A second launch: the menu opens on the page left last, with no glide.
    const auto again = run("again", "40 press ButtonMenu\n", 160);
    const auto reopened = only(again, "page");
    ASSERT_FALSE(reopened.empty());
    EXPECT_EQ(reopened.front()["index"], 6);
    std::ifstream dumpFile(dir.file("again.dump.json"));
    const json dump = json::parse(dumpFile, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    ASSERT_TRUE(dump.contains("MenuControl"));
    EXPECT_EQ(dump["MenuControl"]["quellePage"], 6);
    EXPECT_EQ(dump["MenuControl"]["weapClicked"], kSabreLaserR);
}

}  // namespace
