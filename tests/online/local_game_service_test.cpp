// The local game service in the real game: answers at the start of a later frame, signed-out
// reports refused and dropped, records kept across restarts, its two screens closed by their
// button or the back key (which the game then does not see), and the unlock banner's place.
#include "platform/local/local_game_service.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "online/game_center_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/local/achievement_banner.h"
#include "platform/local/game_service_screen.h"
#include "platform/local/game_service_store.h"
#include "platform/modules.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/game_center_buttons.h"

namespace {

using platform::GameServiceScreen;
using platform::LeaderboardScores;
using platform::SignInStatus;

// The request helpers share one pattern: start the call, step the game, return what the callback
// stored. The callbacks write to locals by reference, so an answer has to arrive during that step,
// before the helper returns.
class LocalGameServiceTest : public testing_support::GameOverFixture {
protected:
    platform::LocalGameService& service() { return *dynamic_cast<platform::LocalGameService*>(platform::gameService()); }

    // The answer must still be empty when authenticate() returns and be filled after the step,
    // which checks the deferral on every sign-in.
    SignInStatus signIn() {
        std::optional<SignInStatus> answer;
        service().authenticate([&](SignInStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "answered inside the call";
        step();
        EXPECT_TRUE(answer);
        return answer.value_or(SignInStatus::InternalError);
    }
    // False stands for a refusal and for an answer that did not come in the step; a test that
    // needs to tell them apart has to use its own callback.
    bool report(std::int64_t score) {
        std::optional<bool> ok;
        service().reportScore(score, platform::leaderboardId(), [&](bool r) { ok = r; });
        step();
        return ok.value_or(false);
    }
    // The index is a position in achievementIds(); a percent below 100 reports progress without
    // unlocking.
    bool unlock(int index, double percent = 100) {
        std::optional<bool> ok;
        service().reportProgress(platform::achievementIds()[static_cast<std::size_t>(index)], percent,
                                 [&](bool r) { ok = r; });
        step();
        return ok.value_or(false);
    }
    // Asks for a single row centred on the player, so a good answer has one row however many
    // scores are kept.
    LeaderboardScores best() {
        LeaderboardScores result;
        service().loadScores(platform::leaderboardId(), platform::LeaderboardStart::PlayerCentered, 1,
                             platform::LeaderboardCollection::Public, platform::LeaderboardTimeSpan::AllTime,
                             [&](const LeaderboardScores& r) { result = r; });
        step();
        return result;
    }
    // Loads a new store from the file, so a check on it sees what was saved and not what the
    // service holds in memory.
    platform::GameServiceStore fileOnDisk() {
        platform::GameServiceStore store;
        store.load();
        return store;
    }
    // A closed screen may still be listed among the roots, so one marked destroyed counts as gone.
    platform::GameObject* screen() const {
        for (auto* root : engine.roots())
            if (root->name() == GameServiceScreen::kRootName && !root->destroyed()) return root;
        return nullptr;
    }
    // Depth first, starting with the root itself, and the first match wins. Rows repeat names such
    // as "Score" and "Band", so search from the row and not from the screen.
    platform::GameObject* findUnder(platform::GameObject& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (auto* c : root.children())
            if (auto* found = findUnder(*c, name)) return found;
        return nullptr;
    }
    // The world rectangle of an element: left, bottom, right, top.
    static std::array<float, 4> bounds(const platform::GameObject& o) {
        const auto corners = o.getComponent<platform::RectTransform>()->worldCorners();
        // Starts from one real corner and widens to the others, so the result does not depend on
        // the order of the corners.
        std::array<float, 4> b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& c : corners) {
            b[0] = std::min(b[0], c.x), b[1] = std::min(b[1], c.y);
            b[2] = std::max(b[2], c.x), b[3] = std::max(b[3], c.y);
        }
        return b;
    }
    static bool overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
        // The comparisons are strict: a rectangle ending at 0.5 and one starting at 0.5 touch but
        // do not overlap.
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    }
};

TEST_F(LocalGameServiceTest, SignedInReportsAreKeptDatedAndAnsweredOnALaterFrame) {
    // A fixed clock gives the saved dates a value the test can compare exactly.
    service().setClock([] { return std::int64_t{1766650000}; });
    EXPECT_EQ(signIn(), SignInStatus::Success);
    EXPECT_TRUE(service().isAuthenticated());
    EXPECT_TRUE(report(120));
    EXPECT_TRUE(report(650));
    EXPECT_TRUE(unlock(0));
    const auto scores = best();
    ASSERT_TRUE(scores.ok);
    ASSERT_TRUE(scores.playerScore);
    EXPECT_EQ(scores.playerScore->formattedValue, "650");
    EXPECT_EQ(scores.playerScore->rank, 1);
    EXPECT_EQ(scores.rows.size(), 1u);
    const auto disk = fileOnDisk();
    ASSERT_EQ(disk.scores(platform::leaderboardId()).size(), 2u);
    // The file keeps both scores best first, so the earlier 120 is at index 1.
    EXPECT_EQ(disk.scores(platform::leaderboardId())[1].value, 120);
    EXPECT_EQ(disk.scores(platform::leaderboardId())[1].date, 1766650000);
    EXPECT_EQ(disk.unlockDate(platform::achievementIds()[0]), 1766650000);
}

TEST_F(LocalGameServiceTest, WhileSignedOutReportsAreRefusedAndDroppedNotSentLater) {
    EXPECT_EQ(signIn(), SignInStatus::Success);
    platform::driverHooks().service(false);
    // No step is needed: the service counts as signed out as soon as the hook turns it off.
    EXPECT_FALSE(service().isAuthenticated());
    EXPECT_EQ(signIn(), SignInStatus::NetworkError);
    EXPECT_FALSE(report(500));
    EXPECT_FALSE(unlock(1));
    EXPECT_FALSE(best().ok);

    platform::driverHooks().service(true);
    EXPECT_EQ(signIn(), SignInStatus::Success);
    // If the refused 500 had been queued, it would show up after this second sign-in.
    EXPECT_FALSE(best().playerScore);
    EXPECT_FALSE(fileOnDisk().isUnlocked(platform::achievementIds()[1]));
    // Refused reports do not even cause a save, so no record file has been created.
    EXPECT_FALSE(platform::Storage::exists(platform::GameServiceStore::path()));
}

TEST_F(LocalGameServiceTest, PartialProgressAndUnknownIdsUnlockNothing) {
    signIn();
    // Progress short of 100 is accepted, hence true, yet it leaves the achievement locked.
    EXPECT_TRUE(unlock(4, 99.5));
    std::optional<bool> ok;
    service().reportProgress("no.such.achievement", 100, [&](bool r) { ok = r; });
    // This callback reads the first one's answer, so it relies on answers coming in the order of
    // the calls. The result is true only if both were accepted.
    service().reportScore(10, "no.such.board", [&](bool r) { ok = r && *ok; });
    step();
    EXPECT_EQ(ok, false);
    EXPECT_FALSE(fileOnDisk().isUnlocked(platform::achievementIds()[4]));
    EXPECT_FALSE(service().banner().showing());
}

TEST_F(LocalGameServiceTest, ScoresAndUnlocksSurviveARestart) {
    signIn();
    report(300);
    unlock(7);
    // Taking the fixture down and up inside one test plays the part of a restart, so the score and
    // the unlock have to come back from the file.
    TearDown();
    SetUp();
    signIn();
    const auto scores = best();
    ASSERT_TRUE(scores.playerScore);
    EXPECT_EQ(scores.playerScore->value, 300);
    EXPECT_TRUE(fileOnDisk().isUnlocked(platform::achievementIds()[7]));
}

TEST_F(LocalGameServiceTest, TheLeaderboardScreenListsTheScoresAndItsCloseButtonShutsIt) {
    openGameScene();
    step();
    report(90);
    report(410);
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kLeaderboard));
    step(2);
    ASSERT_TRUE(screen());
    EXPECT_TRUE(service().screenShowing());
    auto* first = findUnder(*screen(), "LeaderboardRow0");
    ASSERT_TRUE(first);
    // The first row shows 410 although 90 was reported before it: the screen follows the rank, not
    // the order of the reports.
    EXPECT_EQ(findUnder(*first, "Score")->getComponent<platform::Text>()->text(), "410");
    EXPECT_TRUE(findUnder(*screen(), "LeaderboardRow1"));
    EXPECT_FALSE(findUnder(*screen(), "LeaderboardRow2"));

    // A tap on the screen does not reach the start screen behind it.
    tap(0, 0);
    // Twenty steps give a leaked tap time to start a run, which would move gameState away from 0.
    step(20);
    EXPECT_EQ(game().gameState, 0);
    ASSERT_TRUE(platform::EventSystem::queueClick(GameServiceScreen::kCloseButtonName));
    step(2);
    EXPECT_FALSE(screen());
    EXPECT_FALSE(service().screenShowing());
}

