/*
 * Checks how pictures are found, configured, cached and refused by loading them from real files in
 * a scratch folder. The fixture points the static Resources at that folder and records trace
 * events, so a test writes its files first, loads them, then counts the warnings that came out.
 * Root, arrival check, log quietness and recorded trace outlive a single test, which is why
 * TearDown puts them back.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using platform::Resources;
using platform::Trace;

class ResourcesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::clearRecorded();
        Trace::setRecording(true);
        platform::setLogQuiet(true);
        Resources::setRoot(root.path());
    }
    void TearDown() override {
        // The check may still be a lambda holding references to a test body's locals, which no
        // longer exist here, so it goes before anything can load again.
        Resources::setArrivalCheck(nullptr);
        Resources::setRoot(testing_support::resourcesDir());
        platform::setLogQuiet(false);
        Trace::setRecording(false);
        Trace::clearRecorded();
    }

    // Takes the path without its extension, as Resources::load does, while text() takes the whole
    // file name. A failed ASSERT leaves only this helper, not the test that called it.
    void picture(const std::string& path, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(root.file(path)).parent_path());
        auto t = platform::Texture2D::create(w, h);
        ASSERT_TRUE(t->writePng(root.file(path + ".png")));
    }
    void text(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(root.file(path)).parent_path());
        std::ofstream(root.file(path)) << content;
    }
    // Matches by substring, so a path or a piece of the message is enough; SetUp cleared the
    // record, so the count covers the current test alone.
    std::size_t warningsAbout(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& e : Trace::recorded("warning"))
            if (e.value("text", "").find(what) != std::string::npos) ++n;
        return n;
    }

    testing_support::TempFolder root;
};

TEST_F(ResourcesFolder, LoadsAPictureWithTheDefaultsOfTheContent) {
    picture("Avatars/Cowboy/Avatar/00", 540, 1080);
    const auto s = Resources::load("Avatars/Cowboy/Avatar/00");
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.name(), "00");
    // Without folder settings a unit is 1080 pixels: 540 / 1080 gives the width 0.5 and 1080 /
    // 1080 the height 1.
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 1080);
    EXPECT_EQ(s.pivot(), (platform::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s.size().x, 0.5f);
    EXPECT_FLOAT_EQ(s.size().y, 1.0f);
    EXPECT_TRUE(Resources::load("Avatars/Cowboy/Avatar/00") == s);  // cached: the same picture
}

TEST_F(ResourcesFolder, FolderSettingsOverridePivotAndPixelsPerUnit) {
    picture("Zombies/Zombie1/0", 100, 200);
    picture("Zombies/Zombie1/1", 100, 200);
    picture("Zombies/Zombie1/51", 100, 200);
    // Picture 51 sets its pivot and no ppu, so its two values come from different entries; 0 and 1
    // have no entry and take both from the default.
    text("Zombies/Zombie1/_sprites.json",
         R"({"default": {"ppu": 500, "pivot": [0.5, 0.1]}, "51": {"pivot": [0.25, 0.75]}})");
    const auto all = Resources::loadAll("Zombies/Zombie1/");
    ASSERT_EQ(all.size(), 3u);
    // The settings file lies among the pictures but must not turn up as one of them.
    EXPECT_EQ(all.count("_sprites"), 0u);
    EXPECT_FLOAT_EQ(all.at("0").pixelsPerUnit(), 500);
    EXPECT_EQ(all.at("1").pivot(), (platform::Vec2{0.5f, 0.1f}));
    EXPECT_EQ(all.at("51").pivot(), (platform::Vec2{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(all.at("51").pixelsPerUnit(), 500);  // the folder's default still applies
    // 200 pixels at 500 per unit.
    EXPECT_FLOAT_EQ(all.at("0").size().y, 0.4f);
    // One picture and its folder share a texture.
    EXPECT_EQ(Resources::load("Zombies/Zombie1/1").texture(), all.at("1").texture());
    // The same folder without its trailing slash gives the same pictures.
    EXPECT_EQ(Resources::loadAll("Zombies/Zombie1").size(), 3u);
}

TEST_F(ResourcesFolder, BadFolderSettingsFallBackToDefaultsWithAWarning) {
    picture("Coins/0", 50, 50);
    // Two values are wrong in different ways, a negative number and a string where a pair belongs.
    // Each falls back by itself and accounts for one of the two warnings expected below.
    text("Coins/_sprites.json", R"({"default": {"ppu": -3}, "0": {"pivot": "middle"}})");
    const auto s = Resources::load("Coins/0");
    ASSERT_TRUE(s.valid());
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 1080);
    EXPECT_EQ(s.pivot(), (platform::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(warningsAbout("_sprites.json"), 2u);
}

TEST_F(ResourcesFolder, MissingPicturesShowThePlaceholderAndMissingFoldersGiveNothing) {
    // Asking three times and still counting one warning per path shows that a missing path is
    // reported once, not on each load.
    for (int i = 0; i < 3; ++i) {
        const auto missing = Resources::load("Fonds/Fond9/fond");
        // A placeholder counts as valid, so valid() can't tell a missing picture from a real one;
        // isPlaceholder does.
        EXPECT_TRUE(missing.valid());
        EXPECT_TRUE(Resources::isPlaceholder(missing));
        EXPECT_TRUE(Resources::loadAll("Decors/Deco9/Otarie/").empty());
    }
    EXPECT_EQ(warningsAbout("Fonds/Fond9/fond"), 1u);
    EXPECT_EQ(warningsAbout("Decors/Deco9/Otarie/"), 1u);
    const auto& px = Resources::load("Fonds/Fond9/fond").texture()->pixels();
    ASSERT_GE(px.size(), 4u);
    // The placeholder's first pixel is opaque magenta in RGBA order.
    EXPECT_EQ((std::vector<std::uint8_t>(px.begin(), px.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 255, 255}));

    // Not a picture at all, alone or among good ones: the placeholder for that one, no crash.
    text("Sang/0.png", "not a png");
    picture("Sang/1", 4, 4);
    EXPECT_TRUE(Resources::isPlaceholder(Resources::load("Sang/0")));
    const auto all = Resources::loadAll("Sang");
    // The unreadable file keeps its key in the map, unlike a missing folder, which gives an empty
    // map.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(Resources::isPlaceholder(all.at("0")));
    EXPECT_FALSE(Resources::isPlaceholder(all.at("1")));
}

// A host that fetches a stage's folder while the game runs: what is asked for early is not kept
// as missing, and the first load after the arrival reads the real picture.
TEST_F(ResourcesFolder, PicturesAskedForBeforeTheyArriveAreReadAgainOnceThere) {
    picture("Decors/Deco5/avantPlan", 8, 4);
    picture("Decors/Deco5/Otarie/0", 4, 4);
    picture("Decors/Deco3/avantPlan", 8, 4);
    bool arrived = false;
    std::vector<std::string> asked;
    // The lambda sees `arrived` by reference, so flipping the flag later changes the answer
    // without setting a new check. The rfind at position 0 is a prefix test: paths under Deco5
    // wait, Deco3 is there from the start.
    Resources::setArrivalCheck([&](std::string_view path) {
        asked.emplace_back(path);
        return arrived || path.rfind("Decors/Deco5", 0) != 0;
    });
    EXPECT_FALSE(Resources::arrived("Decors/Deco5"));
    EXPECT_TRUE(Resources::arrived("Decors/Deco3"));
    EXPECT_FALSE(Resources::isPlaceholder(Resources::load("Decors/Deco3/avantPlan")));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Resources::isPlaceholder(Resources::load("Decors/Deco5/avantPlan")));
        EXPECT_TRUE(Resources::loadAll("Decors/Deco5/Otarie/").empty());
    }
    // One warning for the picture and one for the folder, although the loop asked for both twice.
    EXPECT_EQ(warningsAbout("asked for before it arrived"), 2u);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Decors/Deco5/Otarie"), asked.end()) << "the folder is asked for";

    arrived = true;
    const auto loaded = Resources::load("Decors/Deco5/avantPlan");
    EXPECT_FALSE(Resources::isPlaceholder(loaded));
    // The width comes from the real file, 8 pixels at the default 1080 per unit.
    EXPECT_FLOAT_EQ(loaded.size().x, 8 / 1080.0f);
    EXPECT_EQ(Resources::loadAll("Decors/Deco5/Otarie").size(), 1u);

    Resources::setArrivalCheck(nullptr);
    EXPECT_TRUE(Resources::arrived("Decors/Deco5")) << "without a host's check everything is there";
}

TEST_F(ResourcesFolder, PathsCannotLeaveTheRoot) {
    picture("inside/0", 4, 4);
    // A refused path gives an invalid sprite, not the placeholder that a missing picture gets.
    EXPECT_FALSE(Resources::load("../outside").valid());
    EXPECT_FALSE(Resources::load("/etc/passwd").valid());
    // Starts inside the root but climbs above it: one step up undoes "inside", the second leaves.
    EXPECT_TRUE(Resources::loadAll("inside/../..").empty());
    EXPECT_EQ(warningsAbout("not a relative path"), 3u);
}

}  // namespace
