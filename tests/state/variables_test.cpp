/*
 * Exercises the game's state object: default values, catalogues, upgrades, coins, settings, stage
 * choice, and what survives a scene load. Tests start from an empty data folder, change the
 * object, then compare its live values, its save file and the number of recorded saves, since many
 * calls must leave the file alone. Those counts start at zero because booting on an empty folder
 * records no save. The second group places a run in progress beside the state object and calls
 * setReload to see what each code carries over. A Variables reference lasts only until the next
 * relaunch or reinstall, which destroys the object behind it.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/canvas_level_up_script.h"
#include "flow/canvas_transition_script.h"
#include "platform/driver.h"
#include "platform/ui.h"
#include "play/game_control.h"
#include "state_fixture.h"

namespace state_tests {
namespace {

using VariablesTest = StateFixture;
using nlohmann::json;

// A price of zero means owned, so the set holds the positions of the zeros: prices {0, 25, 0} give
// {0, 2}. The caller must pass a count no larger than the array; a count of zero gives an empty
// set.
std::set<int> ownedIndexes(const int* prices, int count) {
    std::set<int> owned;
    for (int i = 0; i < count; ++i)
        if (prices[i] == 0) owned.insert(i);
    return owned;
}

// Both ends are included, so range(47, 57) holds eleven values. When from is greater than to, the
// set is empty.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

TEST_F(VariablesTest, FreshInstallation) {
    Variables& v = boot();
    EXPECT_EQ(v.getCoins(), 0);
    EXPECT_EQ(v.getBestScore(), 0);
    EXPECT_EQ(v.getCharacter(), 0);
    EXPECT_EQ(v.getStringAvatar(v.getCharacter()), "Brat");
    EXPECT_EQ(v.getWeapon(), 0);
    EXPECT_EQ(v.getStringWeapon(v.getWeapon()), "Batte");
    EXPECT_EQ(v.getDeco(), 3);
    EXPECT_EQ(v.getDecoOriginale(), 3);
    EXPECT_EQ(v.getStringStage(v.getDeco()), "basket");
    EXPECT_EQ(v.combienDecosUnlocked(), 7);

    // Characters 47 to 57 plus 0 and 1 make the 13 unlocked ones expected below; weapons 48 to 60
    // plus 0 make 14. Comparing the whole sets also catches a zero price at the wrong index, which
    // the counts alone would miss.
    std::set<int> characters = range(47, 57);
    characters.insert({0, 1});
    EXPECT_EQ(ownedIndexes(v.characterPrices.data(), v.combienCharacters()), characters);
    std::set<int> weapons = range(48, 60);
    weapons.insert(0);
    EXPECT_EQ(ownedIndexes(v.weaponPrices.data(), v.combienWeapons()), weapons);
    EXPECT_EQ(v.combienCharactersUnlocked(), 13);
    EXPECT_EQ(v.combienWeaponsUnlocked(), 14);

    for (const char* stat : {"dodgeThis", "savior", "partyBeast"}) {
        EXPECT_EQ(v.getStatLevel(stat), 1) << stat;
        EXPECT_EQ(v.getStatPowerGame(stat), 0) << stat;
    }
    EXPECT_TRUE(v.getMusic());
    EXPECT_TRUE(v.getSounds());
    EXPECT_FALSE(v.getGDPRconsent());
    EXPECT_EQ(v.getCombienPartie(), 1);  // this launch
    EXPECT_EQ(v.combienCharacters(), 59);
    EXPECT_EQ(v.combienWeapons(), 61);
    EXPECT_EQ(v.combienDecos(), 7);
}

// One expected row, shared by the character and weapon tests. The weapon test does not read
// masculin, so its rows just hold false there. The silhouette flag is stored apart from the price:
// Bratette costs 0 and still has it set.
struct CatalogueEntry {
    int index;
    const char* name;
    int price;
    bool masculin;
    bool silhouette;
};

TEST_F(VariablesTest, CharacterCatalogue) {
    Variables& v = boot();
    const CatalogueEntry entries[] = {
        {0, "Brat", 0, true, false},       {1, "Bratette", 0, false, true},   {6, "Cowgirl", 100, false, true},
        {17, "Faucheuse", 150, false, true}, {24, "BratR", 500, true, true},  {34, "IndyR", 500, false, true},
        {35, "OtakuR", 1, true, true},     {46, "BasketRR", 1, true, true},   {47, "Princesse", 0, false, false},
        {57, "DiablotinR", 0, true, false}, {58, "MermaidR", 500, false, true},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(v.getStringAvatar(e.index), e.name) << e.index;
        EXPECT_EQ(v.getCharacterPrice(e.index), e.price) << e.name;
        EXPECT_EQ(v.characterMasculin[static_cast<std::size_t>(e.index)], e.masculin) << e.name;
        EXPECT_EQ(v.isSilhouetteAvatar(e.index), e.silhouette) << e.name;
    }
    // A set drops duplicates, so its size matches the catalogue length only when no two names are
    // equal. Looking for the empty string then rules out an entry that was never given a name.
    const std::set<std::string> names(v.avatars.begin(), v.avatars.end());
    EXPECT_EQ(names.size(), 59u) << "every character has its own name";
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(VariablesTest, WeaponCatalogue) {
    Variables& v = boot();
    const CatalogueEntry entries[] = {
        {0, "Batte", 0, false, false},          {1, "Baguette", 25, false, true},
        {20, "FauxR", 300, false, true},         {33, "SabreLaserR", 500, false, true},
        {36, "Balai", 1, false, true},           {47, "Telecommande", 1, false, true},
        {48, "Ak47", 0, false, false},           {60, "MatraquePiquesR", 0, false, false},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(v.getStringWeapon(e.index), e.name) << e.index;
        EXPECT_EQ(v.getWeaponPrice(e.index), e.price) << e.name;
        EXPECT_EQ(v.isSilhouetteWeapon(e.index), e.silhouette) << e.name;
    }
    const std::set<std::string> names(v.weapon.begin(), v.weapon.end());
    EXPECT_EQ(names.size(), 61u);
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(VariablesTest, OneVideoUnlocksOtakuR) {
    Variables& v = boot();
    // Both counters are read before the call, so the checks below measure the effect of this one
    // video. Character 35 starts at price 1, and a single video brings it to 0, which is what
    // makes it count as an unlock.
    const int before = v.totalUnlocked;
    const auto savesBefore = saves();
    v.retireVideoCharacter(35);
    EXPECT_EQ(v.getCharacterPrice(35), 0);
    EXPECT_TRUE(v.videoStartedAvatar[35]);
    EXPECT_EQ(saves(), savesBefore + 1);
    EXPECT_EQ(v.totalUnlocked, before + 1);

    // The count rises after the save, so the file still has the old one until the next save.
    const auto file = readSave();
    EXPECT_EQ(file["characterPrices"][35], 0);
    EXPECT_EQ(file["videoStartedAvatar"][35], true);
    EXPECT_EQ(file["totalUnlocked"], before);
}

TEST_F(VariablesTest, PricesSetDirectlyCountUnlocksOnlyAtZero) {
    Variables& v = boot();
    // Only the weapon reaches zero, so the unlock count is 1; prices of 10 and 3 still have to be
    // paid. The stage video then takes stage 4 from 3 to 2 and marks it as started. The three
    // setters and the video save once each, which makes four.
    v.setWeaponPrice(18, 0);
    v.setCharacterPrice(2, 10);
    v.setDecoPrice(4, 3);
    EXPECT_EQ(v.totalUnlocked, 1);
    EXPECT_EQ(v.getWeaponPrice(18), 0);
    EXPECT_EQ(v.getCharacterPrice(2), 10);
    EXPECT_EQ(v.getDecoPrice(4), 3);
    v.retireVideoStage(4);
    EXPECT_EQ(v.getDecoPrice(4), 2);
    EXPECT_TRUE(v.videoStartedStage[4]);
    EXPECT_EQ(saves(), 4u);
}

// One upgrade scenario: purchases come first, then videos, and the last four fields are the
// expected readings. The two powers differ by one level: powerText is what the next level gives,
// powerGame what the current one gives. For dodgeThis the text reads 12 at level 5, and 12 becomes
// the power in play at level 6.
struct StatCase {
    const char* name;
    const char* stat;
    int buys;    // levels bought with acheteStat first
    int videos;  // then videos watched
    int level, price, powerText, powerGame;
};

TEST_F(VariablesTest, UpgradeLevelsPricesAndPowers) {
    const StatCase cases[] = {
        {"savior at level 1", "savior", 0, 0, 1, 1, 1, 0},
        {"savior after one video", "savior", 0, 1, 2, 2, 2, 1},
        {"partyBeast at level 2", "partyBeast", 1, 0, 2, 2, 2, 1},
        {"partyBeast at level 3", "partyBeast", 2, 0, 3, 100, 3, 2},
        {"partyBeast halfway through two videos", "partyBeast", 1, 1, 2, 1, 2, 1},
        {"dodgeThis at level 1", "dodgeThis", 0, 0, 1, 20, 1, 0},
        {"dodgeThis at level 5", "dodgeThis", 4, 0, 5, 200, 12, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh installation, because levels bought in the previous case are in
        // the save file and would be loaded again. The reference is taken anew since the old
        // object is gone.
        Variables& v = reinstall();
        for (int i = 0; i < c.buys; ++i) v.acheteStat(c.stat);
        // A video lowers the price of the next level by one, and the level rises only when that
        // price reaches zero. For partyBeast at level 2 the price goes from 2 to 1 and the level
        // stays; for savior at level 1 it goes from 1 to 0, so the level becomes 2 and the price
        // shown is that of the following level.
        for (int i = 0; i < c.videos; ++i) v.retireVideoStat(c.stat);
        EXPECT_EQ(v.getStatLevel(c.stat), c.level);
        EXPECT_EQ(v.quelLevelStat, c.level);
        EXPECT_EQ(v.getStatPrice(c.stat), c.price);
        EXPECT_EQ(v.getStatPowerText(c.stat), c.powerText);
        EXPECT_EQ(v.getStatPowerGame(c.stat), c.powerGame);
    }
}

TEST_F(VariablesTest, SaviorVideoMarksItsLevelAndSaves) {
    Variables& v = boot();
    v.retireVideoStat("savior");
    // Index 1 belongs to the step from level 1 to level 2. Its price starts at 1, so one video is
    // enough to bring it to 0, in memory and in the file.
    EXPECT_TRUE(v.videoStartedSavior[1]);
    EXPECT_EQ(v.saviorPrices[1], 0);
    EXPECT_EQ(readSave()["saviorPrices"][1], 0);
    EXPECT_EQ(readSave()["videoStartedSavior"][1], true);
}

TEST_F(VariablesTest, FullUpgradeAndUnknownKeyAreRefusedWithoutHarm) {
    Variables& v = boot();
    // An upgrade starts at level 1, so five purchases reach level 6, the last one.
    for (int i = 0; i < 5; ++i) v.acheteStat("dodgeThis");
    EXPECT_EQ(v.getStatLevel("dodgeThis"), 6);
    EXPECT_EQ(v.getStatPowerGame("dodgeThis"), 12);
    // The five purchases may have left saves in the trace. Clearing it here means the zero saves
    // and the warnings below come from the refused calls alone.
    platform::Trace::clearRecorded();
    EXPECT_EQ(v.getStatPrice("dodgeThis"), 0);  // there is no next level
    v.acheteStat("dodgeThis");
    v.retireVideoStat("dodgeThis");
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(v.getStatLevel("dodgeThis"), 6);
    EXPECT_EQ(v.getStatLevel("speed"), 0);
    EXPECT_FALSE(warnings().empty());
}

TEST_F(VariablesTest, CatalogueQueriesOutsideTheCatalogueWarnInsteadOfCrashing) {
    Variables& v = boot();
    // With 59 characters, 61 weapons and 7 stage thresholds, the indexes 59, 61 and 7 are the
    // first ones past the end; -1 and 200 cover the other side and a distant value. Each of the
    // five calls must add exactly one warning, return an empty or zero value or keep the current
    // choice, and write nothing.
    EXPECT_EQ(v.getStringAvatar(59), "");
    EXPECT_EQ(v.getWeaponPrice(-1), 0);
    EXPECT_FALSE(v.isSilhouetteWeapon(61));
    EXPECT_EQ(v.getPalierDepart(7), 0);
    v.setCharacter(200);
    EXPECT_EQ(v.getCharacter(), 0);
    EXPECT_EQ(warnings().size(), 5u);
    EXPECT_EQ(saves(), 0u);
}

TEST_F(VariablesTest, CoinsAndWhichOfThemSave) {
    Variables& v = boot();
    v.augmentCoins();
    v.augmentCoins();
    EXPECT_EQ(saves(), 0u) << "a coin picked up in a match does not save";
    v.buttonCoins();
    v.retireCoins(30);
    v.setGiftCoins();
    v.setDoubleCoins(7);
    // Step by step: two pickups give 2, the button makes 102, spending leaves 72, the gift makes
    // 122 and the doubling adds 7 for 129. The last four calls save, so the file ends with the
    // full total, including the two pickups that did not save on their own.
    EXPECT_EQ(v.getCoins(), 2 + 100 - 30 + 50 + 7);
    EXPECT_EQ(v.getGiftCoins(), 50);
    EXPECT_EQ(saves(), 4u);
    EXPECT_EQ(readSave()["coins"], 129);
}

TEST_F(VariablesTest, SettingsAndPromptsSave) {
    Variables& v = boot();
    v.setMusic(false);
    v.setSounds(false);
    v.setGDPRconsent(true);
    v.setJeuNote();
    v.resetCombienPartie();
    v.augmentFleche();
    v.augmentQuandPolaHome();
    v.augmentQuandPolaHome();
    v.ResetQuandPolaHome();
    v.setPage(4);
    v.setCharacter(3);
    v.setWeapon(5);
    // Twelve calls were made above and each saves once, including both increments that the reset
    // then undoes. Character 3 and weapon 5 are not owned on a fresh installation, yet they are
    // accepted: the setters do not check ownership.
    EXPECT_EQ(saves(), 12u);
    const auto f = readSave();
    EXPECT_EQ(f["music"], false);
    EXPECT_EQ(f["sounds"], false);
    EXPECT_EQ(f["GDPRconsent"], true);
    EXPECT_EQ(f["jeuNote"], true);
    EXPECT_EQ(f["combienPartie"], 0);
    EXPECT_EQ(f["combienFleche"], 1);
    EXPECT_EQ(f["quandPolaHome"], 0);
    EXPECT_EQ(f["quellePage"], 4);
    EXPECT_EQ(f["quelCharacter"], 3);
    EXPECT_EQ(f["quelleWeapon"], 5);
}

TEST_F(VariablesTest, ValuesThatDoNotSave) {
    // These values stay in memory until something else saves. A save added to one of these setters
    // would make the zero count below fail.
    Variables& v = boot();
    v.setBestScore(40);
    v.setNewHighScoreFait();
    v.setTotalShoots(3);
    v.setTotalZombies(9);
    v.changeTotalUnlocked();
    v.setConnectGC(false);
    std::array<bool, 9> achiev{};
    achiev[2] = achiev[8] = true;
    v.setAchievements(achiev);
    v.setRapport(0.25f);
    v.setUiScale(1.5f);
    v.setGiftTime(1000);
    v.setPolaHome();
    v.SetTempsAttentePolaRestartFirebase(60);
    v.SetTempsEntreInterFirebase(30);
    EXPECT_EQ(saves(), 0u);
    EXPECT_TRUE(v.isAchievements(2));
    EXPECT_TRUE(v.isAchievements(8));
    EXPECT_FALSE(v.isAchievements(0));
    EXPECT_TRUE(v.isNewHighScoreFait());
    EXPECT_EQ(v.getTotalShoots(), 3);
    EXPECT_EQ(v.getTotalZombies(), 9);
    EXPECT_EQ(v.totalUnlocked, 1);
    EXPECT_FALSE(v.isConnectGC());
    EXPECT_TRUE(v.isPolaHome());
    EXPECT_FLOAT_EQ(v.GetTempsAttentePolaRestartFirebase(), 60);
    // An explicit save writes the values held in memory, so the best score set at the start of the
    // test only reaches the file here.
    v.saveGameQuit();
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(readSave()["bestScore"], 40);
}

TEST_F(VariablesTest, PolaroidTimeIsRealTimeSinceStart) {
    Variables& v = boot();
    platform::Time::setTimeScale(0);  // paused: real time still runs
    // Thirty frames of 1/60 s make half a second, comfortably above the 0.4 checked below. A value
    // taken from scaled time would stand still at scale 0 and fail.
    step(30);
    v.setTempsPolaRestart();
    EXPECT_NEAR(v.getTempsPolaRestart(), platform::Time::realtimeSinceStartup(), 1e-6);
    EXPECT_GT(v.getTempsPolaRestart(), 0.4f);
    // The scale is set through a static call rather than on this test's engine, so it is put back
    // before the test ends.
    platform::Time::setTimeScale(1);
}

TEST_F(VariablesTest, SetPalierDepartWritesTheEntryOfEachStep) {
    // Position k holds the index that step k writes. On a fresh table of {220, 320, 50, 120, 160,
    // 280, 0} this order visits 50, 120, 160, 220, 280, 320, so the steps follow rising thresholds
    // while the table has an order of its own. Entry 6 belongs to no step.
    const int entryOfStep[] = {2, 3, 4, 0, 5, 1};
    for (int k = 0; k < 6; ++k) {
        Variables& v = relaunch();
        const auto before = v.palierDepart;
        v.SetPalierDepart(k, 999);
        // Comparing the whole table, not just the written entry, shows that the other six keep
        // their values.
        auto expected = before;
        expected[static_cast<std::size_t>(entryOfStep[k])] = 999;
        EXPECT_EQ(v.palierDepart, expected) << "k = " << k;
    }
    Variables& v = relaunch();
    const auto before = v.palierDepart;
    v.SetPalierDepart(6, 999);
    v.SetPalierDepart(-1, 999);
    EXPECT_EQ(v.palierDepart, before);
}

TEST_F(VariablesTest, StageSelection) {
    Variables& v = boot();
    // With false only the stage on show changes and nothing is saved; the starting stage stays at
    // 3. With true, further down, both change and the choice is saved.
    v.setDeco(false, 2);
    EXPECT_EQ(v.getDeco(), 2);
    EXPECT_EQ(v.getDecoOriginale(), 3);
    EXPECT_EQ(saves(), 0u);
    v.reloadState = 10;  // back at a lost run's game-over panel: the stage shown stays
    v.setDeco(false, 5);
    EXPECT_EQ(v.getDeco(), 2);
    v.reloadState = 0;
    v.setDeco(true, 4);
    EXPECT_EQ(v.getDecoOriginale(), 4);
    EXPECT_EQ(v.getDeco(), 4);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(VariablesTest, BetterOnlineScoreReplacesTheBestAndSaves) {
    Variables& v = boot();
    v.setBestScore(120);
    // The setter only stores the score; the comparison with the best happens during a frame, hence
    // the step before the checks. 80 is below 120 and changes nothing, while 300 replaces it and
    // triggers one save.
    v.setOnlineScore(80);
    step();
    EXPECT_EQ(v.getBestScore(), 120);
    EXPECT_EQ(saves(), 0u);
    v.setOnlineScore(300);
    step();
    EXPECT_EQ(v.getBestScore(), 300);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(readSave()["bestScore"], 300);
    step(3);
    EXPECT_EQ(saves(), 1u) << "saved once, not every frame";
}

TEST_F(VariablesTest, BackgroundSavesForegroundDoesNot) {
    Variables& v = boot();
    v.augmentCoins();
    // Going to the background must save, since the application may not get another chance to. The
    // coin picked up just before did not save by itself, so finding it in the file proves that the
    // pause wrote it.
    engine.sendApplicationPause(true);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(readSave()["coins"], 1);
    engine.sendApplicationPause(false);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(VariablesTest, FirstStateObjectStaysAndSurvivesSceneLoads) {
    engine.registerScene("A", [](platform::Engine& e) { scenes::addVariablesObject(e); });
    engine.registerScene("B", [](platform::Engine& e) { e.createObject("Other"); });
    engine.loadSceneNow("A");
    step();
    Variables* first = Variables::instance;
    ASSERT_NE(first, nullptr);
    // A recognisable value, so that a replaced or reloaded object would show up as a different
    // coin count.
    first->coins = 77;

    engine.loadScene("A");  // a second state object comes with the scene and goes at once
    step(2);
    EXPECT_EQ(Variables::instance, first);
    EXPECT_EQ(Variables::instance->coins, 77);
    // Objects marked as destroyed can still be found in the tree, so only the others are counted.
    // The result must be 1 even though scene A created a state object twice.
    int live = 0;
    for (auto* root : engine.roots())
        for (auto* v : root->getComponentsInChildren<Variables>(true))
            if (!v->gameObject().destroyed()) ++live;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(Variables::instance->getCombienPartie(), 1) << "the launch is counted once";

    // Scene B brings no state object of its own, so the instance found afterwards can only be the
    // first one, carried across the load.
    engine.loadScene("B");
    step();
    EXPECT_EQ(Variables::instance, first);
}

TEST_F(VariablesTest, DevelopmentSettingsComeFromTheSettings) {
    {
        Variables& v = boot();
        EXPECT_FALSE(v.isEditor());
        EXPECT_FALSE(v.IsDevelopment());
        EXPECT_FALSE(v.isButtonFreeCoins());
        EXPECT_FALSE(v.effaceMemoire);
    }
    // The settings are put in place before the relaunch so that the new object starts with them.
    // The three spellings true, 1 and yes must all switch a flag on; effaceMemoire is left unset
    // and stays off.
    platform::Settings::set("development", "true");
    platform::Settings::set("editor", "1");
    platform::Settings::set("metButtonFreeCoins", "yes");
    Variables& v = relaunch();
    EXPECT_TRUE(v.isEditor());
    EXPECT_TRUE(v.IsDevelopment());
    EXPECT_TRUE(v.isButtonFreeCoins());
    EXPECT_FALSE(v.effaceMemoire);
}

TEST_F(VariablesTest, DumpStateListsEveryFieldByName) {
    Variables& v = boot();
    v.coins = 12;
    auto& hooks = platform::driverHooks();
    // This one is an assertion because the entry is called on the next line, and there would be
    // nothing to call if it were absent.
    ASSERT_TRUE(hooks.dumpState.count("Variables"));
    const auto dump = hooks.dumpState["Variables"]();
    EXPECT_EQ(dump["coins"], 12);
    EXPECT_EQ(dump["avatars"].size(), 59u);
    EXPECT_EQ(dump["avatars"][35], "OtakuR");
    EXPECT_EQ(dump["weapon"].size(), 61u);
    EXPECT_EQ(dump["palierDepart"], nlohmann::json({220, 320, 50, 120, 160, 280, 0}));
    EXPECT_EQ(dump["innocentsGirl"], nlohmann::json({true, false, false, true, false, false}));
    EXPECT_FLOAT_EQ(dump["tempsAttentePolaRestartFirebase"].get<float>(), 120);
    EXPECT_TRUE(dump["rt"].is_null());
    // Before a texture is set the dump has a null here; afterwards it describes the texture by its
    // size. The dump is requested again because the earlier one is a copy of the state at that
    // moment.
    v.setRenderTexture(platform::RenderTexture::create(64, 32));
    const auto rt = hooks.dumpState["Variables"]()["rt"];
    EXPECT_EQ(rt["width"], 64);
    EXPECT_EQ(rt["height"], 32);
    for (const char* key :
         {"savesName", "effaceMemoire", "editor", "metButtonFreeCoins", "development", "GDPRconsent", "giftTime",
          "giftCoins", "bestScore", "onlineScore", "quelCharacter", "characterPrices", "characterMasculin",
          "silhouetteAvatar", "videoStartedAvatar", "quelleWeapon", "weaponPrices", "silhouetteWeapon",
          "videoStartedWeapon", "quelleDeco", "quelleDecoOriginale", "decoPrices", "stages", "videoStartedStage",
          "reloadState", "score", "coinsPartie", "niveauPartie", "vitesseZomb", "levelDisco", "energieDisco",
          "newHighScoreFait", "multi", "rt", "quellePage", "music", "sounds", "connectGC", "achievements",
          "totalShoots", "totalZombiesKilled", "totalUnlocked", "combienFleche", "combienPartie", "jeuNote",
          "uiScale", "dodgeThisPrices", "videoStartedDodgeThis", "dodgeThisPower", "saviorPrices",
          "videoStartedSavior", "saviorPower", "partyBeastPrices", "videoStartedPartyBeast", "partyBeastPower",
          "quelLevelStat", "rapport", "polaHome", "quandPolaHome", "tempsPolaRestart", "tempsEntreInterFirebase"})
        EXPECT_TRUE(dump.contains(key)) << key;

    engine.destroyAll();
    EXPECT_FALSE(hooks.dumpState.count("Variables")) << "the section goes with the object";
}

// ---------------------------------------------------------------- setReload

class SetReloadTest : public StateFixture {
protected:
    // The state object is booted first, then the objects setReload reaches are built around it.
    // The closing step lets the new components start before the run's values are written, so their
    // start-up cannot overwrite those values.
    void SetUp() override {
        StateFixture::SetUp();
        v = &boot();
        auto& overlay = engine.createObject("CanvasTransition");
        transition = &overlay.addComponent<CanvasTransitionScript>();
        for (const char* name : {"Left", "Right", "Top", "Down"}) {
            auto& panel = engine.createObject(name, &overlay);
            panel.addComponent<platform::Image>().setColor({1, 1, 1, 0});  // as a stage change leaves them
            panels.push_back(&panel);
        }
        transition->left = panels[0];
        transition->right = panels[1];
        transition->top = panels[2];
        transition->down = panels[3];
        levelUp = &engine.createObject("CanvasLevelUp").addComponent<CanvasLevelUpScript>();
        match = &engine.createObject("GameControl").addComponent<GameControl>();
        step();

        // A run on its third stage, disco gauge half full, multiplier at 4.
        levelUp->Level = 2;
        levelUp->points = 4;
        levelUp->palier = 400;
        levelUp->marche = true;
        levelUp->doitChanger = true;
        match->score = 260;
        match->coinsPartie = 9;
        match->niveau = 31;
        match->vitesseZombie = 0.6768f;
        // This moves only the stage on show, leaving the starting stage at 3. The difference lets
        // the tests tell a return to the starting stage (3) from keeping the current one (6).
        v->setDeco(false, 6);
        v->setNewHighScoreFait();
        // Values the controller cannot give, so a copy from its multiplier and gauge shows.
        v->multi = -1;
        v->levelDisco = -1;
        v->energieDisco = -1;
    }

    // True only when all four panels have the exact dark colour at full opacity; a single panel
    // that differs is enough for false. SetUp leaves them white with zero alpha, so true means
    // setReload has painted them.
    bool panelsOpaque() const {
        for (auto* p : panels)
            if (p->getComponent<platform::Image>()->color() != platform::Color(35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1))
                return false;
        return true;
    }

    Variables* v = nullptr;
    CanvasTransitionScript* transition = nullptr;
    CanvasLevelUpScript* levelUp = nullptr;
    GameControl* match = nullptr;
    std::vector<platform::GameObject*> panels;
};

TEST_F(SetReloadTest, NewRunAfterAStageChangeStartsOverOnTheStartingStage) {
    // The stage sequence goes back to its beginning: level 0, entry 2, threshold 50, which matches
    // entry 2 of the fresh threshold table. The stage on show returns from 6 to the starting 3,
    // and nothing is saved.
    v->setReload(1);
    EXPECT_EQ(v->getReloadState(), 1);
    EXPECT_EQ(v->getDeco(), 3);
    EXPECT_FALSE(v->isNewHighScoreFait());
    EXPECT_TRUE(panelsOpaque());
    EXPECT_FALSE(levelUp->marche);
    EXPECT_FALSE(levelUp->doitChanger);
    EXPECT_EQ(levelUp->Level, 0);
    EXPECT_EQ(levelUp->points, 2);
    EXPECT_EQ(levelUp->palier, 50);
    EXPECT_EQ(saves(), 0u);
}

TEST_F(SetReloadTest, BackToTheStartScreenDoesTheSame) {
    v->setReload(0);
    EXPECT_EQ(v->getDeco(), 3);
    EXPECT_FALSE(v->isNewHighScoreFait());
    EXPECT_EQ(levelUp->points, 2);
    EXPECT_TRUE(panelsOpaque());
}

TEST_F(SetReloadTest, StageChangeHandsOverTheRunAndKeepsTheCloudMode) {
    // Code 5 copies the run so that the next scene can go on with it. The level sequence keeps
    // running, the panels are not painted, and the stage on show and the high score flag survive.
    v->setReload(5);
    EXPECT_EQ(v->getScore(), 260);
    EXPECT_EQ(v->getCoinsPartie(), 9);
    EXPECT_EQ(v->getNiveauPartie(), 31);
    EXPECT_FLOAT_EQ(v->getVitesseZomb(), 0.6768f);
    EXPECT_FLOAT_EQ(v->getLevelDisco(), match->levelDisco());
    EXPECT_EQ(v->getEnergieDisco(), 0) << "the gauge starts the stage empty";
    // SetUp stored -1 here, so equality with the controller's value proves a copy was made.
    EXPECT_EQ(v->getMulti(), match->getMulti());
    EXPECT_TRUE(levelUp->marche);
    EXPECT_FALSE(panelsOpaque());
    EXPECT_EQ(v->getDeco(), 6);
    EXPECT_TRUE(v->isNewHighScoreFait());
}

TEST_F(SetReloadTest, ContinueHandsOverTheRunButNotTheMultiplier) {
    // Code 2 also copies the run, but differs from a stage change in three ways: the gauge energy
    // is kept instead of emptied, the multiplier is not copied, and the level sequence stops with
    // its position unchanged.
    v->setReload(2);
    EXPECT_EQ(v->getScore(), 260);
    EXPECT_EQ(v->getCoinsPartie(), 9);
    EXPECT_EQ(v->getNiveauPartie(), 31);
    EXPECT_FLOAT_EQ(v->getVitesseZomb(), 0.6768f);
    EXPECT_FLOAT_EQ(v->getLevelDisco(), match->levelDisco());
    EXPECT_EQ(v->getEnergieDisco(), match->energieDisco());
    EXPECT_EQ(v->getMulti(), -1) << "the multiplier starts again";
    EXPECT_FALSE(levelUp->marche);
    EXPECT_TRUE(panelsOpaque());
    EXPECT_EQ(levelUp->Level, 2) << "the stage sequence is not reset";
}

TEST_F(SetReloadTest, BackToTheGameOverPanelKeepsScoreAndCoins) {
    // Only the score and coins are copied for code 10. The level stays at 0 rather than 31, and
    // the -1 values from SetUp remain, which shows that the multiplier and gauge were not touched.
    v->setReload(10);
    EXPECT_EQ(v->getScore(), 260);
    EXPECT_EQ(v->getCoinsPartie(), 9);
    EXPECT_EQ(v->getNiveauPartie(), 0);
    EXPECT_EQ(v->getMulti(), -1);
    EXPECT_EQ(v->getEnergieDisco(), -1);
    EXPECT_FALSE(levelUp->marche);
    EXPECT_TRUE(panelsOpaque());
    EXPECT_EQ(v->getDeco(), 6);
}

TEST_F(SetReloadTest, WithoutTheOtherObjectsOnlyTheStateChanges) {
    engine.destroy(transition->gameObject());
    engine.destroy(levelUp->gameObject());
    engine.destroy(match->gameObject());
    // A frame is needed for the destruction to take effect; the assertion then confirms that the
    // controller is really gone before setReload runs without it.
    step();
    ASSERT_EQ(GameControl::instance, nullptr);
    for (int code : {0, 1, 2, 5, 10}) {
        v->setReload(code);
        EXPECT_EQ(v->getReloadState(), code);
    }
    // Code 0 has already brought the stage back from 6 to 3, and the later codes leave it there.
    EXPECT_EQ(v->getDeco(), 3);
}

}  // namespace
}  // namespace state_tests
