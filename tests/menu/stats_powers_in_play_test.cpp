// The levels bought on the upgrades screen, played through the real game binary with a prepared
// save: the dodge chance of the zombies struck, the coins a spared innocent pays, the length of a
// disco salvo.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage.h"
#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::runCommand;
using testing_support::TempFolder;

constexpr const char* kAllBought = "[0, 0, 0, 0, 0, 0]";
constexpr const char* kNoneBought = "[0, 20, 50, 100, 150, 200]";

struct Save {
    std::string dodgeThis = kNoneBought;
    std::string savior = "[0, 1, 2, 2, 3, 3]";
    std::string partyBeast = "[0, 20, 2, 100, 3, 200]";
};

// An autoplayed run on a save with the terms accepted and the given upgrade tables; the trace.
std::vector<json> autoplay(const Save& save, int seed, long frames) {
    TempFolder dir;
    platform::Storage::createFolder(dir.file("data/data"));
    std::ofstream(dir.file("data/data/Quillmoorsave.txt"))
        << "{\"GDPRconsent\": true, \"dodgeThisPrices\": " << save.dodgeThis << ", \"saviorPrices\": " << save.savior
        << ", \"partyBeastPrices\": " << save.partyBeast << "}";
    return testing_support::autoplayTrace(dir, seed, frames);
}

using testing_support::only;

// Every zombie draws its dodge when it walks in; the strikes tell what each drew.
double dodgeShare(const std::vector<json>& trace, int* zombiesStruck) {
    int zombies = 0, dodgers = 0;
    for (const auto& e : only(trace, "strike")) {
        if (!e.contains("dodge")) continue;
        ++zombies;
        dodgers += e["dodge"].get<bool>();
    }
    *zombiesStruck = zombies;
    return zombies ? static_cast<double>(dodgers) / zombies : 0;
}

std::vector<int> discoSalvoSizes(const std::vector<json>& trace) {
    std::vector<int> sizes;
    for (const auto& e : only(trace, "salvo"))
        if (e["disco"].get<bool>()) sizes.push_back(e["size"].get<int>());
    return sizes;
}

// The same seeded autoplay on a fresh save and on one with every level bought.
class StatsPowersInPlayTest : public ::testing::Test {
protected:
    static constexpr int kSeed = 5;
    static constexpr long kFrames = 12000;

    static void SetUpTestSuite() {
        fresh = new std::vector<json>(autoplay(Save{}, kSeed, kFrames));
        full = new std::vector<json>(autoplay(Save{kAllBought, kAllBought, kAllBought}, kSeed, kFrames));
    }
    static void TearDownTestSuite() {
        delete fresh;
        delete full;
        fresh = full = nullptr;
    }
    static std::vector<json>* fresh;
    static std::vector<json>* full;
};

std::vector<json>* StatsPowersInPlayTest::fresh = nullptr;
std::vector<json>* StatsPowersInPlayTest::full = nullptr;

TEST_F(StatsPowersInPlayTest, AtDodgeLevelSixAboutOneZombieInEightIsDodged) {
    int struck = 0;
    EXPECT_NEAR(dodgeShare(*full, &struck), 13.0 / 101, 0.04) << "a draw from 0 to 100 at most 12";
    EXPECT_GE(struck, 300);
    EXPECT_LT(dodgeShare(*fresh, &struck), 0.04) << "level 1: only a draw of 0";
    EXPECT_GE(struck, 300);
}

// A spared innocent pays the savior coins together, on the frame she passes the character.
TEST_F(StatsPowersInPlayTest, AtSaviorLevelSixASparedInnocentPaysFiveCoins) {
    std::map<long, int> perFrame;
    for (const auto& e : only(*full, "coin"))
        if (e["savior"].get<bool>()) ++perFrame[e["f"].get<long>()];
    ASSERT_FALSE(perFrame.empty()) << "no innocent was spared";
    for (const auto& [frame, coins] : perFrame) EXPECT_EQ(coins, 5) << "frame " << frame;

    int paidAtLevelOne = 0;
    for (const auto& e : only(*fresh, "coin")) paidAtLevelOne += e["savior"].get<bool>();
    EXPECT_EQ(paidAtLevelOne, 0) << "level 1 pays nothing";
}

TEST_F(StatsPowersInPlayTest, AtPartyBeastLevelSixADiscoSalvoHasSixMoreWalkers) {
    const auto base = discoSalvoSizes(*fresh);
    const auto more = discoSalvoSizes(*full);
    ASSERT_FALSE(base.empty());
    ASSERT_FALSE(more.empty());
    EXPECT_EQ(base.front(), 20);
    EXPECT_EQ(more.front(), 26);
}

}  // namespace
