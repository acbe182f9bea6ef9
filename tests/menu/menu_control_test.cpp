// The shop's controller: selecting, buying with coins, unlocking with videos, the page titles,
// leaving, and saves that disagree with the catalogue.
#include "menu/menu_control.h"

#include <gtest/gtest.h>

#include "flow/canvas_transition_script.h"
#include "menu/bandeau_infos_script.h"
#include "menu/buttons_buy_script.h"
#include "menu/menu_fixture.h"
#include "menu/need_coins_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "platform/animation.h"
#include "platform/driver.h"
#include "play/camera_shake_screen_script.h"
#include "scenes/reward_objects.h"
#include "state/data_saver.h"
#include "state/game_infos.h"

namespace {

using testing_support::MenuFixture;

// Calls the menu's click handlers and looks for the outcome in three places: the live state in
// vars(), the saved record read back from storage, and the events kept by platform::Trace. A
// purchase test finds a locked item, sets coins or a price to a border value, opens the item's
// page, selects its card and then buys. That order matters, because buying acts on the selected
// card and is ignored on other pages. Card clicks are made without a touch, by setting the
// carousel's fields by hand.
class MenuControlTest : public MenuFixture {
protected:
    // One price field carries two currencies: 0 is owned, 1 to 19 is a number of videos still to
    // watch, and 20 or more is coins. With videos true a price of 2 matches and 100 does not; with
    // false it is the reverse. Gives -1 when nothing in the range fits.
    int firstLocked(bool weapon, int from, int to, bool videos) const {
        for (int i = from; i <= to; ++i) {
            const int p = weapon ? vars().getWeaponPrice(i) : vars().getCharacterPrice(i);
            if (p > 0 && (p < 20) == videos) return i;
        }
        return -1;
    }
    int savedCoins() { return savedRecord().coins; }
    GameInfos savedRecord() {
        // When no record can be loaded, a default one is returned, so a test compares plain values
        // and never dereferences an empty result.
        const auto r = DataSaver::loadData<GameInfos>(vars().savesName);
        return r ? *r : GameInfos{};
    }
    // The handler drops clicks that the carousel has not allowed or that began outside the centre
    // band. These two fields stand for a touch that passed both, in the middle of the screen, and
    // they are set again each time because a refused click clears the permission.
    void selectCharacter(int index) {
        menu().carouselScript->peutClickCarte = true;
        menu().carouselScript->clickX = 0;
        menu().buttonAvatarClicked(index);
    }
    void selectWeapon(int index) {
        menu().carouselScript->peutClickCarte = true;
        menu().carouselScript->clickX = 0;
        menu().buttonWeaponClicked(index);
    }
    // A missing button counts as not shown, so callers need no null check of their own.
    bool isShown(platform::GameObject* button) const { return button && button->activeInHierarchy(); }
    ButtonsBuyScript& buttons() const { return *menu().buttonsBuyScript; }
};

TEST_F(MenuControlTest, OpensWithTheItemsInUseSelectedAndThePageTitleUnrolled) {
    EXPECT_EQ(menu().characterClicked, vars().quelCharacter);
    EXPECT_EQ(menu().weapClicked, vars().quelleWeapon);
    EXPECT_EQ(menu().stageClicked, vars().quelleDecoOriginale);
    EXPECT_EQ(menu().textBandeau->text(), "GET FOR COINS");
    EXPECT_EQ(menu().bandeau->transform().localScale().y, 1);
    EXPECT_TRUE(buttons().buttonPlayIsActive());
}

TEST_F(MenuControlTest, ANewTitleUnrollsTheBannerInFiveFramesInThePagesColours) {
    menu().gestionElements(7);
    EXPECT_EQ(menu().textBandeau->text(), "WATCH VIDEOS");
    EXPECT_EQ(menu().textBandeau->color(), (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(menu().bandeau->color(), (platform::Color{175 / 255.0f, 0, 1, 1}));
    // The height falls to 0 in the same call that changes the title, before a frame has run.
    EXPECT_EQ(menu().bandeau->transform().localScale().y, 0);
    step(4);
    // Still short of full height after four frames and exactly 1 after the fifth, which pins the
    // length of the unroll from both sides.
    EXPECT_LT(menu().bandeau->transform().localScale().y, 1);
    step();
    EXPECT_EQ(menu().bandeau->transform().localScale().y, 1);
    menu().gestionElements(3);  // the same title on the characters' video page
    EXPECT_EQ(menu().bandeau->transform().localScale().y, 1) << "a title already shown stays put";
    EXPECT_EQ(menu().bandeau->color(), (platform::Color{175 / 255.0f, 0, 1, 1})) << "colours too";
    EXPECT_EQ(vars().quellePage, 3);
    EXPECT_EQ(savedRecord().quellePage, 3) << "the page is saved";
}

TEST_F(MenuControlTest, BuyingForExactlyTheCoinsHeldLeavesNoneAndPutsTheItemInUse) {
    const int c = firstLocked(false, 12, 23, false);
    ASSERT_GE(c, 0);
    // Kept in a local because the purchase sets the stored price to 0, and the buy event is
    // compared with the old price further down.
    const int price = vars().getCharacterPrice(c);
    vars().coins = price;
    menu().gestionElements(1);
    selectCharacter(c);
    ASSERT_TRUE(isShown(buttons().buttonCoins));
    menu().buttonBuyCoinsClicked();
    EXPECT_EQ(vars().coins, 0);
    EXPECT_EQ(vars().getCharacterPrice(c), 0);
    EXPECT_EQ(vars().quelCharacter, c);
    EXPECT_EQ(savedCoins(), 0);
    EXPECT_EQ(savedRecord().quelCharacter, c);
    EXPECT_EQ(menu().validationScript->state, ValidationScript::kFading);
    const auto buys = platform::Trace::recorded("buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]["kind"], "character");
    EXPECT_EQ(buys[0]["index"], c);
    EXPECT_EQ(buys[0]["price"], price);
    EXPECT_EQ(buys[0]["coins"], 0);
    // Buying puts the item in use, and that must be recorded once, not once for the click on the
    // locked card and again for the purchase.
    EXPECT_EQ(count("select", "kind", "character"), 1);
    // The purchase itself is checked without a frame in between; the button is checked after one.
    step();
    EXPECT_TRUE(buttons().buttonPlayIsActive()) << "owned now: the play button";
}

TEST_F(MenuControlTest, OneCoinShortChangesNothingAndShakesBlinksAndSoundsWrong) {
    const int w = firstLocked(true, 0, 11, false);
    ASSERT_GE(w, 0);
    const int price = vars().getWeaponPrice(w);
    vars().coins = price - 1;
    // Saved here so that the record already holds price - 1. The later check then shows that the
    // refused purchase left the save as it was.
    vars().saveGame();
    menu().gestionElements(4);
    selectWeapon(w);
    // Setting up has itself saved the game and recorded events. Clearing them makes the counts
    // below cover the refused purchase alone.
    platform::Trace::clearRecorded();
    menu().buttonBuyCoinsClicked();
    EXPECT_EQ(vars().coins, price - 1);
    EXPECT_EQ(vars().getWeaponPrice(w), price);
    EXPECT_NE(vars().quelleWeapon, w);
    EXPECT_EQ(savedCoins(), price - 1);
    EXPECT_EQ(count("save"), 0) << "nothing saved";
    EXPECT_EQ(count("buy"), 0);
    EXPECT_EQ(count("sound", "key", "wrong"), 1);
    EXPECT_EQ(count("sound", "key", "click"), 0);
    EXPECT_TRUE(menu().needCoinsScript->isRed());
    // The camera offset is already below 0 in the same call, so the shake is seen without running
    // a frame.
    EXPECT_LT(menu().cam->camY, 0);
}

TEST_F(MenuControlTest, BuyClicksWaitForTheStripToRestAndIgnoreOtherPages) {
    // Far more coins than needed, so a price that stays above 0 means the click was ignored and
    // not that money was short.
    vars().coins = 100000;
    const int c = firstLocked(false, 0, 11, false);
    selectCharacter(c);
    menu().carouselScript->recalEnCours = true;
    menu().buttonBuyCoinsClicked();
    EXPECT_GT(vars().getCharacterPrice(c), 0);
    menu().carouselScript->recalEnCours = false;
    // The strip is at rest again, so the page is now the one reason left to refuse: the selected
    // character does not belong to page 9.
    menu().gestionElements(9);
    menu().buttonBuyCoinsClicked();
    EXPECT_GT(vars().getCharacterPrice(c), 0);
    EXPECT_EQ(vars().coins, 100000);
}

TEST_F(MenuControlTest, EachVideoCountsOneOffAndTheLastFlashesAndPutsTheItemInUse) {
    const int c = firstLocked(false, 35, 46, true);
    ASSERT_GE(c, 0);
    // Two videos to go gives one of each case: the first leaves 1 and the item locked, the second
    // reaches 0 and unlocks it.
    vars().setCharacterPrice(c, 2);
    menu().gestionElements(3);
    selectCharacter(c);
    auto* animator = menu().videoMoinsScript->animator;
    menu().validationVideoCharacter(c);
    EXPECT_EQ(vars().getCharacterPrice(c), 1);
    // The trigger may still be waiting or may already have moved the animator into its state, and
    // either one shows that the badge was started.
    EXPECT_TRUE(animator->isTriggerSet("videoMoinsUp") || animator->currentState() == "VideoMoinsUp");
    EXPECT_EQ(menu().validationScript->state, 0);
    EXPECT_TRUE(isShown(buttons().buttonVideos));
    // About 1.3 seconds pass between the two videos, so the second is not counted on the same
    // frame as the first.
    step(80);

    menu().validationVideoCharacter(c);
    EXPECT_EQ(vars().getCharacterPrice(c), 0);
    EXPECT_EQ(menu().validationScript->state, ValidationScript::kFading);
    EXPECT_EQ(vars().quelCharacter, c);
    EXPECT_EQ(savedRecord().quelCharacter, c);
}

TEST_F(MenuControlTest, TheVideoButtonOpensTheInternetPopUpWhenNoVideoCanBeShown) {
    engine.buildDeferred([this] { scenes::addRewardObjects(engine); });
    // An unset hook cannot be called, so the test stops here if adding the reward objects did not
    // provide one.
    ASSERT_TRUE(platform::driverHooks().ads);
    platform::driverHooks().ads("nofill");
    step(5);
    const int w = firstLocked(true, 36, 47, true);
    ASSERT_GE(w, 0);
    menu().gestionElements(7);
    selectWeapon(w);
    ASSERT_TRUE(isShown(buttons().buttonVideos));
    menu().buttonBuyVideosClicked();
    EXPECT_EQ(count("popup", "type", "INTERNET"), 1);
    EXPECT_EQ(count("reward"), 0);
    EXPECT_GT(vars().getWeaponPrice(w), 0);
}

TEST_F(MenuControlTest, AnOwnedCardOnTheVideoPageAfterALockedOneShowsPlayAndIsPutInUse) {
    const int locked = firstLocked(false, 35, 46, true);
    ASSERT_GE(locked, 0);
    // Takes 35 unless that is the locked card, then 36, so the two cards always differ. Its price
    // is then set to 0, whatever it was before.
    const int owned = locked == 35 ? 36 : 35;
    vars().setCharacterPrice(owned, 0);
    menu().gestionElements(3);
    selectCharacter(locked);
    EXPECT_TRUE(isShown(buttons().buttonVideos));
    step(2);
    selectCharacter(owned);
    EXPECT_TRUE(buttons().buttonPlayIsActive());
    // For an owned card the click alone is enough to put it in use; nothing is bought here.
    EXPECT_EQ(vars().quelCharacter, owned);
}

TEST_F(MenuControlTest, ACardClickIsDroppedWhenTheTouchWasASwipe) {
    menu().carouselScript->peutClickCarte = false;
    menu().buttonAvatarClicked(1);
    EXPECT_EQ(menu().characterClicked, 0);
}

TEST_F(MenuControlTest, TheBackKeyLeavesLikeTheExitControl) {
    platform::InputState::keyDown(platform::Key::Escape);
    step();
    ASSERT_NE(CanvasTransitionScript::instance, nullptr);
    // Only the requested destination is checked; the test does not wait for the transition to
    // finish.
    EXPECT_EQ(CanvasTransitionScript::instance->ouVaNous, "quitMenu");
    EXPECT_EQ(count("sound", "key", "click"), 1);
}

TEST_F(MenuControlTest, TheCoinCounterGivesCoinsOnlyWithTheDevelopmentSwitch) {
    const int before = vars().coins;
    menu().clickCoins();
    EXPECT_EQ(vars().coins, before);
    vars().metButtonFreeCoins = true;
    menu().clickCoins();
    EXPECT_EQ(vars().coins, before + 100);
}

TEST_F(MenuControlTest, HighlightsUseTheCentreBandOfTheCarousel) {
    const float band = 0.3f * carousel().scale;
    // True means outside the band. The edge itself, 0.3 times the scale, still counts as inside,
    // and a thousandth more on either side is out.
    EXPECT_FALSE(menu().ouSelected(band));
    EXPECT_FALSE(menu().ouSelected(-band));
    EXPECT_TRUE(menu().ouSelected(band + 0.001f));
    EXPECT_TRUE(menu().ouSelected(-band - 0.001f));
}

TEST_F(MenuControlTest, TheDumpHasAMenuControlSectionWhileTheMenuLives) {
    // Taken by reference, so the last check sees the live table after the scene change and not an
    // old copy.
    auto& sections = platform::driverHooks().dumpState;
    ASSERT_TRUE(sections.count(MenuControl::kDumpSection));
    const auto j = sections[MenuControl::kDumpSection]();
    EXPECT_EQ(j["characterClicked"], menu().characterClicked);
    EXPECT_EQ(j["quellePage"], 0);
    loadScene("GameScene");
    // The section must go away with the menu, or a later dump could call into a menu that no
    // longer exists.
    EXPECT_FALSE(sections.count(MenuControl::kDumpSection));
}

// A save that names an item in use that is not owned.
TEST_F(MenuControlTest, ASelectionThatIsNotOwnedFallsBackToAnOwnedItemWithOneWarning) {
    const int c = firstLocked(false, 0, 11, false);
    vars().quelCharacter = c;
    platform::Trace::clearRecorded();
    reopen();
    // Which item is chosen is left open; what must hold is that it is owned and that the menu
    // selects the same one.
    EXPECT_EQ(vars().getCharacterPrice(vars().quelCharacter), 0);
    EXPECT_EQ(menu().characterClicked, vars().quelCharacter);
    EXPECT_EQ(count("warning"), 1);
}

}  // namespace
