/*
 * Checks how the player's state is written to disk and read back, mostly by booting the game on a
 * prepared save file. A typical test writes or edits the file, clears the trace, boots, and then
 * looks at the loaded Variables, the warnings and what is left on disk. Loading merges the file
 * with the built-in catalogue, and a file it cannot accept is set aside and replaced by defaults.
 * Tests that boot several times must destroy the old game and step before the next boot, and
 * references to the old Variables end there. Failed and interrupted saves must leave the previous
 * file as it was.
 */
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "state/data_saver.h"
#include "state/game_infos.h"
#include "state_fixture.h"

namespace state_tests {
namespace {

using SaveFileTest = StateFixture;
using nlohmann::json;

// The list is compared in order with the keys of a fresh save, so adding, renaming or moving a key
// in the format needs the same change here. The key "palierStage" holds the field that Variables
// calls palierDepart.
const std::vector<std::string> kKeys = {
    "GDPRconsent", "giftTime", "coins", "bestScore", "quellePage", "quelCharacter", "characterPrices",
    "videoStartedAvatar", "quelleWeapon", "weaponPrices", "videoStartedWeapon", "quelleDeco", "decoPrices",
    "videoStartedStage", "music", "sounds", "connectGC", "achievements", "totalShoots", "totalZombiesKilled",
    "totalUnlocked", "combienFleche", "combienPartie", "jeuNote", "country", "dodgeThisPrices",
    "videoStartedDodgeThis", "saviorPrices", "videoStartedSavior", "partyBeastPrices", "videoStartedPartyBeast",
    "quandPolaHome", "tempsAttentePolaRestartFirebase", "palierStage", "tempsEntreInterFirebase"};

TEST_F(SaveFileTest, FirstLaunchWritesNothingUntilTheFirstSave) {
    Variables& v = boot();
    step(10);
    engine.sendApplicationPause(false);
    // Booting, running and coming back from a pause must not even create the data folder. The
    // first setter that saves does so.
    EXPECT_FALSE(platform::Storage::exists(dataFolder()));
    EXPECT_TRUE(warnings().empty());

    v.setSounds(false);
    ASSERT_TRUE(platform::Storage::exists(savePath()));
    const auto text = platform::Storage::readFile(savePath()).value();
    for (unsigned char c : text) ASSERT_LT(c, 128) << "ASCII only";
    EXPECT_NE(text.find("\n    \"coins\": 0,\n"), std::string::npos) << "indented, one key a line";

    const auto file = readSave();
    std::vector<std::string> keys;
    for (const auto& [key, _] : file.items()) keys.push_back(key);
    EXPECT_EQ(keys, kKeys);
    EXPECT_EQ(file["quelleDeco"], 2);
    // The country is the four-letter text "null", not a JSON null, which the loader would reject
    // as damage in other fields.
    EXPECT_EQ(file["country"], "null");
    EXPECT_EQ(file["sounds"], false);
    EXPECT_EQ(file["combienPartie"], 1);
    // A whole-valued float still has to be written with its decimal part, so the default of 120
    // stays a float in the file, while coins stay an integer.
    EXPECT_TRUE(file["tempsAttentePolaRestartFirebase"].is_number_float());
    EXPECT_TRUE(file["coins"].is_number_integer());
    // These lengths set the valid ranges used further down: 59 characters means indexes 0 to 58,
    // and 61 weapons means 0 to 60.
    const std::pair<const char*, std::size_t> lengths[] = {
        {"characterPrices", 59}, {"videoStartedAvatar", 59}, {"weaponPrices", 61}, {"videoStartedWeapon", 61},
        {"decoPrices", 7}, {"videoStartedStage", 7}, {"achievements", 9}, {"dodgeThisPrices", 6},
        {"videoStartedDodgeThis", 6}, {"saviorPrices", 6}, {"videoStartedSavior", 6}, {"partyBeastPrices", 6},
        {"videoStartedPartyBeast", 6}, {"palierStage", 7}};
    for (const auto& [key, n] : lengths) EXPECT_EQ(file[key].size(), n) << key;
    EXPECT_EQ(file["palierStage"], json({220, 320, 50, 120, 160, 280, 0}));
    const auto events = platform::Trace::recorded("save");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ok"], true);
}

TEST_F(SaveFileTest, EverySavedFieldComesBack) {
    {
        // The block ends the life of this reference before relaunch() replaces the object it
        // refers to.
        Variables& v = boot();
        v.GDPRconsent = true;
        v.giftTime = 1234567;
        v.coins = 321;
        v.bestScore = 456;
        v.quellePage = 7;
        v.quelCharacter = 12;
        v.quelleWeapon = 40;
        // The started flag is set with each changed price because loading puts a locked price
        // without its flag back to the catalogue's. Index 9, for example, gets 9 % 7 = 2 and is
        // kept thanks to the flag.
        for (std::size_t i = 0; i < v.characterPrices.size(); i += 3) {
            v.characterPrices[i] = static_cast<int>(i % 7);  // mid-way through videos: kept as saved
            v.videoStartedAvatar[i] = true;
        }
        for (std::size_t i = 1; i < v.weaponPrices.size(); i += 4) {
            v.weaponPrices[i] = static_cast<int>(i % 5);
            v.videoStartedWeapon[i] = true;
        }
        v.videoStartedStage[5] = true;
        v.music = false;
        v.sounds = false;
        v.connectGC = false;
        v.achievements[3] = v.achievements[8] = true;
        v.totalShoots = 88;
        v.totalZombiesKilled = 999;
        v.totalUnlocked = 5;
        v.combienFleche = 2;
        v.combienPartie = 6;
        v.jeuNote = true;
        v.dodgeThisPrices = {0, 0, 0, 100, 150, 200};
        // Non-zero entries without a flag must equal the catalogue's price to come back unchanged:
        // entry 3 is 2, the price that PriceMerge expects for it as well.
        v.saviorPrices = {0, 0, 1, 2, 3, 3};
        v.videoStartedSavior = {false, true, true, false, false, false};
        v.partyBeastPrices = {0, 0, 0, 0, 2, 200};
        v.videoStartedPartyBeast = {false, false, true, false, true, false};
        v.videoStartedDodgeThis[4] = true;
        v.quandPolaHome = 4;
        v.tempsAttentePolaRestartFirebase = 45.5f;
        v.palierDepart = {40, 300, 60, 100, 150, 250, 0};
        v.tempsEntreInterFirebase = 12.25f;
        v.saveGame();
    }
    const auto before = Variables::instance->dumpState();
    Variables& v = relaunch();
    const auto after = v.dumpState();
    // The stage selection and the country are left out because loading ignores their saved values.
    // combienPartie is checked apart, since the relaunch itself raises it from 6 to 7.
    for (const char* field :
         {"GDPRconsent", "giftTime", "coins", "bestScore", "quellePage", "quelCharacter", "characterPrices",
          "videoStartedAvatar", "quelleWeapon", "weaponPrices", "videoStartedWeapon", "decoPrices",
          "videoStartedStage", "music", "sounds", "connectGC", "achievements", "totalShoots", "totalZombiesKilled",
          "totalUnlocked", "combienFleche", "jeuNote", "dodgeThisPrices", "videoStartedDodgeThis", "saviorPrices",
          "videoStartedSavior", "partyBeastPrices", "videoStartedPartyBeast", "quandPolaHome",
          "tempsAttentePolaRestartFirebase", "palierDepart", "tempsEntreInterFirebase"})
        EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(after["combienPartie"], before["combienPartie"].get<int>() + 1) << "this launch counts";
    EXPECT_TRUE(warnings().empty());
}

// A full save from this build, to be edited into what an older build or a damaged disk left.
class SavedFileTest : public StateFixture {
protected:
    // Gives a complete, valid file to edit, then tears the game down so that the caller can boot
    // again. The file itself stays on disk until launchWith overwrites it.
    json fullSave() {
        boot().saveGame();
        json file = readSave();
        engine.destroyAll();
        step();
        return file;
    }
    // The trace is cleared just before booting, so warnings() afterwards covers this load alone.
    // The reference is good until the caller destroys the game.
    Variables& launchWith(const json& file) {
        writeSave(file);
        platform::Trace::clearRecorded();
        return boot();
    }
};

TEST_F(SavedFileTest, OlderFileWithFiftyEightCharacters) {
    json file = fullSave();
    file["characterPrices"] = json::array();
    file["videoStartedAvatar"] = json::array();
    // The file holds entries 0 to 57, one fewer than the catalogue. Odd entries cost 2 videos with
    // the flag set, so the merge keeps them, and even ones are owned.
    for (int i = 0; i < 58; ++i) {
        file["characterPrices"].push_back(i == 58 - 1 ? 0 : (i % 2 ? 2 : 0));
        file["videoStartedAvatar"].push_back(i % 2 == 1);
    }
    Variables& v = launchWith(file);
    for (int i = 0; i < 57; ++i) EXPECT_EQ(v.getCharacterPrice(i), i % 2 ? 2 : 0) << i;
    // Entry 58 is missing from the file, so it takes the catalogue's price and an unset flag,
    // without a warning.
    EXPECT_EQ(v.getCharacterPrice(58), 500);
    EXPECT_FALSE(v.videoStartedAvatar[58]);
    EXPECT_TRUE(warnings().empty());
}

// One saved price and its flag, placed at the same index in two parallel lists, with the price
// expected after loading.
struct MergeCase {
    const char* what;
    const char* pricesKey;
    const char* flagsKey;
    int index;
    int saved;
    bool started;
    int expected;
};

// A saved 0 means owned and stays 0 with or without the flag. Any other saved price is kept only
// if its flag is set: 2 videos left with the flag stay 2, but 3 without it become the catalogue's
// 150, and an outdated 99 becomes 25.
TEST_F(SavedFileTest, PriceMerge) {
    const MergeCase cases[] = {
        {"owned weapon the catalogue now prices 300", "weaponPrices", "videoStartedWeapon", 18, 0, false, 0},
        {"owned character, video flag set", "characterPrices", "videoStartedAvatar", 30, 0, true, 0},
        {"3 videos but none started: catalogue price", "characterPrices", "videoStartedAvatar", 12, 3, false, 150},
        {"2 videos left, started: kept", "characterPrices", "videoStartedAvatar", 40, 2, true, 2},
        {"coins price changed, locked: catalogue price", "weaponPrices", "videoStartedWeapon", 1, 99, false, 25},
        {"upgrade level owned", "dodgeThisPrices", "videoStartedDodgeThis", 1, 0, false, 0},
        {"upgrade videos under way", "partyBeastPrices", "videoStartedPartyBeast", 2, 1, true, 1},
        {"upgrade price from an older table", "saviorPrices", "videoStartedSavior", 3, 9, false, 2},
    };
    const json base = fullSave();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from a copy of the full save keeps one case's edits out of the next.
        json file = base;
        file[c.pricesKey][c.index] = c.saved;
        file[c.flagsKey][c.index] = c.started;
        Variables& v = launchWith(file);
        const json prices = v.dumpState()[c.pricesKey];
        EXPECT_EQ(prices[c.index], c.expected);
        engine.destroyAll();
        step();
    }
}

TEST_F(SavedFileTest, StagePricesOnlyEverUnlock) {
    Variables* v = nullptr;
    {
        json file = fullSave();
        // Stages do not follow the price merge above: a saved 5 does not lock a stage that the
        // catalogue gives away, so entry 4 loads as 0.
        file["decoPrices"][4] = 5;
        v = &launchWith(file);
        EXPECT_EQ(v->getDecoPrice(4), 0);
        v->setDecoPrice(4, 3);  // a stage locked in this build...
        engine.destroyAll();
        step();
    }
    // The file is read after the first game is gone and edited for a second launch. `v` is a
    // pointer so that it can be moved to the new object.
    json file = readSave();
    file["decoPrices"][4] = 0;  // ...that an older file has owned
    file["decoPrices"][5] = 7;
    v = &launchWith(file);
    EXPECT_EQ(v->getDecoPrice(4), 0);
    EXPECT_EQ(v->getDecoPrice(5), 0);
}

// `key` is the name in the file and `field` the name in dumpState(). They differ for the stage
// thresholds, and the country case looks at the coins because the saved country has no effect to
// look at.
struct ScalarCase {
    const char* what;
    const char* key;
    json saved;
    const char* field;
    json expected;
};

TEST_F(SavedFileTest, ValuesReadBackWithTheirRules) {
    // Pages run from 0 to 11, and anything outside opens page 0 silently, unlike a bad character
    // or weapon, which gives a warning. Lists are copied entry by entry up to the shorter length:
    // {10, 20} replaces the first two thresholds and leaves 50, 120 and the rest, while 11 saved
    // achievements are cut to 9.
    const ScalarCase cases[] = {
        {"last carousel page", "quellePage", 11, "quellePage", 11},
        {"page 12 opens page 0", "quellePage", 12, "quellePage", 0},
        {"negative page opens page 0", "quellePage", -1, "quellePage", 0},
        {"saved stage 6 is ignored", "quelleDeco", 6, "quelleDeco", 3},
        {"saved thresholds replace the defaults", "palierStage", json({40, 300, 60, 100, 150, 250, 0}), "palierDepart",
         json({40, 300, 60, 100, 150, 250, 0})},
        {"a shorter threshold list keeps the rest", "palierStage", json({10, 20}), "palierDepart",
         json({10, 20, 50, 120, 160, 280, 0})},
        {"a longer list than the catalogue stops at its end", "achievements", json::array({true, true, true, true, true,
                                                                                           true, true, true, true, true,
                                                                                           true}),
         "achievements", json::array({true, true, true, true, true, true, true, true, true})},
        {"last character", "quelCharacter", 58, "quelCharacter", 58},
        {"last weapon", "quelleWeapon", 60, "quelleWeapon", 60},
        {"country is ignored", "country", "FR", "coins", 0},
    };
    const json base = fullSave();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json file = base;
        file[c.key] = c.saved;
        Variables& v = launchWith(file);
        EXPECT_EQ(v.dumpState()[c.field], c.expected);
        EXPECT_TRUE(warnings().empty());
        engine.destroyAll();
        step();
    }
}

