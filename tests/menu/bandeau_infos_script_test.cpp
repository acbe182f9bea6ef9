// The info banner: which action button shows for the page and the card selected, and the count
// or caption it shows.
#include "menu/bandeau_infos_script.h"

#include <gtest/gtest.h>

#include "menu/buttons_buy_script.h"
#include "menu/menu_fixture.h"

namespace {

using testing_support::MenuFixture;

// Opens menu pages, clicks cards and reads back what the info banner shows: its caption, its
// colours and whether the play or the coin button is up. Prices in vars() are the shared state: 0
// counts as owned, and tests write prices directly to set up ownership. What shows depends on both
// the page and the selected card, so a test opens the page first, then clicks, then looks.
class BandeauInfosTest : public MenuFixture {
protected:
    BandeauInfosScript& infos() const { return *menu().bandeauInfosScript; }
    ButtonsBuyScript& buttons() const { return *menu().buttonsBuyScript; }
    platform::Text& caption() const { return *infos().text; }
    bool shown(platform::GameObject* b) const { return b && b->activeInHierarchy(); }
    std::string coinsNumber() const { return buttons().buttonCoins->child(0)->getComponent<platform::Text>()->text(); }
    float playScaleY() const { return buttons().imageButtonPlay->transform().localScale().y; }
    // Gives the first index from from to to, both included, that costs at least 20, or -1 when
    // there is none. Lower prices are passed over because they count videos, not coins, and would
    // not bring up the coin button.
    int lockedCharacter(int from, int to) const {
        for (int i = from; i <= to; ++i)
            if (vars().getCharacterPrice(i) >= 20) return i;
        return -1;
    }
    void onPage(int page) {
        menu().gestionElements(page);
        step();
    }
};

TEST_F(BandeauInfosTest, CountsTheUnlockedCharactersFromItsParts) {
    int owned = 0;
    for (int p : vars().characterPrices) owned += p == 0;
    EXPECT_EQ(caption().text(), std::to_string(owned) + "/59 characters\nunlocked");
    EXPECT_EQ(infos().image->color(), (platform::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(caption().color(), (platform::Color{1, 210 / 255.0f, 128 / 255.0f, 1}));
}

TEST_F(BandeauInfosTest, ThirteenOwnedOfFiftyNineReadsAsTheGameSaysIt) {
    // Indices 0 to 12 become free, which makes thirteen, and the rest cost 100. Calling
    // changement() directly then recounts them without a click or a page change.
    for (int i = 0; i < Variables::combienAvatars; ++i) vars().characterPrices[static_cast<std::size_t>(i)] = i < 13 ? 0 : 100;
    infos().changement();
    EXPECT_EQ(caption().text(), "13/59 characters\nunlocked");
}

TEST_F(BandeauInfosTest, WeaponAndCollectionPagesTakeTheirColoursAndCaptions) {
    onPage(5);
    EXPECT_NE(caption().text().find(" weapons\nunlocked"), std::string::npos);
    EXPECT_EQ(infos().image->color(), (platform::Color{175 / 255.0f, 0, 1, 1}));
    onPage(10);
    EXPECT_EQ(caption().text(), BandeauInfosScript::legendeCollection(10));
    EXPECT_EQ(infos().image->color(), (platform::Color{0, 180 / 255.0f, 1, 1}));
    EXPECT_EQ(caption().color(), (platform::Color{0, 1, 1, 1}));
    EXPECT_TRUE(buttons().buttonPlayIsActive());
}

TEST_F(BandeauInfosTest, AnUnownedCardOfAnotherPageGivesThePlayButtonAndItsPriceComesBack) {
    const int c = lockedCharacter(12, 23);
    ASSERT_GE(c, 0);
    onPage(1);
    menu().avatarClickedAntiBug(c, true);
    ASSERT_TRUE(shown(buttons().buttonCoins));
    EXPECT_EQ(coinsNumber(), std::to_string(vars().getCharacterPrice(c)));
    // Page 0 does not hold the selected card, so play shows there, but the selection is kept:
    // going back to page 1 must bring up the same price without another click.
    onPage(0);
    EXPECT_TRUE(buttons().buttonPlayIsActive());
    EXPECT_FALSE(shown(buttons().buttonCoins));
    onPage(1);
    EXPECT_TRUE(shown(buttons().buttonCoins));
    EXPECT_EQ(coinsNumber(), std::to_string(vars().getCharacterPrice(c)));
}

TEST_F(BandeauInfosTest, AnOwnedWeaponAfterAnotherDoesNotUnrollThePlayButtonAgain) {
    onPage(4);
    menu().weaponClickedAntiBug(0, true);
    step(6);
    ASSERT_EQ(playScaleY(), 1);
    vars().setWeaponPrice(12, 0);
    onPage(5);
    menu().weaponClickedAntiBug(12, true);
    // No frame runs between the click and this check, so an unroll that had started again would
    // show here as a height below 1.
    EXPECT_EQ(playScaleY(), 1);
    EXPECT_EQ(infos().ancienneAction, 10);
}

TEST_F(BandeauInfosTest, TwoQuickClicksOnAnUnownedCardUnrollTheCoinButtonTwice) {
    const int c = lockedCharacter(0, 11);
    menu().avatarClickedAntiBug(c, true);
    step(2);
    const float partway = buttons().imageButtonCoins->transform().localScale().y;
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 1);
    menu().avatarClickedAntiBug(c, true);
    // The second click comes partway through the unroll and must put the height back to 0 at once,
    // so five more frames are needed, not three.
    EXPECT_EQ(buttons().imageButtonCoins->transform().localScale().y, 0);
    step(5);
    EXPECT_EQ(buttons().imageButtonCoins->transform().localScale().y, 1) << "five frames to unroll";
    EXPECT_EQ(infos().ancienneAction, 1);
}

}  // namespace