TEST_F(LocalGameServiceTest, OnASharedBoardOnlyThePlayersOwnRowIsMarked) {
    openGameScene();
    step();
    // Built directly rather than through the service, because the local records hold no other
    // players to list.
    GameServiceScreen board(engine, "LEADERBOARD", [] {});
    board.showLeaderboard({{1, "40", 0, "Player 1a2b3c"}, {2, "31", 0, "Player 4d5e6f"}, {13, "9", 0, "You", true}});
    step();
    ASSERT_TRUE(screen());
    // Returns the colour of a row's background; rows 0 and 1 must differ from row 2, the one
    // flagged as the player's.
    auto band = [&](int i) {
        return findUnder(*findUnder(*screen(), "LeaderboardRow" + std::to_string(i)), "Band")
            ->getComponent<platform::Image>()
            ->color();
    };
    for (int i : {0, 1}) {
        auto* row = findUnder(*screen(), "LeaderboardRow" + std::to_string(i));
        ASSERT_TRUE(row);
        EXPECT_FALSE(findUnder(*row, "OwnRow")) << i;
        EXPECT_NE(band(i), band(2)) << i;
    }
    auto* own = findUnder(*screen(), "LeaderboardRow2");
    ASSERT_TRUE(own && findUnder(*own, "OwnRow"));
    // Rows are named by their place in the list while the text shows the rank, so the third row,
    // LeaderboardRow2, reads 13.
    EXPECT_EQ(findUnder(*own, "Rank")->getComponent<platform::Text>()->text(), "13");
    // The marks stand at the band's two ends, inside it.
    const auto whole = bounds(*findUnder(*own, "Band"));
    const auto left = bounds(*findUnder(*own, "Left")), right = bounds(*findUnder(*own, "Right"));
    EXPECT_NEAR(left[0], whole[0], 1e-4f);
    EXPECT_NEAR(right[2], whole[2], 1e-4f);
    // The two marks must leave a gap between them and not merge into one strip.
    EXPECT_LT(left[2], right[0]);
}