TEST_F(SavedFileTest, StageThresholdsReachTheStageSequence) {
    json file = fullSave();
    file["palierStage"] = {40, 300, 60, 100, 150, 250, 0};
    Variables& v = launchWith(file);
    // Entries 2 and 1 are read through the getter, to show that the loaded list and not the
    // default one (50 and 320) is in use.
    EXPECT_EQ(v.getPalierDepart(2), 60);
    EXPECT_EQ(v.getPalierDepart(1), 300);
}

TEST_F(SavedFileTest, SelectionOutsideTheCatalogueFallsBackToTheFirstWithAWarning) {
    // 59 and 61 are the first indexes past the end of their lists. A bad selection costs just that
    // selection: it becomes 0, one warning quotes the saved number, and the coins still load.
    const std::pair<const char*, int> cases[] = {
        {"quelCharacter", 59}, {"quelCharacter", -1}, {"quelCharacter", 100000}, {"quelleWeapon", 61},
        {"quelleWeapon", -5}};
    const json base = fullSave();
    for (const auto& [key, saved] : cases) {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(saved));
        json file = base;
        file[key] = saved;
        file["coins"] = 70;
        Variables& v = launchWith(file);
        EXPECT_EQ(v.dumpState()[key], 0);
        EXPECT_EQ(v.getCoins(), 70) << "the rest of the file still loads";
        const auto w = warnings();
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(std::to_string(saved)), std::string::npos) << w[0];
        engine.destroyAll();
        step();
    }
}

