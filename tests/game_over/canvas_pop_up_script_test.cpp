// The pop-up dialog: the three kinds as they look and act, the terms asked until accepted (also
// after a restart of the application), the rate choice kept, one dialog for repeated pop-ups, and
// the dialog staying open across a scene load.
#include "flow/canvas_pop_up_script.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "platform/ui.h"
#include "platform/input.h"
#include "platform/web.h"
#include "scenes/popup_layout.h"

namespace {

using platform::Color;

// Divides each channel by 255 as a float and sets full opacity.
constexpr Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

class PopUpTest : public testing_support::GameOverFixture {
protected:
    CanvasPopUpScript& popUp() { return *CanvasPopUpScript::instance; }
    // A click is only queued here and takes effect in the frame stepped after it. A failed ASSERT
    // leaves this helper but not the calling test, so the test goes on without the click.
    void press(const char* name) {
        ASSERT_TRUE(platform::EventSystem::queueClick(name)) << name;
        step();
    }
    // Skips roots already marked as destroyed, which may still be listed, so that a dialog
    // removing itself is not counted.
    int dialogs() const {
        int n = 0;
        for (auto* root : engine.roots())
            if (root->name() == "CanvasPopUp" && !root->destroyed()) ++n;
        return n;
    }
    // Index of the first recorded event named `name`, or -1.
    static int indexOf(const std::string& name) {
        // Searches events of all kinds together, so two indexes can be compared to tell which
        // event came first.
        const auto& all = platform::Trace::recorded();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]["e"] == name) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PopUpTest, TheKindsTable) {
    // An empty message means that the text is only required not to be empty. Where leftShown is
    // false, the left label and colour are not compared.
    struct Case {
        const char* kind;
        std::string message;
        const char* left;
        const char* right;
        Color card, leftButton, rightButton;
        bool leftShown;
    };
    const Case cases[] = {
        {"TERMS", "", "Terms of Services", "OK", rgb(255, 0, 0), rgb(255, 0, 0), rgb(235, 238, 238), true},
        {"RATE", "If you like the game, please consider to rate it !", "Later", "Rate", rgb(255, 225, 0),
         rgb(255, 0, 0), rgb(255, 225, 0), true},
        {"INTERNET", "Please check your internet connection", "", "OK", rgb(255, 255, 255), {}, rgb(255, 255, 255),
         false},
    };
    openGameScene("nofill");
    // The kinds are shown one after another without closing the dialog, so each must replace what
    // the one before it set: INTERNET, for instance, has to hide the left button that RATE showed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::Trace::clearRecorded();
        popUp().Active(c.kind);
        EXPECT_TRUE(popUp().isOpen());
        EXPECT_EQ(popUp().type, c.kind);
        ASSERT_EQ(platform::Trace::recorded("popup").size(), 1u);
        EXPECT_EQ(platform::Trace::recorded("popup")[0]["type"], c.kind);
        if (!c.message.empty()) EXPECT_EQ(popUp().textDescription->text(), c.message);
        else EXPECT_FALSE(popUp().textDescription->text().empty());
        EXPECT_EQ(popUp().textRight->text(), c.right);
        EXPECT_EQ(popUp().imageCarteFond->color(), c.card);
        EXPECT_EQ(popUp().textDescription->color(), c.card);
        EXPECT_EQ(popUp().imageButtonRight->color(), c.rightButton);
        EXPECT_EQ(popUp().buttonLeft->activeSelf(), c.leftShown);
        EXPECT_TRUE(popUp().buttonRight->activeSelf());
        if (c.leftShown) {
            EXPECT_EQ(popUp().textLeft->text(), c.left);
            EXPECT_EQ(popUp().imageButtonLeft->color(), c.leftButton);
        }
    }
}

TEST_F(PopUpTest, AnyOtherKindShowsWhatThePanelShowedBefore) {
    openGameScene("nofill");
    popUp().Active("RATE");
    // Closes the panel first, so that isOpen() below proves the unknown kind opened it again. Its
    // content is still that of RATE.
    popUp().ClickButtonLeft();
    popUp().Active("SOMETHING");
    EXPECT_TRUE(popUp().isOpen());
    EXPECT_EQ(popUp().textRight->text(), "Rate");
}