TEST_F(LocalGameServiceTest, TheBackKeyClosesTheAchievementsScreenAndTheGameDoesNotSeeIt) {
    openGameScene();
    step();
    unlock(3);
    loseRun(0, 0, 10);
    // The button clicked next belongs to the game over panel, so the run has to end and the panel
    // settle in state 22 first.
    ASSERT_TRUE(stepUntilState(22));
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kAchievementsGameOver));
    step(2);
    ASSERT_TRUE(screen());
    auto* open = findUnder(*screen(), "Achievement3");
    auto* closed = findUnder(*screen(), "Achievement4");
    ASSERT_TRUE(open && closed);
    EXPECT_TRUE(findUnder(*open, "Unlocked"));
    EXPECT_FALSE(findUnder(*closed, "Unlocked"));

    // Taken before the key press: a scene load after it would raise the count and reveal that the
    // game had seen the key too.
    const std::size_t scenesBefore = platform::Trace::recorded("scene").size();
    platform::InputState::keyDown(platform::Key::Escape);
    step();
    EXPECT_FALSE(screen());
    // The wait leaves time for a delayed scene change, so the checks below do not pass merely by
    // being early.
    step(60);
    // The panel's own back action (quit to the start screen) did not run.
    EXPECT_EQ(platform::Trace::recorded("scene").size(), scenesBefore);
    EXPECT_EQ(panel().state, 22);
}

TEST_F(LocalGameServiceTest, SignedOutTheScreensDoNotOpen) {
    openGameScene();
    // Turned off only after the scene is open, so the button is there to click and only the
    // service stands in the way.
    platform::driverHooks().service(false);
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kLeaderboard));
    step(3);
    EXPECT_FALSE(screen());
}