TEST_F(SaveFileTest, MissingKeysFromAnOlderBuildLoad) {
    // The lists are cut short as well as the keys: three character prices are saved, so entry 2
    // comes from the file and entry 3 from the catalogue, at 50.
    writeSave({{"coins", 42}, {"bestScore", 17}, {"characterPrices", {0, 0, 0}}, {"videoStartedAvatar", {false}}});
    Variables& v = boot();
    EXPECT_EQ(v.getCoins(), 42);
    EXPECT_EQ(v.getBestScore(), 17);
    EXPECT_EQ(v.getCharacterPrice(2), 0);
    EXPECT_EQ(v.getCharacterPrice(3), 50);
    EXPECT_TRUE(v.getMusic());
    EXPECT_TRUE(v.isConnectGC());
    EXPECT_FLOAT_EQ(v.GetTempsAttentePolaRestartFirebase(), 120) << "a missing value keeps its default";
    EXPECT_FLOAT_EQ(v.GetTempsEntreInterFirebase(), 90);
    EXPECT_EQ(v.palierDepart[2], 50);
    // With no saved count the launches start from 0, and this one makes it 1.
    EXPECT_EQ(v.getCombienPartie(), 1);
    EXPECT_TRUE(warnings().empty());
    // Missing keys are not damage, so the file must not have been set aside.
    EXPECT_FALSE(platform::Storage::exists(corruptPath()));
}