TEST_F(PopUpTest, TheTermsAreAskedUntilAcceptedAlsoAfterARestartOfTheApplication) {
    // Nothing calls Active here: without stored consent, loading the game scene brings up the
    // terms by itself.
    loadScene("GameScene");
    ASSERT_TRUE(popUp().isOpen());
    EXPECT_EQ(popUp().type, "TERMS");

    press(scenes::popup::kLeft);
    EXPECT_EQ(platform::Web::lastUrl(), platform::Settings::get("privacyPolicyUrl"));
    EXPECT_TRUE(popUp().isOpen()) << "reading the policy leaves the dialog open";

    loadScene("GameScene");  // the dialog survives the scene load
    step();
    EXPECT_TRUE(popUp().isOpen());
    EXPECT_EQ(popUp().type, "TERMS");
    EXPECT_EQ(dialogs(), 1);

    press(scenes::popup::kRight);
    EXPECT_FALSE(popUp().isOpen());
    EXPECT_TRUE(Variables::instance->GDPRconsent);

    // The application starts again on the same data folder.
    engine.destroyAll();
    // Clearing the trace after the teardown leaves only the second start's events, so an empty
    // popup list means that the consent was read back from the data folder and the terms were not
    // asked.
    platform::Trace::clearRecorded();
    loadScene("GameScene");
    step(5);
    EXPECT_TRUE(Variables::instance->GDPRconsent);
    EXPECT_FALSE(popUp().isOpen());
    EXPECT_TRUE(platform::Trace::recorded("popup").empty());
}

TEST_F(PopUpTest, RateStoresTheChoiceBeforeOpeningTheStorePage) {
    openGameScene("nofill");
    popUp().Active("RATE");
    platform::Trace::clearRecorded();
    press(scenes::popup::kRight);
    EXPECT_FALSE(popUp().isOpen());
    EXPECT_TRUE(Variables::instance->jeuNote);
    EXPECT_EQ(platform::Web::lastUrl(), platform::Settings::get("storeUrl"));
    // Without this check a missing save would give -1, which is smaller than any real index, and
    // the order test below would pass for nothing. A missing web event fails that test, since no
    // index is below -1.
    ASSERT_GE(indexOf("save"), 0);
    EXPECT_LT(indexOf("save"), indexOf("web"));
}

TEST_F(PopUpTest, LaterOnlyClosesTheInvitation) {
    openGameScene("nofill");
    popUp().Active("RATE");
    platform::Trace::clearRecorded();
    press(scenes::popup::kLeft);
    // The dialog closes without recording a rating and without opening a page; the cleared trace
    // makes the -1 below meaningful.
    EXPECT_FALSE(popUp().isOpen());
    EXPECT_FALSE(Variables::instance->jeuNote);
    EXPECT_EQ(indexOf("web"), -1);
}

TEST_F(PopUpTest, TwoInternetPopUpsShowOneDialogThatOneOkCloses) {
    openGameScene("nofill");
    popUp().Active("INTERNET");
    // The second call reuses the open dialog and stacks nothing, so a single OK is enough to close
    // it.
    popUp().Active("INTERNET");
    step();
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(popUp().isOpen());
    press(scenes::popup::kRight);
    EXPECT_FALSE(popUp().isOpen());
}

TEST_F(PopUpTest, ASecondDialogFromALaterSceneRemovesItself) {
    openGameScene("nofill");
    CanvasPopUpScript* first = CanvasPopUpScript::instance;
    // Builds another dialog with the scene's own builder. The two frames give it time to notice
    // the existing instance and remove itself, while the first one stays registered.
    scenes::addPopUpDialog(engine);
    step(2);
    EXPECT_EQ(CanvasPopUpScript::instance, first);
    EXPECT_EQ(dialogs(), 1);
}

TEST_F(PopUpTest, TheDialogCatchesPressesAroundIt) {
    openGameScene("nofill");
    popUp().Active("INTERNET");
    step();
    // A press beside the card selects the blocker, so the game does not take it for a tap.
    const auto at = worldToScreen(0, -0.6f);
    // Held across a frame so that the selection can be made, then released and stepped again: a
    // tap could take effect on either the press or the release, and the game must still be at its
    // start screen after both.
    platform::InputState::pointerDown(0, at);
    step();
    EXPECT_TRUE(platform::EventSystem::anySelected());
    platform::InputState::pointerUp(0, at);
    step();
    EXPECT_TRUE(popUp().isOpen());
    EXPECT_EQ(game().gameState, 0);
}

}  // namespace
