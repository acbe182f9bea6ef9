// The polaroid offer in the real game scene: when the start screen and the game over open it,
// which items it offers, the card it shows, and when its video pays.
#include "snapshots/canvas_pola_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "flow/canvas_transition_script.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "snapshots/fond_pola_script.h"
#include "snapshots/pola_script.h"
#include "snapshots/snapshot_fixture.h"

namespace {

// These tests open the real game scene and drive the polaroid offer through its own methods and
// its buttons. DoisJeActivePola decides whether a moment gets an offer. ActivePola lists the
// candidates in the parallel arrays cartes, type and numero, draws one as quelContent and shows
// the card. ClickVideo arms peutValideVideo when a video is available, and only then does
// ValideVideo pay. openGameScene has to come first in each test, because the helpers go through
// the scene's instance pointers.
class PolaTest : public testing_support::SnapshotFixture {
protected:
    CanvasPolaScript& offer() { return *CanvasPolaScript::instance; }
    PolaScript& card() { return *offer().polaScript; }
    bool open() { return offer().pola->activeSelf(); }

    // A price of 1 marks an item that a video can unlock, and 0 one that is owned. Raising 1 to 50
    // takes the item out of the offer without making it owned.
    void removeEveryCandidate() {
        auto& v = *Variables::instance;
        for (int i = 0; i < v.combienCharacters(); ++i)
            if (v.characterPrices[i] == 1) v.characterPrices[i] = 50;
        for (int i = 0; i < v.combienWeapons(); ++i)
            if (v.weaponPrices[i] == 1) v.weaponPrices[i] = 50;
    }
    // A new run of the application reaching the title screen.
    bool newLaunch() {
        // polaHome remembers that this run has already had its start screen check. Clearing it
        // imitates a restart, while the launch counter carries over as it would from a save.
        Variables::instance->polaHome = false;
        return offer().DoisJeActivePola("startScreen");
    }
    // Valid only after an offer was drawn, since quelContent is an index into cartes.
    std::string offered() const {
        const auto& o = *CanvasPolaScript::instance;
        return o.cartes[static_cast<std::size_t>(o.quelContent)];
    }
    // Reads the file on disk rather than Variables, so it proves that the count was written. A
    // save without the key gives -1, which no expected count equals.
    int savedCounter() const {
        std::ifstream in(platform::Storage::persistentDataPath() + "/data/Quillmoorsave.txt");
        return nlohmann::json::parse(in, nullptr, false).value("quandPolaHome", -1);
    }
    bool shows(const std::string& picture) const {
        // The validity check keeps a missing picture from matching another missing picture.
        const auto& sprite = CanvasPolaScript::instance->polaScript->content->sprite();
        return sprite.valid() && sprite == platform::Resources::load(picture);
    }
};

TEST_F(PolaTest, WithoutACandidateNothingIsOfferedAndNoLaunchIsCounted) {
    openGameScene();
    removeEveryCandidate();
    // With the count at 2 the next launch would open the offer, and a wait of 0 lets a game over
    // open it at once. Only the lack of candidates can hold it back.
    Variables::instance->quandPolaHome = 2;
    Variables::instance->SetTempsAttentePolaRestartFirebase(0);
    EXPECT_FALSE(offer().IsContentDispo());
    EXPECT_EQ(offer().combienDispo, 0);
    EXPECT_FALSE(newLaunch());
    // The launch is marked as checked although it was not counted.
    EXPECT_TRUE(Variables::instance->isPolaHome());
    EXPECT_EQ(Variables::instance->getQuandPolaHome(), 2);
    const float last = Variables::instance->getTempsPolaRestart();
    // Time has to move on here; otherwise a restarted wait would store the same value and go
    // unnoticed.
    step(10);
    EXPECT_FALSE(offer().DoisJeActivePola("gameoverScreen"));
    EXPECT_EQ(Variables::instance->getTempsPolaRestart(), last) << "the two-minute wait does not restart";
    EXPECT_FALSE(offer().DoisJeActivePola("elsewhere"));
}

TEST_F(PolaTest, EveryThirdLaunchWithCandidatesOpensTheOfferAndTheCountIsSaved) {
    openGameScene();
    // From 0 the first launch stores 1 and the second 2; the third opens the offer and stores 0,
    // and the next three repeat this.
    Variables::instance->quandPolaHome = 0;
    std::vector<bool> answers;
    std::vector<int> saved;
    for (int launch = 0; launch < 6; ++launch) {
        answers.push_back(newLaunch());
        saved.push_back(savedCounter());
        // This repeated call must not count either, or the next saved value would be one too high.
        EXPECT_FALSE(offer().DoisJeActivePola("startScreen")) << "once per run of the application";
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(saved, (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

TEST_F(PolaTest, AGameOverOffersAtMostOnceEveryWait) {
    openGameScene();
    EXPECT_FALSE(offer().DoisJeActivePola("gameoverScreen")) << "less than 120 s after the start";
    // A refusal does not start a new wait: the stored time is still 0.
    EXPECT_FLOAT_EQ(Variables::instance->getTempsPolaRestart(), 0);
    // Half a second replaces the default wait, so the first offer is due at once, the call
    // straight after it is too early, and the 35 steps below are enough to make another one due.
    Variables::instance->SetTempsAttentePolaRestartFirebase(0.5f);
    EXPECT_TRUE(offer().DoisJeActivePola("gameoverScreen"));
    EXPECT_EQ(offer().dou, "gameoverScreen");
    EXPECT_GT(Variables::instance->getTempsPolaRestart(), 0);
    EXPECT_FALSE(offer().DoisJeActivePola("gameoverScreen"));
    step(35);
    EXPECT_TRUE(offer().DoisJeActivePola("gameoverScreen"));
}

TEST_F(PolaTest, EachOfferDrawsFromItsMomentAndTheCardShowsTheItemItsVideoUnlocks) {
    openGameScene();
    ASSERT_TRUE(offer().IsContentDispo());
    // Each round takes one item away, so the four rounds list total, total - 1, total - 2 and
    // total - 3 items. The scene must start with at least four candidates.
    const int total = offer().combienDispo;
    std::set<std::string> seen;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // ActivePola is called directly, past the checks of DoisJeActivePola, so the moment has to
        // be set by hand. Even rounds use the start screen, odd ones the game over.
        offer().dou = round % 2 ? "gameoverScreen" : "startScreen";
        // Cleared in each round so that exactly one "pola" event can be expected below.
        platform::Trace::clearRecorded();
        offer().ActivePola();
        ASSERT_TRUE(open());
        ASSERT_EQ(offer().cartes.size(), static_cast<std::size_t>(total - round));
        const std::string item = offered();
        EXPECT_EQ(seen.count(item), 0u) << "an item owned since is not offered again";
        seen.insert(item);
        const auto k = static_cast<std::size_t>(offer().quelContent);
        const bool avatar = offer().type[k] == "avatar";
        EXPECT_TRUE(shows((avatar ? "Avatars/" : "Weapons/") + item + "/carte2")) << item;
        EXPECT_EQ(card().text->text(), avatar ? "UNLOCK A NEW SKIN!" : "UNLOCK A NEW WEAPON!");
        const auto events = platform::Trace::recorded("pola");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["where"], offer().dou);
        EXPECT_EQ(events[0]["item"], item);
        // Bought in the meantime: the next offer no longer has it.
        if (avatar) Variables::instance->characterPrices[offer().numero[k]] = 0;
        else Variables::instance->weaponPrices[offer().numero[k]] = 0;
    }
}

TEST_F(PolaTest, EveryItemThatCanBeOfferedHasItsPicture) {
    openGameScene();
    offer().ActivePola();
    ASSERT_FALSE(offer().cartes.empty());
    // Goes through the whole list and not just the drawn item, so the result does not depend on
    // the draw.
    for (std::size_t k = 0; k < offer().cartes.size(); ++k) {
        const std::string path = (offer().type[k] == "avatar" ? "Avatars/" : "Weapons/") + offer().cartes[k] + "/carte2";
        EXPECT_TRUE(platform::Resources::load(path).valid()) << path;
    }
}

TEST_F(PolaTest, TheVideoPaysOnlyWhenAskedFromTheOpenOffer) {
    openGameScene("fill");
    offer().dou = "startScreen";
    offer().ActivePola();
    const auto k = static_cast<std::size_t>(offer().quelContent);
    const bool avatar = offer().type[k] == "avatar";
    const int index = offer().numero[k];
    // Reads the price anew on each call, so the same item can be checked after every step.
    auto price = [&] {
        return avatar ? Variables::instance->getCharacterPrice(index) : Variables::instance->getWeaponPrice(index);
    };

    // ClickVideo has not been called, so nothing is armed: the price stays 1 and the card stays
    // open.
    offer().ValideVideo();  // a reward nobody asked for here
    EXPECT_EQ(price(), 1);
    EXPECT_TRUE(open());

    offer().ClickVideo();
    EXPECT_TRUE(offer().peutValideVideo);
    // Closing the card must also withdraw the armed state, or the late reward below would set the
    // price to 0.
    offer().clickQuit();
    EXPECT_FALSE(open()) << "on the start screen the close button only hides the card";
    offer().ValideVideo();  // the reward arrives after the card was closed
    EXPECT_EQ(price(), 1);
    EXPECT_FALSE(CanvasTransitionScript::instance->close);
}

TEST_F(PolaTest, AWatchedVideoUnlocksSelectsAndRestarts) {
    openGameScene("fill");
    // Set before the click, so that the video started by the button ends with its reward.
    platform::driverHooks().ads("earn");
    offer().dou = "startScreen";
    offer().ActivePola();
    const auto k = static_cast<std::size_t>(offer().quelContent);
    const bool avatar = offer().type[k] == "avatar";
    const int index = offer().numero[k];
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonPolaWatch"));
    // The reward arrives some frames after the click. The limit of 600 steps makes a card that
    // never closes fail the test instead of hanging it.
    for (int i = 0; i < 600 && open(); ++i) step();
    EXPECT_FALSE(open());
    EXPECT_EQ(avatar ? Variables::instance->getCharacterPrice(index) : Variables::instance->getWeaponPrice(index), 0);
    // The item is not only paid for but also becomes the selected one.
    EXPECT_EQ(avatar ? Variables::instance->getCharacter() : Variables::instance->getWeapon(), index);
    const auto rewards = platform::Trace::recorded("reward");
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back()["code"], 6000);
    EXPECT_TRUE(stepUntilSceneLoad());
}

TEST_F(PolaTest, WithoutAVideoTheWatchButtonSaysSo) {
    openGameScene("nofill");
    offer().dou = "startScreen";
    offer().ActivePola();
    offer().ClickVideo();
    // Nothing is armed without a video; the player gets the popup, and the card stays open
    // underneath.
    EXPECT_FALSE(offer().peutValideVideo);
    EXPECT_EQ(CanvasPopUpScript::instance->type, "INTERNET");
    EXPECT_TRUE(open());
}

TEST_F(PolaTest, AfterAGameOverTheCardTakesOverTheRestartAndItsCloseButtonCarriesItOut) {
    openGameScene("nofill");
    // With no wait, the game over is free to open the offer at once.
    Variables::instance->SetTempsAttentePolaRestartFirebase(0);
    AdsControl::instance->setDejaContinued();
    loseRun(3, 0, 50);
    ASSERT_TRUE(stepUntilState(22));
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonRestart"));
    step(2);
    ASSERT_TRUE(open());
    EXPECT_EQ(offer().dou, "gameoverScreen");
    EXPECT_FALSE(CanvasTransitionScript::instance->close) << "the card holds the screen";
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonPolaClose"));
    step(2);
    // Unlike on the start screen, closing the card here starts the transition that the restart
    // button had asked for.
    EXPECT_TRUE(CanvasTransitionScript::instance->close);
    EXPECT_EQ(CanvasTransitionScript::instance->ouVaNous, "restart");
    ASSERT_TRUE(stepUntilSceneLoad());
    EXPECT_EQ(Variables::instance->reloadState, 1);
}

TEST_F(PolaTest, TheCardSettlesAsItsBackdropDarkensAndTheGlowsTurn) {
    openGameScene();
    offer().ActivePola();
    // One step runs the card's first update, so the rotations read next are a baseline for exactly
    // the 40 steps that follow.
    step();
    const float turn0 = card().bling0->transform().localRotation();
    const float turn1 = card().bling1->transform().localRotation();
    EXPECT_GT(card().carte->transform().localScale().x, 1.1f);
    step(40);
    EXPECT_LE(card().carte->transform().localScale().x, 1.001f);
    // 0.2 * 850 / 255 is about 0.667, the darkness at which the backdrop stops.
    EXPECT_NEAR(card().fond->color().a, 0.2f * 850 / 255, 0.01f);
    // After 40 steps the first glow has turned by 40 * 0.66 = 26.4, and the second by 26.4 / 1.33,
    // about 19.8, the other way.
    EXPECT_NEAR(card().bling0->transform().localRotation() - turn0, 40 * 0.66f, 1e-3);
    EXPECT_NEAR(card().bling1->transform().localRotation() - turn1, -40 * 0.66f / 1.33f, 1e-3);
    const float halfHeight = platform::Camera::main()->orthographicSize();
    const auto* fond = offer().pola->getComponentInChildren<FondPolaScript>();
    ASSERT_NE(fond, nullptr);
    // orthographicSize is half the height of the view, so twice that makes the backdrop as tall as
    // the screen.
    EXPECT_EQ(fond->transform().localScale(), (platform::Vec3{1, 2 * halfHeight, 0}));
}

TEST_F(PolaTest, TheDumpHasTheOffersFields) {
    openGameScene();
    offer().ActivePola();
    // at() throws if the scene registered no dump under this name. The dump is taken after
    // ActivePola, so its lists are filled.
    const auto dump = platform::driverHooks().dumpState.at("CanvasPolaScript")();
    for (const char* key : {"dou", "cartes", "type", "numero", "quelContent", "combienDispo", "peutValideVideo"})
        EXPECT_TRUE(dump.contains(key)) << key;
    EXPECT_EQ(dump["cartes"].size(), offer().cartes.size());
}

}  // namespace