TEST_F(SaveFileTest, EffaceMemoireDeletesTheFileBeforeLoading) {
    writeSave({{"coins", 42}});
    // The setting has to be in place before boot(), which acts on it. Finding 0 coins instead of
    // 42 shows that the file went before it could be loaded.
    platform::Settings::set("effaceMemoire", "true");
    Variables& v = boot();
    EXPECT_TRUE(v.effaceMemoire);
    EXPECT_EQ(v.getCoins(), 0);
    EXPECT_FALSE(platform::Storage::exists(savePath()));
}

TEST_F(SaveFileTest, DeleteData) {
    // deleteData returns true only if it removed a file. A missing folder or a missing file gives
    // false and no warning.
    EXPECT_FALSE(DataSaver::deleteData("Quillmoorsave")) << "no folder";
    ASSERT_TRUE(platform::Storage::createFolder(dataFolder()));
    EXPECT_FALSE(DataSaver::deleteData("Quillmoorsave")) << "no file";
    writeSave({{"coins", 1}});
    EXPECT_TRUE(DataSaver::deleteData("Quillmoorsave"));
    EXPECT_FALSE(platform::Storage::exists(savePath()));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SaveFileTest, FailedSaveLogsTheBackslashedPathAndKeepsTheState) {
    Variables& v = boot();
    // An ordinary file now sits where the data folder belongs, so the folder cannot be made and
    // the save must fail.
    ASSERT_TRUE(platform::Storage::writeFileAtomic(dataFolder(), "a file where the folder should be").ok);
    v.buttonCoins();
    EXPECT_EQ(v.getCoins(), 100);
    const auto w = warnings();
    // A failed save logs two warnings, first the path with its slashes turned into backslashes,
    // then the reason. "Error: " is 7 characters long, so a size above 7 means that a reason
    // follows.
    ASSERT_EQ(w.size(), 2u);
    std::string backslashed = savePath();
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_EQ(w[0], "Failed To PlayerInfo Data to: " + backslashed);
    EXPECT_EQ(w[1].rfind("Error: ", 0), 0u) << w[1];
    EXPECT_GT(w[1].size(), 7u);
    const auto events = platform::Trace::recorded("save");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ok"], false);

    // Once the folder can be made again, the next save writes everything.
    ASSERT_TRUE(platform::Storage::removeFile(dataFolder()));
    // The 100 coins were still in memory, so a save set off by an unrelated setter writes them
    // too.
    v.setMusic(false);
    EXPECT_EQ(readSave()["coins"], 100);
}

