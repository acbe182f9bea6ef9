// The upgrades screen: card texts, buying levels with coins and videos, the feedback when coins
// are short, the button strip and banner, one purchase per tap, repaired saved levels.
#include "menu/stats_script.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu/selected_stat_script.h"
#include "menu/stats_fixture.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "state/data_saver.h"

namespace {

using testing_support::StatsFixture;

// Drives the upgrades screen through the fixture: a test sets coins or price tables in the
// variables, calls reopen() when a table was changed, presses buttons by name and reads back
// levels, prices, card texts, the button strip and the banner. In a price table a 0 is an owned
// level, so in a sound table the level is the number of zeros and the next price is the first
// other entry. A purchase starts the white flash, and no second one goes through until it has
// faded, which is why tests step about 30 frames between two purchases.
class StatsScriptTest : public StatsFixture {
protected:
    // Reads the file on disk and not the variables, so a check on it proves that the purchase was
    // written. Parsing throws nothing: broken text gives a discarded value and an unreadable file
    // gives a null one.
    nlohmann::json savedFile() {
        const auto text = platform::Storage::readFile(data.path() + "/data/Quillmoorsave.txt");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
};

// A card announces the level on sale, not the one owned: savior shows 1 coin here although level 1
// pays nothing.
TEST_F(StatsScriptTest, AFreshSaveShowsOneOnEveryCardInTheSingularWithNothingSelected) {
    EXPECT_EQ(cardText("dodgeThis"), "\n1% chance to dodge\na zombie");
    EXPECT_EQ(cardText("savior"), "\nSave an innocent\ngives 1 coin");
    EXPECT_EQ(cardText("partyBeast"), "\n1 more zombie in\ndisco mode");
    EXPECT_EQ(stats().getQuelleStat(), "");
    EXPECT_FALSE(shown(strip().buttonCoins));
    EXPECT_FALSE(shown(strip().buttonVideos));
    EXPECT_TRUE(strip().buttonPlayIsActive()) << "the play button keeps the scene's state";
    EXPECT_EQ(banner(), "UPGRADES");
}

TEST_F(StatsScriptTest, PartyBeastAlternatesCoinsAndVideosLevelByLevel) {
    // The table starts as 0, 20, 2, 100, 3, 200, where 20, 100 and 200 are coins and 2 and 3 are
    // videos. With 150 coins the two coin levels leave 130 and then 30.
    vars().coins = 150;
    press("ButtonPartyBeast");
    ASSERT_TRUE(shown(strip().buttonCoins));
    EXPECT_EQ(number(strip().buttonCoins), "20");

    press("ButtonBuyCoins");
    EXPECT_EQ(level("partyBeast"), 2);
    EXPECT_EQ(vars().coins, 130);
    EXPECT_EQ(cardText("partyBeast"), "\n2 more zombies in\ndisco mode");
    ASSERT_TRUE(shown(strip().buttonVideos));
    EXPECT_FALSE(shown(strip().buttonCoins));
    EXPECT_EQ(number(strip().buttonVideos), "2");
    EXPECT_EQ(stats().validationScript->state, ValidationScript::kFading);
    // The flash lasts 29 frames, so after 30 it is over. The state of 0 checked after the next
    // video then shows that a video which does not complete the level starts no new flash.
    step(30);

    // The rewarded-video controller pays each watched video.
    stats().validationVideoStat();
    step();
    EXPECT_EQ(level("partyBeast"), 2);
    EXPECT_EQ(number(strip().buttonVideos), "1");
    EXPECT_EQ(stats().videoMoinsScript->animator->currentState(), "VideoMoinsUp") << "one video less";
    EXPECT_EQ(stats().validationScript->state, 0);
    // The second video takes the entry from 1 to 0, and that makes the level owned.
    stats().validationVideoStat();
    EXPECT_EQ(level("partyBeast"), 3);
    EXPECT_EQ(stats().validationScript->state, ValidationScript::kFading) << "the level is reached";
    ASSERT_TRUE(shown(strip().buttonCoins));
    EXPECT_EQ(number(strip().buttonCoins), "100");
    step(30);

    press("ButtonBuyCoins");
    EXPECT_EQ(level("partyBeast"), 4);
    EXPECT_EQ(vars().coins, 30);
    // Four zeros are level 4. The videos watched were counted down in the table itself, and the 3
    // still there is the number of videos for level 5.
    EXPECT_EQ(savedFile()["partyBeastPrices"], nlohmann::json::parse("[0, 0, 0, 0, 3, 200]"));
    EXPECT_EQ(savedFile()["coins"], 30);
}

TEST_F(StatsScriptTest, TheLastDodgeLevelShowsItsOwnTextThePlayButtonAndFull) {
    // Five zeros are level 5, so a single level is left to buy, and 250 coins leave 50 after its
    // price of 200.
    vars().dodgeThisPrices = {0, 0, 0, 0, 0, 200};
    vars().coins = 250;
    reopen();
    EXPECT_EQ(cardText("dodgeThis"), "\n12% chance to dodge\na zombie") << "what level 6 gives";
    press("ButtonDodgeThis");
    EXPECT_EQ(number(strip().buttonCoins), "200");
    step(6);

    press("ButtonBuyCoins");
    EXPECT_EQ(level("dodgeThis"), 6);
    // The percentage is the same as before the purchase, since the card already announced level 6.
    // Only the place of the line break tells the text of the full level from the earlier one.
    EXPECT_EQ(cardText("dodgeThis"), "\n12% chance\nto dodge a zombie");
    EXPECT_FALSE(shown(strip().buttonCoins));
    EXPECT_TRUE(strip().buttonPlayIsActive());
    EXPECT_EQ(banner(), "FULL");
    EXPECT_EQ(stats().bandeauInfosStatsScript->image->color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(vars().coins, 50);
    // The event carries the level reached and the coins left after paying, not the values before
    // the purchase.
    const auto upgrades = platform::Trace::recorded("upgrade");
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]["stat"], "dodgeThis");
    EXPECT_EQ(upgrades[0]["level"], 6);
    EXPECT_EQ(upgrades[0]["price"], 200);
    EXPECT_EQ(upgrades[0]["coins"], 50);
}

TEST_F(StatsScriptTest, AnAbilityWithALevelToBuyAfterAFullOneGivesTheBannerItsTitleBack) {
    vars().saviorPrices = {0, 0, 0, 0, 0, 0};
    reopen();
    // Both colours are taken before a full ability is selected. Taken later, the image colour
    // would be the red of the FULL banner and the test would compare it with itself.
    const platform::Color titleBanner = stats().bandeauInfosStatsScript->image->color();
    const platform::Color titleColour = stats().bandeauInfosStatsScript->text->color();
    press("ButtonSavior");
    ASSERT_EQ(banner(), "FULL");
    step(6);
    press("ButtonDodgeThis");
    EXPECT_TRUE(shown(strip().buttonCoins));
    EXPECT_EQ(banner(), "UPGRADES");
    EXPECT_EQ(stats().bandeauInfosStatsScript->image->color(), titleBanner);
    EXPECT_EQ(stats().bandeauInfosStatsScript->text->color(), titleColour);
    step(6);
    press("ButtonSavior");
    EXPECT_EQ(banner(), "FULL") << "and the full one turns it red again";
    EXPECT_EQ(stats().bandeauInfosStatsScript->image->color(), (platform::Color{1, 0, 0, 1}));
}

TEST_F(StatsScriptTest, AFullAbilityClickedTwiceDoesNotUnrollThePlayButtonAgain) {
    vars().saviorPrices = {0, 0, 0, 0, 0, 0};
    reopen();
    EXPECT_EQ(cardText("savior"), "\nSaving innocent\ngives 5 coins");
    press("ButtonSavior");
    // The button unrolls by growing its y scale, which is below 1 right after the press and
    // reaches 1 within six frames. A second unrolling would drop it again at once, so the check
    // after the second press needs no further steps.
    EXPECT_LT(strip().imageButtonPlay->transform().localScale().y, 1) << "shown again: it unrolls";
    step(6);
    EXPECT_EQ(strip().imageButtonPlay->transform().localScale().y, 1);
    press("ButtonSavior");
    EXPECT_EQ(strip().imageButtonPlay->transform().localScale().y, 1);
    EXPECT_EQ(stats().bandeauInfosStatsScript->ancienneAction, BandeauInfosStatsScript::kPlayShown);
}

TEST_F(StatsScriptTest, ShortOfCoinsTheCameraJoltsAndTheCounterBlinksAndNothingIsSaved) {
    // One coin less than the first dodge price of 20.
    vars().coins = 19;
    press("ButtonDodgeThis");
    // Counted after the card is selected, so that only a save made by the refused purchase could
    // change the number.
    const int saves = count("save");
    press("ButtonBuyCoins");
    EXPECT_EQ(level("dodgeThis"), 1);
    EXPECT_EQ(vars().coins, 19);
    EXPECT_EQ(count("save"), saves);
    EXPECT_EQ(sounds("wrong"), 1);
    EXPECT_TRUE(stats().needCoinsScript->isRed());
    auto& camera = stats().cam->transform();
    // The camera drops by 0.02 and climbs 0.002 a frame. The press already ran one frame, leaving
    // -0.018, and the nine frames below bring it back to 0.
    EXPECT_NEAR(camera.position().y, -0.02f + 0.002f, 1e-6f) << "dropped, then one frame of climbing";
    step(9);
    EXPECT_FLOAT_EQ(camera.position().y, 0);
    EXPECT_EQ(count("upgrade"), 0);
}

TEST_F(StatsScriptTest, ADoubleTapOrATapDuringTheFlashBuysOneLevel) {
    vars().coins = 1000;
    press("ButtonDodgeThis");
    press("ButtonBuyCoins");
    press("ButtonBuyCoins");
    EXPECT_EQ(level("dodgeThis"), 2);
    // Ten frames are well inside the 29 of the flash, so this tap is refused too. Three taps cost
    // 20 coins once: 1000 becomes 980, and the later purchase at 50 leaves 930.
    step(10);
    press("ButtonBuyCoins");
    EXPECT_EQ(level("dodgeThis"), 2) << "the flash still fades";
    EXPECT_EQ(vars().coins, 980);
    step(30);
    press("ButtonBuyCoins");
    EXPECT_EQ(level("dodgeThis"), 3);
    EXPECT_EQ(vars().coins, 930);
}

TEST_F(StatsScriptTest, NoVideoReadyOpensNothingAndChangesNothing) {
    press("ButtonSavior");
    ASSERT_TRUE(shown(strip().buttonVideos));
    EXPECT_EQ(number(strip().buttonVideos), "1");
    // Pressing the button pays nothing by itself. The count goes down through
    // validationVideoStat(), so with no video shown both the level and the remaining count stay at
    // 1.
    press("ButtonBuyVideos");
    EXPECT_EQ(level("savior"), 1);
    EXPECT_EQ(vars().getStatPrice("savior"), 1);
}

TEST_F(StatsScriptTest, TheCoinCounterGivesCoinsOnlyInDevelopmentBuilds) {
    stats().clickCoins();
    EXPECT_EQ(vars().coins, 0);
    // The flag alone decides whether the tap counts. Once it is set, a tap adds 100 coins and
    // saves them at once.
    vars().metButtonFreeCoins = true;
    stats().clickCoins();
    EXPECT_EQ(vars().coins, 100);
    EXPECT_EQ(savedFile()["coins"], 100);
}

TEST_F(StatsScriptTest, TheBackKeyLeavesForTheGameScene) {
    platform::InputState::keyDown(platform::Key::Escape);
    bool loaded = false;
    // Stops as soon as the scene is loaded and gives up after 240 frames, so a scene that never
    // loads fails the test instead of hanging it.
    for (int i = 0; i < 240 && !loaded; ++i) {
        step();
        for (const auto& e : platform::Trace::recorded("scene")) loaded = loaded || e.value("name", "") == "GameScene";
    }
    EXPECT_TRUE(loaded);
    EXPECT_EQ(sounds("click"), 1);
}

TEST_F(StatsScriptTest, DumpStateHasTheSelectionLevelsPricesAndTexts) {
    press("ButtonPartyBeast");
    auto& sections = platform::driverHooks().dumpState;
    // Checked before indexing, because operator[] on an absent name would add an empty entry and
    // the call on it would fail.
    ASSERT_TRUE(sections.count("StatsScript"));
    const auto j = sections["StatsScript"]();
    EXPECT_EQ(j["quelleStat"], "partyBeast");
    EXPECT_EQ(j["partyBeast"]["level"], 1);
    EXPECT_EQ(j["partyBeast"]["price"], 20);
    EXPECT_EQ(j["savior"]["text"], "\nSave an innocent\ngives 1 coin");
}

// Saved tables out of shape: a level 0 (the first entry not owned), a negative video count, an
// owned level after one still to buy, a coin price that is not the catalogue's.
TEST_F(StatsScriptTest, UnsoundSavedLevelsAreRepairedWithOneWarning) {
    vars().dodgeThisPrices = {7, 20, 50, 100, 150, 200};
    vars().saviorPrices = {0, -3, 2, 2, 3, 3};
    vars().videoStartedSavior[1] = true;
    // Two zeros, wherever they stand, count as two owned levels, so the table becomes 0, 0, 2,
    // 100, 3, 200: the next price is 2 videos, and the 55 goes back to 100.
    vars().partyBeastPrices = {0, 20, 0, 55, 3, 200};
    // Compared with the count before reopening, since three unsound tables together must add one
    // warning and not three.
    const int warnings = count("warning");
    reopen();
    EXPECT_EQ(count("warning"), warnings + 1);
    EXPECT_EQ(level("dodgeThis"), 1);
    EXPECT_EQ(vars().getStatPrice("dodgeThis"), 20);
    EXPECT_EQ(level("savior"), 1);
    EXPECT_EQ(vars().getStatPrice("savior"), 1);
    // The mark of a started video goes together with the negative count it belonged to.
    EXPECT_FALSE(vars().videoStartedSavior[1]);
    EXPECT_EQ(level("partyBeast"), 2) << "two owned entries: level 2";
    EXPECT_EQ(vars().getStatPrice("partyBeast"), 2);
    EXPECT_EQ(vars().partyBeastPrices[3], 100);
    EXPECT_EQ(cardText("partyBeast"), "\n2 more zombies in\ndisco mode");
    reopen();
    EXPECT_EQ(count("warning"), warnings + 1) << "repaired and saved once";
}

TEST_F(StatsScriptTest, TheSelectedCardsHighlightBlinksAndTheOthersStayHidden) {
    auto highlight = [this](const char* card) {
        return engine.find(card)->findChild("Selected")->getComponent<SelectedStatScript>();
    };
    press("ButtonSavior");
    bool shownOnce = false, hiddenOnce = false;
    // At 60 frames a second a full blink takes 30 frames, so 40 frames show both the visible and
    // the hidden phase wherever the blink starts.
    for (int i = 0; i < 40; ++i) {
        step();
        const float s = highlight("ButtonSavior")->transform().localScale().x;
        shownOnce = shownOnce || s == 1;
        hiddenOnce = hiddenOnce || s == 0;
        EXPECT_EQ(highlight("ButtonDodgeThis")->transform().localScale().x, 0);
    }
    // Blinking changes the scale and selection enables the image, so the selected highlight stays
    // enabled even while its scale is 0.
    EXPECT_TRUE(highlight("ButtonSavior")->image->enabled());
    EXPECT_FALSE(highlight("ButtonDodgeThis")->image->enabled());
    EXPECT_TRUE(shownOnce && hiddenOnce) << "a quarter of a second on, a quarter off";
}

}  // namespace
