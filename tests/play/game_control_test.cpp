/*
 * Plays the match rules through the game object: launching salvos, scoring heads, slow motion,
 * pausing, coins and the ways a match ends. Most tests start a match, put walkers or counters
 * where a rule applies, call the method or tap, and then read the public fields and the recorded
 * trace events. Walkers are released one after another as the latest moves on, and the last one's
 * end launches the next salvo unless a brain strike or a stage change holds it back. The time
 * scale is shared by pause, brain and death slow motion, so several tests check which of them
 * wins.
 */
#include <set>

#include "match_fixture.h"
#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "play/barre_disco_script.h"
#include "play/head_script.h"
#include "play/multiplicateur_script.h"
#include "play/zombie0_script.h"
#include "play/zombie1_script.h"

namespace play_tests {
namespace {

using platform::Time;

// What one launch produced, as read from the trace: the announced size, the counter after the
// launch, and the walkers' tags in order of release.
struct Salvo {
    int size = 0;
    int niveau = 0;
    std::vector<std::string> tags;
};

class GameControlTest : public MatchFixture {
protected:
    // Launches one salvo at `niveau` in `state` and releases all of it; returns what came out.
    Salvo runSalvo(int niveau, int state) {
        clearField();
        // Cleared just before the launch, so that the first recorded salvo and the recorded spawns
        // belong to this launch alone.
        platform::Trace::clearRecorded();
        game().niveau = niveau;
        game().gameState = state;
        game().lancementSalve(false);
        // tailleSalve holds the walkers still to come and quelZomb the latest one out. Moving that
        // one to -0.3 makes room for the next; the guard ends the loop if none follows.
        for (int guard = 0; game().tailleSalve > 0 && guard < 40; ++guard) {
            holdAt(walker(static_cast<std::size_t>(game().quelZomb)), -0.3f);
            step();
        }
        Salvo s;
        const auto salvo = events("salvo");
        s.size = salvo.empty() ? 0 : salvo.front()["size"].get<int>();
        s.niveau = salvo.empty() ? 0 : salvo.front()["niveau"].get<int>();
        for (const auto& e : events("spawn")) s.tags.push_back(e["tag"].get<std::string>());
        return s;
    }
};

// Sizes follow niveau before the salvo counts itself; kinds follow it after.
struct SalvoCase {
    int niveau;
    int minSize, maxSize;
    bool fast, fat, innocent;  // may appear at all
};

TEST_F(GameControlTest, SalvoSizesAndKindsFollowTheSalvoCounter) {
    // The row's niveau is the value before the launch. From 3, for example, the size is drawn by
    // 3, giving 1 to 5, while the kinds already go by 4, so innocents can appear.
    const SalvoCase cases[] = {
        {0, 1, 3, false, false, false},   // → niveau 1
        {2, 1, 3, false, false, false},   // → 3
        {3, 1, 5, false, false, true},    // → 4: innocents from 4
        {5, 1, 5, true, false, true},     // → 6: fast zombies from 6
        {7, 1, 5, true, true, true},      // → 8: fat zombies from 8
        {18, 1, 5, true, true, true},
        {19, 2, 5, true, true, true},
        {40, 2, 5, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("niveau " + std::to_string(c.niveau));
        std::set<int> sizes;
        std::set<std::string> seen;
        // Size and kinds vary from launch to launch, so a row needs many repetitions: to show that
        // nothing falls outside its limits and that each permitted size and kind does turn up.
        for (int rep = 0; rep < 150; ++rep) {
            const Salvo s = runSalvo(c.niveau, 1);
            ASSERT_EQ(s.niveau, c.niveau + 1);
            ASSERT_GE(s.size, c.minSize);
            ASSERT_LE(s.size, c.maxSize);
            ASSERT_EQ(static_cast<int>(s.tags.size()), s.size);
            sizes.insert(s.size);
            for (std::size_t i = 0; i < s.tags.size(); ++i) {
                const std::string& tag = s.tags[i];
                seen.insert(tag);
                // In a salvo of one the walker is both first and last, so it may be fast or fat
                // but not an innocent.
                const bool first = i == 0, last = i + 1 == s.tags.size();
                if (tag == "Zombie2") {
                    EXPECT_TRUE(first) << "a fast zombie only opens a salvo";
                }
                if (tag == "Zombie1") {
                    EXPECT_TRUE(last) << "a fat zombie only closes a salvo";
                }
                if (tag == "Girl") {
                    EXPECT_FALSE(last) << "an innocent is never the last walker";
                    EXPECT_FALSE(i > 0 && s.tags[i - 1] == "Girl") << "never two innocents in a row";
                }
            }
        }
        // The sizes were already held within the limits above, so the right number of distinct
        // ones means none is missing: 2 to 5 needs 5 - 2 + 1 = 4.
        EXPECT_EQ(static_cast<int>(sizes.size()), c.maxSize - c.minSize + 1) << "every size comes up";
        EXPECT_EQ(seen.count("Zombie2") > 0, c.fast);
        EXPECT_EQ(seen.count("Zombie1") > 0, c.fat);
        EXPECT_EQ(seen.count("Girl") > 0, c.innocent);
    }
}

TEST_F(GameControlTest, FirstSalvoOfAMatchDoesNotCountTheSecondDoes) {
    startMatch();
    const auto first = events("salvo");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["niveau"], 0);
    EXPECT_LE(first[0]["size"].get<int>(), 3);
    EXPECT_EQ(game().niveau, 0);
    EXPECT_FLOAT_EQ(game().vitesseZombie, 0.4784f);
    for (std::size_t i = 0; i < game().zomb.size(); ++i) EXPECT_TRUE(walker(i).compareTag("Zombie0"));

    // Launched while playing, this one counts, and the speed rises by one step of 0.0064 from
    // 0.4784 to 0.4848.
    game().lancementSalve(false);
    EXPECT_EQ(game().niveau, 1);
    EXPECT_NEAR(game().vitesseZombie, 0.4848f, 1e-5);
}

TEST_F(GameControlTest, SpeedGrowsBySixtyFourTenThousandthsPerSalvoWhilePlaying) {
    game().gameState = 1;
    // Ten counted launches give 0.4784 + 10 × 0.0064 = 0.5424.
    for (int i = 0; i < 10; ++i) game().lancementSalve(false);
    EXPECT_NEAR(game().vitesseZombie, 0.5424f, 1e-4);
    game().gameState = 10;  // salvoes behind the game-over panel do not count
    game().lancementSalve(false);
    EXPECT_EQ(game().niveau, 10);
    EXPECT_NEAR(game().vitesseZombie, 0.5424f, 1e-4);
}

TEST_F(GameControlTest, NextSalvoStartsWhenTheLastWalkerIsStruck) {
    startMatch();
    // The whole salvo must be out first: with walkers still to come, quelZomb would not be the
    // last one.
    while (game().tailleSalve > 0) {
        holdAt(walker(static_cast<std::size_t>(game().quelZomb)), -0.3f);
        step();
    }
    const std::size_t last = static_cast<std::size_t>(game().quelZomb);
    // The others are taken off the field so that the tap can reach only the last walker.
    for (std::size_t i = 0; i < last; ++i) walker(i).setActive(false);
    holdAt(walker(last), 0.2f);
    step();
    // Counted after the step and right before the tap, so the increase can come only from the
    // strike.
    const int salvoes = count("salvo");
    tapNextFrame();
    EXPECT_EQ(count("salvo"), salvoes + 1);
    EXPECT_EQ(events("salvo").back()["niveau"], 1);
}

TEST_F(GameControlTest, NextSalvoStartsWhenTheLastWalkerLeavesUnstruck) {
    startMatch();
    while (game().tailleSalve > 0) {
        holdAt(walker(static_cast<std::size_t>(game().quelZomb)), -0.3f);
        step();
    }
    game().gameState = 10;  // it walks past the character instead of eating him
    const std::size_t last = static_cast<std::size_t>(game().quelZomb);
    const int salvoes = count("salvo");
    // 0.7 is past the right-hand end of the walk, where a walker leaves and its copy becomes free.
    body(walker(last)).setPosition({0.7f, -0.177f});
    step();
    EXPECT_EQ(count("salvo"), salvoes + 1);
    // The copy it left free is the first one the new salvo takes: it walks in again.
    EXPECT_EQ(game().zomb.back(), &walker(last));
    EXPECT_FLOAT_EQ(xOf(walker(last)), -0.7f);
}

TEST_F(GameControlTest, FatZombieClosingASalvoStartsTheNextOnItsFirstHit) {
    startMatch();
    clearField();
    // With nobody left to release, the fat zombie stands as the salvo's closing walker; the 1
    // passed to activation marks it as the last.
    game().tailleSalve = 0;
    auto* fat = pool().GetPooledObject("Zombie1");
    game().zomb.push_back(fat);
    fat->getComponent<Zombie1Script>()->activation(1, false, 0);
    holdAt(*fat, 0.15f);
    step();
    const int salvoes = count("salvo");
    tapNextFrame();
    EXPECT_EQ(count("salvo"), salvoes + 1) << "first hit";
    EXPECT_EQ(count("head"), 0);
    // Three hits take its head. It is put back at 0.15 before each further one because it does not
    // stay there by itself, and the eight steps outlast the stun, during which a hit would not
    // count.
    for (int hit = 2; hit <= 3; ++hit) {
        step(8);  // the stun lasts six physics steps
        holdAt(*fat, 0.15f);
        step();
        tapNextFrame();
    }
    EXPECT_EQ(count("salvo"), salvoes + 1) << "its head does not start another";
    EXPECT_EQ(count("head"), 1);
}

TEST_F(GameControlTest, BrainStrikeNeedsTwoSalvoEndsSinceTheLastAndHoldsTheNextSalvo) {
    startMatch();
    clearField();
    // Enough salvo ends for the next strike to become a brain strike. The second argument of
    // departTete, 1, marks the salvo's last walker, and the final one asks for the brain.
    game().cerveauCount = 3;
    const int salvoes = count("salvo");
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    EXPECT_TRUE(game().ralentiCerveau);
    EXPECT_EQ(game().cerveauCount, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.33333334f);
    // The physics step shrinks with the time scale: a frame of 1/60 s covers a third of that in
    // game time, so physics still advances once per frame.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.33333334f / 60);
    EXPECT_EQ(count("salvo"), salvoes) << "the next salvo waits for the brain";
    EXPECT_TRUE(events("head").back()["brain"].get<bool>());

    // Ending the brain does two things: it restores full speed and launches the salvo that was
    // held.
    game().finCerveau();
    EXPECT_FALSE(game().ralentiCerveau);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(count("salvo"), salvoes + 1);

    // Two more salvo ends: the count reaches 2, not enough; a normal head flies.
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    EXPECT_EQ(game().cerveauCount, 2);
    EXPECT_FALSE(game().ralentiCerveau);
    EXPECT_FALSE(events("head").back()["brain"].get<bool>());
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    EXPECT_TRUE(game().ralentiCerveau) << "the third end after a brain";
}

// In a window the slow motion's pictures of the stage are decoded ahead a brain before it.
TEST_F(GameControlTest, ABrainAwayFromSlowMotionItsPicturesAreAskedFor) {
    startMatch();
    clearField();
    platform::PicturePreloader& preloader = platform::PicturePreloader::instance();
    preloader.setEnabled(true);
    const platform::Sprite slow = platform::Resources::load("Fonds/Fond" + std::to_string(vars().quelleDeco) + "/1");
    // From 0 the first salvo end brings the count to 1, too early to ask for pictures; the second
    // brings it to 2, and the stage's first slow-motion picture must then be there to take.
    game().cerveauCount = 0;
    game().departTete(0, 1, 0.14f, -0.157f, false, false);
    EXPECT_FALSE(preloader.take(*slow.texture()).has_value()) << "two brains away";
    game().departTete(0, 1, 0.14f, -0.157f, false, false);
    EXPECT_TRUE(preloader.take(*slow.texture()).has_value()) << "one brain away";
    // The preloader is a single shared instance, so it is switched off again once the test is done
    // with it.
    preloader.setEnabled(false);
}

TEST_F(GameControlTest, PausingDuringBrainSlowMotionResumesAtOneThird) {
    startMatch();
    game().cerveauCount = 3;
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    // gestionPause toggles. The first call stops time, and the second must return to the brain's
    // third, not to 1, because ralentiCerveau is still set.
    game().gestionPause();
    EXPECT_EQ(game().gameState, 3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    step(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "recovery leaves a pause alone";
    game().gestionPause();
    EXPECT_EQ(game().gameState, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.33333334f);
}

TEST_F(GameControlTest, DeathSlowMotionLastsSixtyStepsThenRecovers) {
    startMatch();
    game().death(0.5f, 0, 0.3f, -0.177f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // The step count is exact on both sides: after 59 the slow motion still holds, and the 60th
    // ends it.
    step(59);
    EXPECT_TRUE(game().ralentiMort);
    step(1);
    EXPECT_FALSE(game().ralentiMort);
    EXPECT_EQ(game().tempsRalentiMort, 60);
    // 0.1 × 1.08 per frame from the frame the slow motion ends: below 1 for 29 frames.
    step(28);
    // The frame that ended the slow motion already multiplied once, so 28 more make 0.1 × 1.08^29,
    // about 0.93. The next would give about 1.006 and is cut to 1.
    EXPECT_LT(Time::timeScale(), 1);
    step(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(GameControlTest, DeathTwiceActsOnce) {
    startMatch();
    game().death(0.5f, 0, 0.3f, -0.177f);
    // A second zombie reaching him at another place must neither record another death nor run the
    // ending again.
    game().death(0.5f, 0, 0.31f, -0.177f);
    EXPECT_EQ(count("death"), 1);
    EXPECT_EQ(game().gameState, 10);
    EXPECT_TRUE(game().canvasGameOver->activeSelf());
    EXPECT_FALSE(game().canvasJeu->activeSelf());
}

TEST_F(GameControlTest, StageChangePendingHoldsSalvoes) {
    startMatch();
    // The pending change makes lancementSalve return without a salvo, even though the match is in
    // play.
    CanvasLevelUpScript::instance->doitChanger = true;
    const int salvoes = count("salvo");
    game().lancementSalve(false);
    EXPECT_EQ(count("salvo"), salvoes);
    CanvasLevelUpScript::instance->doitChanger = false;
}

// Baskets of an unbroken run score 1 … 10 and then 10 each; a miss restarts the run.
TEST_F(GameControlTest, BasketsScoreTheRaisedMultiplier) {
    startMatch();
    // The multiplier is raised before it scores, so the first basket gives 1, not 0. It stops at
    // 10: the total is 55 + 10 + 10 = 75.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10};
    int total = 0;
    for (int points : expected) {
        game().panierMarque(false, 0);
        total += points;
        EXPECT_EQ(events("basket").back()["points"], points);
    }
    EXPECT_EQ(game().score, total);
    game().panierRate();
    game().panierMarque(false, 0);
    EXPECT_EQ(events("basket").back()["points"], 1);
}

struct BasketCase {
    const char* what;
    int multiBefore;
    bool disco;
    int type;
    int bonus;
    int points;
};

TEST_F(GameControlTest, DiscoAndSpecialHeadsScore) {
    startMatch();
    // Worked through: a plain disco head takes no stage bonus and gives 10; multiplier 2 is raised
    // to 3 and adds 2, making 5; 0 is raised to 1 and adds 4, also 5; the special disco head gives
    // 10 + 3 = 13.
    const BasketCase cases[] = {
        {"disco head: 10 whatever the multiplier", 3, true, 0, 2, 10},
        {"special head: the raised multiplier plus the stage bonus", 2, false, -10, 2, 5},
        {"special head of stage 6", 0, false, -16, 4, 5},
        {"special disco head", 7, true, -13, 3, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, because the basket before it has changed the multiplier.
        game().multiplicateurScript->multi = c.multiBefore;
        CanvasLevelUpScript::instance->points = c.bonus;
        const int before = game().score;
        game().panierMarque(c.disco, c.type);
        EXPECT_EQ(game().score - before, c.points);
    }
}

TEST_F(GameControlTest, BestScoreFollowsTheScore) {
    startMatch();
    // The score runs 1, 3, 6, so it passes the old best of 2 at the second basket and must carry
    // it along from there.
    vars().bestScore = 2;
    for (int i = 0; i < 3; ++i) game().panierMarque(false, 0);
    EXPECT_EQ(game().score, 6);
    EXPECT_EQ(vars().bestScore, 6);
}

// A kill counter from 1: a kill that brings it above 3 may drop a coin (one in four), which sets it
// back to 0. Over many kills no coin comes before the counter passes 3 again.
TEST_F(GameControlTest, CoinsDropOnlyAfterThreeKillsSinceTheLast) {
    startMatch();
    const int coinsBefore = vars().coins;
    int sinceLast = 0, drops = 0;
    for (int kill = 0; kill < 400; ++kill) {
        const int before = game().coinsPartie;
        // Read before the kill, which raises the counter by one and only then decides; hence the +
        // 1 in the check below.
        const int counter = game().coinsCount;
        game().departTete(0, 2, 0.14f, -0.157f, false, false);
        ++sinceLast;
        if (game().coinsPartie > before) {
            ++drops;
            EXPECT_GT(counter + 1, 3);
            EXPECT_EQ(game().coinsCount, 0);
            sinceLast = 0;
        }
        clearField();
    }
    // After a drop, three kills cannot pay and each later one pays one time in four, about 3 + 4 =
    // 7 kills a coin. 400 kills give about 57, and the wide limits allow for chance.
    EXPECT_GT(drops, 40);
    EXPECT_LT(drops, 120);
    EXPECT_EQ(vars().coins - coinsBefore, drops) << "every coin goes into the purse as it pops";
    EXPECT_EQ(count("coin"), drops);
}

TEST_F(GameControlTest, SaviorCoinsFollowTheUpgrade) {
    startMatch();
    // Each leading price of 0 stands for a level already bought: three zeros make level 3, which
    // pays two coins.
    vars().saviorPrices = {0, 0, 0, 2, 3, 3};  // level 3: power 2
    const int before = game().coinsPartie;
    game().activeCoinsSavior();
    EXPECT_EQ(game().coinsPartie - before, 2);
    const auto coins = events("coin");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_TRUE(coins[0]["savior"].get<bool>());
}

TEST_F(GameControlTest, InnocentStruckLosesThroughOops) {
    startMatch();
    // Type 13 is an innocent. No head flies; the match goes to state 2 through oops, under the
    // same 0.1 time scale as a death.
    game().departTete(13, 2, 0.2f, -0.177f, false, false);
    EXPECT_EQ(game().gameState, 2);
    EXPECT_EQ(count("oops"), 1);
    EXPECT_EQ(count("head"), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST_F(GameControlTest, ASecondTapBeforeTheStartDoesNotLaunchASecondSalvo) {
    tap(0, 0);
    tap(0, 0);
    // Gives the start time to go through, so that a second launch would have been recorded by now.
    step(30);
    EXPECT_EQ(count("salvo"), 1);
    EXPECT_EQ(game().gameState, 1);
}

}  // namespace
}  // namespace play_tests