TEST_F(SaveFileTest, SaveCutOffBeforeTheRenameLeavesTheOldSave) {
    Variables& v = boot();
    v.setDoubleCoins(250);
    // A hook that returns false stops the save after the new file is written and before it takes
    // the old one's place.
    platform::Storage::setBeforeRenameHook([](const std::string&) { return false; });
    v.retireCoins(200);
    // The hook is static, so it has to be cleared before the relaunch or it would stop later saves
    // as well.
    platform::Storage::setBeforeRenameHook({});
    EXPECT_EQ(warnings().size(), 2u);
    // Memory and disk part here: 250 - 200 = 50 in the running game, while the file still says
    // 250, which is what the relaunch loads.
    EXPECT_EQ(Variables::instance->dumpState()["coins"], 50);
    EXPECT_EQ(relaunch().getCoins(), 250);
}

TEST_F(SaveFileTest, ProcessKilledBeforeTheRenameLeavesTheOldSave) {
    Variables& v = boot();
    v.setDoubleCoins(250);
    v.setCharacter(47);
    // The save runs in a child process so that it can die half-way while the test lives on to look
    // at the disk.
    const pid_t child = fork();
    if (child == 0) {
        // The power goes after the new file is on disk and before it replaces the old one.
        platform::Storage::setBeforeRenameHook([](const std::string&) -> bool { _exit(0); });
        v.retireCoins(200);
        v.setCharacter(49);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped inside the save";

    Variables& again = relaunch();
    EXPECT_EQ(again.getCoins(), 250);
    // The child died in its first save, so the change to character 49 never happened, and both
    // saved values are the parent's.
    EXPECT_EQ(again.getCharacter(), 47);
    EXPECT_TRUE(warnings().empty());
}

struct DamagedCase {
    const char* what;
    std::string text;
};

TEST_F(SaveFileTest, DamagedFileIsSetAsideAndTheGameStartsFromTheDefaults) {
    // One bad value rejects the whole file, even when the rest can be read: several cases hold 5
    // coins next to the fault and must still load 0. The noise is given with its length, 5,
    // because it is bytes and not text. The nested case makes sure that deep input is refused
    // without exhausting the stack.
    const DamagedCase cases[] = {
        {"cut off mid-way", R"({"GDPRconsent": true, "coins": 5)"},
        {"empty", ""},
        {"binary noise", std::string("\x01\xff\xfe{\x80", 5)},
        {"not an object", "[1, 2, 3]"},
        {"coins as text", R"({"coins": "lots"})"},
        {"a price that is not a number", R"({"coins": 5, "characterPrices": [0, "x"]})"},
        {"music as a number", R"({"music": 1})"},
        {"a list that is not a list", R"({"achievements": true})"},
        {"a whole number too big", R"({"bestScore": 99999999999})"},
        {"a fraction where a whole number goes", R"({"coins": 2.5})"},
        {"null for a value", R"({"giftTime": null})"},
        {"nested 10,000 levels deep", R"({"coins": 5, "achievements": )" + std::string(10000, '[') + std::string(10000, ']') + "}"},
        {"a number beyond 64 bits", R"({"coins": 123456789012345678901234567890})"},
        {"a number beyond any float", R"({"coins": 5, "tempsEntreInterFirebase": 1e400})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaveText(c.text);
        platform::Trace::clearRecorded();
        Variables& v = boot();
        EXPECT_EQ(v.getCoins(), 0);
        EXPECT_FALSE(v.getGDPRconsent());
        EXPECT_EQ(v.getCharacterPrice(1), 0);
        const auto w = warnings();
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(savePath()), std::string::npos) << w[0];
        EXPECT_FALSE(platform::Storage::exists(savePath()));
        // The set-aside copy from the previous case is still there, so from the second case on
        // this also shows that a newer damaged file replaces it.
        EXPECT_EQ(platform::Storage::readFile(corruptPath()).value_or("<none>"), c.text)
            << "kept whole, replacing an older one";

        v.setMusic(false);  // the next save writes a fresh file and leaves the damaged one be
        EXPECT_EQ(readSave()["music"], false);
        EXPECT_EQ(platform::Storage::readFile(corruptPath()).value_or("<none>"), c.text);
        engine.destroyAll();
        step();
        // The fresh save is removed but the damaged copy is left, ready to be replaced by the next
        // case.
        ASSERT_TRUE(platform::Storage::removeFile(savePath()));
    }
}

TEST_F(SaveFileTest, HundredMegabyteFileIsSetAsideUnread) {
    writeSaveText(R"({"coins": 5, "country": ")");
    // 100 shifted left by 20 bits is 104857600, the number of bytes that the warning has to name.
    constexpr std::uintmax_t kSize = 100u << 20;
    std::filesystem::resize_file(savePath(), kSize);  // sparse: no 100 MB written to the test disk
    platform::Trace::clearRecorded();

    Variables& v = boot();
    EXPECT_EQ(v.getCoins(), 0);
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("104857600 bytes"), std::string::npos) << w[0];
    EXPECT_FALSE(platform::Storage::exists(savePath()));
    // The full size under the new name shows that the file was moved whole and not cut down.
    EXPECT_EQ(platform::Storage::fileSize(corruptPath()).value_or(0), kSize);
}

