// The card carousel: drags, flicks, the rubber band, snapping, dots and the click rules.
#include "menu/carousel_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/canvas_wait_script.h"
#include "menu/menu_fixture.h"
#include "platform/input.h"
#include "platform/keyboard_focus.h"
#include "platform/render.h"

namespace {

using testing_support::MenuFixture;

// Feeds finger and key input to the carousel and checks where the strip comes to rest, which page
// it reports and whether a touch counts as a click. Two page numbers are compared: the carousel's
// own, already changed when the finger lifts, and the menu's in vars(), which follows once the
// strip glides. Gesture tests therefore send the touch, look at the carousel, call settle() and
// only then compare the strip with restX(). The flick threshold is checked separately, as plain
// values without a scene.
struct FlickCase {
    float speed;
    bool flick;
};

// Needs no menu fixture, since isFlick is static and works from the speed and the threshold alone.
class FlickThreshold : public ::testing::TestWithParam<FlickCase> {};

// The sign is ignored and the product must be greater than fifty, not equal to it: 0.5 gives 50
// and fails, 0.509 gives 50.9, is cut to 50 and fails, while 0.51 gives 51 and passes.
TEST_P(FlickThreshold, SpeedTimesAHundredTruncatedMustPassFifty) {
    EXPECT_EQ(CarouselScript::isFlick(GetParam().speed, CarouselScript::kFlickThreshold), GetParam().flick);
}

// Infinities and NaN are listed because casting them to an integer is undefined in C++. Both
// infinities must count as a flick and NaN must not.
INSTANTIATE_TEST_SUITE_P(Speeds, FlickThreshold,
                         ::testing::Values(FlickCase{0.5f, false}, FlickCase{0.51f, true}, FlickCase{-0.5f, false},
                                           FlickCase{-0.51f, true}, FlickCase{0.509f, false},
                                           FlickCase{std::numeric_limits<float>::infinity(), true},
                                           FlickCase{-std::numeric_limits<float>::infinity(), true},
                                           FlickCase{std::numeric_limits<float>::quiet_NaN(), false}));

class CarouselTest : public MenuFixture {
protected:
    // The cards of a page's top row, left to right.
    std::vector<platform::Button*> topRow(int page) const {
        // Children without a Button are left out, so only cards that can be clicked or take the
        // focus are compared.
        std::vector<platform::GameObject*> cards;
        for (auto* c : carousel().baseCarousel->child(static_cast<std::size_t>(page))->children())
            if (c->getComponent<platform::Button>()) cards.push_back(c);
        // The start value lies far below the cards, so the first card replaces it. A page without
        // cards simply gives an empty row.
        float top = -1e9f;
        for (auto* c : cards) top = std::max(top, c->transform().localPosition().y);
        // Cards more than 0.0001 below the highest one belong to lower rows; the small margin
        // keeps rounding from splitting the top row.
        std::erase_if(cards, [&](auto* c) { return c->transform().localPosition().y < top - 1e-4f; });
        // Child order need not be screen order. Callers take front() and back() as the left and
        // right ends, so the sort by x is what makes those true.
        std::sort(cards.begin(), cards.end(),
                  [](auto* a, auto* b) { return a->transform().localPosition().x < b->transform().localPosition().x; });
        std::vector<platform::Button*> row;
        for (auto* c : cards) row.push_back(c->getComponent<platform::Button>());
        return row;
    }
    void key(platform::Key k) {
        platform::InputState::keyDown(k);
        step();
    }
};

TEST_F(CarouselTest, FitsTheScreenAndStartsOnTheSavedPageWithItsDotBright) {
    // For a 1920 by 1080 screen, 1.7778 less 1.3333 is 0.4444; half of that plus 1 gives a scale
    // of about 1.2222.
    EXPECT_NEAR(carousel().scale, (1920.0f / 1080 - 1.3333334f) * 0.5f + 1, 1e-5f);
    EXPECT_EQ(carousel().quellePage, 0);
    ASSERT_EQ(carousel().dot.size(), 12u);
    EXPECT_FLOAT_EQ(carousel().dot[0]->getComponent<platform::SpriteRenderer>()->color().a, 0.65f);
    EXPECT_FLOAT_EQ(carousel().dot[1]->getComponent<platform::SpriteRenderer>()->color().a, 0.25f);
}

TEST_F(CarouselTest, AQuickFlickTurnsOnePageAndTheMenuLearnsItOnceTheGlideStarts) {
    const float y = cardsY();
    down(0.1f, y);
    move(0.05f, y);
    EXPECT_EQ(vars().quellePage, 0) << "not during the drag";
    up(0.0f, y);  // 0.1 in three frames: 2 units per second
    EXPECT_EQ(carousel().quellePage, 1);
    settle();
    EXPECT_EQ(vars().quellePage, 1);
    EXPECT_NEAR(stripX(), restX(1), 0.001f);
    EXPECT_FALSE(carousel().isRecal());
    EXPECT_EQ(count("page", "index", "1"), 0) << "fields are numbers";
    // Stops the test when no page event was recorded, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(platform::Trace::recorded("page").empty());
    EXPECT_EQ(platform::Trace::recorded("page").back()["index"], 1);
    EXPECT_FLOAT_EQ(carousel().dot[1]->getComponent<platform::SpriteRenderer>()->color().a, 0.65f);
}

TEST_F(CarouselTest, ADragPastHalfAPageTurnsItAndTheFlickThatEndsItTurnsNoOther) {
    const float half = 0.5f * carousel().pageSpace * carousel().scale;
    // Both rules could fire here: the distance turns the page during the drag, and the speed at
    // release looks like a flick. Landing on page 1 and not 2 shows that one gesture turns one
    // page at most.
    drag(0.3f, 0.3f - half - 0.05f, 4);  // fast, and already past half a page
    EXPECT_EQ(carousel().quellePage, 1);
    settle();
    EXPECT_EQ(vars().quellePage, 1);
}

TEST_F(CarouselTest, ASlowShortDragSpringsBackToItsPage) {
    // Page 2 has a neighbour on each side, so a wrong turn either way would show.
    turnTo(2);
    drag(0.1f, 0.0f, 30);  // 0.1 in half a second: 0.19 per second
    EXPECT_EQ(carousel().quellePage, 2);
    settle();
    EXPECT_NEAR(stripX(), restX(2), 0.001f);
}

TEST_F(CarouselTest, PastTheFirstPageTheStripFollowsAThirdOfTheFingerAndSpringsBack) {
    const float y = cardsY();
    down(-0.2f, y);
    move(0.1f, y);
    // The finger has gone 0.3 to the right and the strip only 0.1, since there is no page on that
    // side to pull in.
    EXPECT_NEAR(stripX(), 0.3f / 3, 1e-4f);
    up(0.1f, y);  // a flick to the right on page 0
    EXPECT_EQ(carousel().quellePage, 0);
    settle();
    EXPECT_NEAR(stripX(), 0, 0.001f);
}

TEST_F(CarouselTest, ReopeningPlacesTheStripOnTheSavedPageWithNoGlide) {
    vars().setPage(7);
    reopen();
    EXPECT_EQ(carousel().quellePage, 7);
    // Checked without settle(): the strip must already be at rest on page 7 after reopening, not
    // on its way there.
    EXPECT_FLOAT_EQ(stripX(), restX(7));
    EXPECT_FALSE(carousel().isRecal());
    EXPECT_FLOAT_EQ(carousel().dot[7]->getComponent<platform::SpriteRenderer>()->color().a, 0.65f);
    EXPECT_EQ(menu().textBandeau->text(), "WATCH VIDEOS");
}

TEST_F(CarouselTest, ATouchOutsideTheTouchZoneIsNotFollowed) {
    // orthographicSize() is half the height of the view, so with the camera centred at y 0 this is
    // 0.05 under the top edge.
    const float top = platform::Camera::main()->orthographicSize() - 0.05f;
    down(0.2f, top);
    move(-0.3f, top);
    EXPECT_FALSE(carousel().peutBouger);
    EXPECT_NEAR(stripX(), 0, 1e-6f);
    up(-0.3f, top);
}

TEST_F(CarouselTest, ATouchWhileTheWaitOverlayIsUpIsIgnored) {
    ASSERT_NE(CanvasWaitScript::instance, nullptr);
    CanvasWaitScript::instance->Active();
    step();
    drag(0.2f, -0.2f, 2);
    EXPECT_FALSE(carousel().peutBouger);
    settle();
    EXPECT_EQ(carousel().quellePage, 0);
}

// Bad input: however the finger goes, the strip ends on a page.
TEST_F(CarouselTest, ATouchTakenAwayMidDragEndsInAGlideOntoAPage) {
    const float y = cardsY();
    down(0.2f, y);
    move(-0.05f, y);
    // The cancel takes the place of up(). The step that follows lets the carousel see it before
    // peutBouger is read.
    platform::InputState::pointerCancel(0, worldToScreen(-0.05f, y));
    step();
    EXPECT_FALSE(carousel().peutBouger);
    settle();
    // The page is read from the carousel instead of being fixed, because the rule is that the
    // strip rests exactly on a page, whichever one that is.
    EXPECT_NEAR(stripX(), restX(carousel().quellePage), 0.001f);
}

TEST_F(CarouselTest, ASecondFingerDoesNotTakeOverTheDrag) {
    const float y = cardsY();
    down(0.2f, y);
    move(0.1f, y);
    down(0.0f, y, 1);
    move(-0.4f, y, 1);
    // The first finger has moved 0.1 to the left and the second 0.4. Only the first may count, so
    // the strip is at -0.1.
    EXPECT_NEAR(stripX(), -0.1f, 1e-3f) << "the first finger still drives";
    up(0.1f, y);
    up(-0.4f, y, 1);
    settle();
    EXPECT_NEAR(stripX(), restX(carousel().quellePage), 0.001f);
}

TEST_F(CarouselTest, BackFromTheBackgroundADragInterruptedGlidesOntoItsPage) {
    const float y = cardsY();
    down(0.2f, y);
    move(0.0f, y);
    engine.sendApplicationPause(true);
    engine.sendApplicationPause(false);
    EXPECT_FALSE(carousel().peutBouger);
    // No up() is sent for this touch, so the held finger is cleared by hand before the strip is
    // left to settle.
    platform::InputState::reset();
    settle();
    EXPECT_NEAR(stripX(), restX(carousel().quellePage), 0.001f);
}

// Clicks on cards: a finger that moved at most 0.02 clicks; more is a drag.
TEST_F(CarouselTest, AFingerThatMovesTwoHundredthsClicksACardAndMoreDoesNot) {
    const auto at = card(false, 1)->transform().position();
    down(at.x, at.y);
    // Exactly 0.02 is still a click; the limit itself is included.
    move(at.x + 0.02f, at.y);
    up(at.x + 0.02f, at.y);
    EXPECT_EQ(menu().characterClicked, 1);

    const auto other = card(false, 0)->transform().position();
    down(other.x, other.y);
    move(other.x + 0.03f, other.y);
    // The finger ends where it began, so comparing only the start and the end would make this a
    // click. The furthest it strayed, 0.03, has to count.
    move(other.x, other.y);
    up(other.x, other.y);
    EXPECT_EQ(menu().characterClicked, 1) << "came back, but it was a drag";
}

TEST_F(CarouselTest, ATouchBeginningAtTheEdgeOfTheCentreBandSelectsNothingUntilTheNextTouch) {
    // Just outside the centre band, whose half width is 0.3 times the scale: at a scale of 1.2222
    // the touch is at about 0.379 and the band ends at about 0.367.
    const float edge = 0.31f * carousel().scale;
    const float y = card(false, 3)->transform().position().y;
    down(edge, y);
    up(edge, y);  // it did not move, so only where it began rules it out
    ASSERT_TRUE(carousel().peutClickCarte);
    menu().buttonAvatarClicked(3);  // the card the finger ended on
    EXPECT_EQ(menu().characterClicked, 0);
    EXPECT_FALSE(carousel().peutClickCarte) << "cleared, not only refused";
    tapCard(false, 1);
    EXPECT_EQ(menu().characterClicked, 1) << "the next touch clicks again";
}

TEST_F(CarouselTest, FromTheEndOfARowTheArrowsTurnThePageAndTheFocusComesOntoTheNewPagesRow) {
    using platform::Key;
    using platform::KeyboardFocus;
    settle();
    const auto first = topRow(0), second = topRow(1);
    // The test uses first[1] and needs the two ends of the row to be different cards; otherwise
    // the first Right press would already turn the page.
    ASSERT_GE(first.size(), 2u);
    ASSERT_FALSE(second.empty());
    KeyboardFocus::set(first.front());
    key(Key::Right);
    EXPECT_EQ(KeyboardFocus::current(), first[1]) << "inside the row the focus walks the cards";
    EXPECT_EQ(carousel().quellePage, 0);

    KeyboardFocus::set(first.back());
    key(Key::Right);
    EXPECT_EQ(carousel().quellePage, 1);
    // The page number changes on the key press, but the focus is checked only after the glide,
    // once the new page is in place.
    settle();
    EXPECT_EQ(vars().quellePage, 1);
    EXPECT_EQ(KeyboardFocus::current(), second.front()) << "the new page's row, from the side it came in";

    // The focus is on the leftmost card of page 1, so Left turns back, and coming in from the
    // right it must land on the last card of page 0.
    key(Key::Left);
    EXPECT_EQ(carousel().quellePage, 0);
    settle();
    EXPECT_EQ(KeyboardFocus::current(), first.back());

    // Before the first page there is none: the focus goes on to the rest of the screen.
    KeyboardFocus::set(first.front());
    key(Key::Left);
    settle();
    EXPECT_EQ(carousel().quellePage, 0);
}

}  // namespace
