// The selection highlights: on the selected card only, blinking in the centre band, hidden off it.
#include "menu/selected_character_script.h"

#include <gtest/gtest.h>

#include "menu/clignote_script.h"
#include "menu/menu_fixture.h"
#include "menu/page_script.h"
#include "menu/selected_weapon_script.h"

namespace {

using testing_support::MenuFixture;

// The tests select cards through the menu, turn pages with real drags and read two separate signs
// on each highlight. The image being enabled tells which card is selected, while the scale carries
// the blink and drops to 0 when the card is away from the centre.
class HighlightTest : public MenuFixture {
protected:
    // The lookup finds active cards only, so the card's page must be near enough to the centre.
    // Otherwise the card is null and is dereferenced here.
    platform::GameObject& highlightOf(bool weapon, int index) const {
        return *card(weapon, index)->findChild("Highlight");
    }
    platform::Image& imageOf(bool weapon, int index) const {
        return *highlightOf(weapon, index).getComponent<platform::Image>();
    }
    float scaleOf(bool weapon, int index) const { return highlightOf(weapon, index).transform().localScale().x; }
};

TEST_F(HighlightTest, OnlyTheSelectedCardCarriesAHighlightAndItBlinksAQuarterSecondEach) {
    EXPECT_TRUE(imageOf(false, 0).enabled());
    EXPECT_FALSE(imageOf(false, 1).enabled());
    // 15 physics steps shown, 15 hidden.
    std::vector<float> seen;
    // The 31 samples give 30 comparisons. With a change every 15 steps, exactly two fall among
    // them wherever the blink starts, for example at samples 7 and 22.
    for (int i = 0; i < 31; ++i) {
        step();
        seen.push_back(scaleOf(false, 0));
    }
    int flips = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) flips += seen[i] != seen[i - 1];
    EXPECT_EQ(flips, 2);
    menu().avatarClickedAntiBug(1, true);
    step();
    EXPECT_FALSE(imageOf(false, 0).enabled());
    EXPECT_TRUE(imageOf(false, 1).enabled());
}

TEST_F(HighlightTest, ASelectedCardOnTheNeighbouringPageIsHiddenUntilItsPageIsInTheCentre) {
    menu().weaponClickedAntiBug(0, true);  // on page 4
    turnTo(3);
    ASSERT_NE(card(true, 0), nullptr) << "the next page is within one unit of the centre";
    // Forty frames are longer than a full blink of 30, so a scale of 0 throughout cannot be just
    // the hidden half.
    for (int i = 0; i < 40; ++i) {
        step();
        ASSERT_EQ(scaleOf(true, 0), 0) << "frame " << i;
    }
    turnTo(4);
    bool blinked = false;
    for (int i = 0; i < 40; ++i) {
        step();
        blinked |= scaleOf(true, 0) == 1;
    }
    EXPECT_TRUE(blinked);
}

TEST_F(HighlightTest, PagesFarFromTheCentreKeepTheirCardsInactive) {
    auto* far = engine.find("Page5");
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->getComponent<PageScript>()->visible);
    EXPECT_FALSE(far->child(0)->activeSelf());
    // Pages hold twelve weapons starting at page 4, so weapon 12 is the first on page 5. Its page
    // object can be found, but the inactive card cannot.
    EXPECT_EQ(card(true, 12), nullptr);
    EXPECT_TRUE(engine.find("Page0")->getComponent<PageScript>()->visible);
    EXPECT_TRUE(engine.find("Page1")->getComponent<PageScript>()->visible == (std::abs(engine.find("Page1")->transform().position().x) < 1));
}

TEST_F(HighlightTest, ThereIsOneBlinkClock) {
    auto& extra = engine.createObject("Clignote2");
    extra.addComponent<ClignoteScript>();
    step();
    EXPECT_NE(ClignoteScript::instance->gameObject().name(), "Clignote2");
    // The newcomer is destroyed together with its object, and the first clock stays the shared
    // instance.
    EXPECT_FALSE(engine.isAlive(&extra));
}

}  // namespace