TEST_F(SaveFileTest, TextThatIsNotUtf8LoadsTheRest) {
    // The invalid bytes sit in a value and in an unknown key. Neither is needed, so the load goes
    // on and also finds bestScore, which comes after them.
    writeSaveText("{\"coins\": 7, \"country\": \"\xff\xfe\xc3(\", \"caf\xe9\": 1, \"bestScore\": 40}");
    platform::Trace::clearRecorded();
    Variables& v = boot();
    EXPECT_EQ(v.getCoins(), 7);
    EXPECT_EQ(v.getBestScore(), 40);
    EXPECT_TRUE(warnings().empty());

    v.setMusic(false);
    const std::string text = platform::Storage::readFile(savePath()).value_or("");
    // The cast matters because char may be signed: a byte of 0xff would then be -1 and pass the
    // test for being below 128.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    // The saved country is not carried over, so the invalid bytes are gone after the next save.
    EXPECT_EQ(readSave()["country"], "null");
}

TEST(GameInfosTest, WholeNumbersMayBeWrittenAsDecimals) {
    std::string error;
    // 12.0 has no fraction and is accepted for a whole number, while the 2.5 in the damaged cases
    // is not. In the other direction, an integer 3 is fine for a float field.
    const auto r = GameInfos::fromJson(json::parse(R"({"coins": 12.0, "tempsEntreInterFirebase": 3})"), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->coins, 12);
    EXPECT_FLOAT_EQ(r->tempsEntreInterFirebase, 3);
    // has() tells a key that was in the file from one left at its default, which a value alone
    // could not show.
    EXPECT_TRUE(r->has("coins"));
    EXPECT_FALSE(r->has("bestScore"));
}

}  // namespace
}  // namespace state_tests