TEST(GameServiceChoice, TheLocalServiceIsTheDefaultAndStandsInForOneThisBuildLacks) {
    struct Case {
        const char* setting;
        std::size_t warnings;
    };
    // An unknown service name still yields the local service, but with one warning; the default
    // name yields none.
    for (const Case& c : {Case{"local", 0}, Case{"elsewhere", 1}}) {
        SCOPED_TRACE(c.setting);
        // The setting has to be in place before installModules(), which picks the service from it.
        platform::Settings::set("gameService", c.setting);
        // Cleared for each case, or warnings from an earlier one would be counted again.
        platform::Trace::clearRecorded();
        platform::Trace::setRecording(true);
        platform::Engine engine;
        auto modules = platform::installModules(engine, {true});
        EXPECT_TRUE(dynamic_cast<platform::LocalGameService*>(platform::gameService()));
        EXPECT_EQ(platform::Trace::recorded("warning").size(), c.warnings);
        // The engine is given raw pointers, so each module is taken out of it before clear()
        // destroys the modules.
        for (auto& m : modules) engine.removeModule(m.get());
        modules.clear();
        // Destroying the modules must also unregister the service, or the global pointer would
        // outlive it.
        EXPECT_EQ(platform::gameService(), nullptr);
        platform::Trace::setRecording(false);
    }
    // Settings are shared by the whole process, so the changed name must not reach later tests.
    platform::Settings::resetToDefaults();
}

// The parameter is the screen's width and height.
class BannerPlace : public LocalGameServiceTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BannerPlace, AnUnlockDuringPlaySlidesInClearOfTheScoreAndTheHoopThenLeaves) {
    // Set before the scene opens, so the layout is built for this size from the start.
    platform::Screen::setSize(GetParam().first, GetParam().second);
    openGameScene();
    tap(0, 0);  // the run starts as a player starts it, with the in-match overlay
    step(40);
    ASSERT_EQ(game().gameState, 1);
    ASSERT_TRUE(game().textScore->gameObject().activeInHierarchy());
    // The unlock comes from the game's own scoring, not from a report made by the test, so the
    // whole path to the banner is covered.
    for (int i = 0; i < 10; ++i) game().panierMarque(true, 0);
    step();
    ASSERT_TRUE(service().banner().showing());
    auto* banner = service().banner().object();
    ASSERT_TRUE(banner);
    const float startX = banner->transform().position().x;
    // Counts 60 frames to a second; the cast drops a fraction of a frame, and two extra steps make
    // sure the slide has ended.
    step(static_cast<int>(platform::AchievementBanner::kSlideSeconds * 60) + 2);
    const float restX = banner->transform().position().x;
    // The banner comes in from the right, so its resting place has the smaller x.
    EXPECT_GT(startX, restX);
    const auto card = bounds(*banner);
    EXPECT_LE(card[2], 0.5f);  // whole on screen
    auto* score = game().textScore;
    ASSERT_TRUE(score);
    EXPECT_FALSE(overlap(card, bounds(score->gameObject())));
    // The hoop: the backboard and the rim with its net, wherever its pieces are drawn.
    auto* hoop = engine.find("Panier");
    ASSERT_TRUE(hoop);
    for (auto* piece : hoop->children()) {
        const float x = piece->transform().position().x, y = piece->transform().position().y;
        // Only the centre of each piece is tested, so the card is widened by 0.15 on every side to
        // allow for its size. With a right edge at 0.4, a piece at x 0.5 fails if its y is in
        // range too.
        EXPECT_FALSE(card[0] - 0.15f < x && x < card[2] + 0.15f && card[1] - 0.15f < y && y < card[3] + 0.15f)
            << piece->name();
    }
    // Waits out the hold and the slide back, with four steps to spare.
    step(static_cast<int>((platform::AchievementBanner::kHoldSeconds + platform::AchievementBanner::kSlideSeconds) * 60) + 4);
    EXPECT_FALSE(service().banner().showing());
}

// Three shapes, 16:9, 20:9 and 4:3, since the room around the score and the hoop changes with the
// proportions.
INSTANTIATE_TEST_SUITE_P(Screens, BannerPlace,
                         testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1536, 2048}));

}  // namespace
