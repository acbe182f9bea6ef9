// The local game service's record file: the ten best scores in order with their dates, unlock
// dates, the file read back as written, and a damaged file moved aside while the save is untouched.
#include "platform/local/game_service_store.h"

#include <gtest/gtest.h>

#include "platform/storage.h"
#include "platform/trace.h"
#include "state/data_saver.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameServiceStore;
using platform::Storage;

// The store creates this board when its first score is added; tests name it directly because the
// store is used here without the service.
constexpr const char* kBoard = "quillmoor.best";

class GameServiceStoreTest : public testing_support::EngineFixture {
protected:
    // Drops the dates but keeps the store's own order, so one comparison checks the order, the
    // count and the values together.
    static std::vector<std::int64_t> values(const GameServiceStore& store) {
        std::vector<std::int64_t> out;
        for (const auto& s : store.scores(kBoard)) out.push_back(s.value);
        return out;
    }
    // Counts everything recorded so far, so a test that reads 1 twice also shows that nothing
    // warned in between.
    static int warnings() { return static_cast<int>(platform::Trace::recorded("warning").size()); }
};

TEST_F(GameServiceStoreTest, KeepsTheTenBestDistinctScoresBestFirstWithTheirDates) {
    GameServiceStore store;
    // Thirteen scores, twelve of them distinct because 650 comes twice; the best ten end at 5,
    // which leaves out 3 and 1.
    const std::int64_t scores[] = {40, 650, 12, 300, 650, 90, 5, 77, 410, 1, 230, 18, 3};
    // Each call gets its own date, so a date tells which call set a score: 40 has 1000, the first
    // 650 has 1001 and the second would have 1004.
    std::int64_t date = 1000;
    for (auto s : scores) store.addScore(kBoard, s, date++);
    EXPECT_EQ(values(store), (std::vector<std::int64_t>{650, 410, 300, 230, 90, 77, 40, 18, 12, 5}));
    // The repeated 650 kept the date it was first set.
    EXPECT_EQ(store.scores(kBoard).front().date, 1001);
    // Below the tenth: refused; above it: the tenth drops out.
    EXPECT_FALSE(store.addScore(kBoard, 4, date++));
    // 100 falls between 230 and 90, at index 4, and pushes out 5, so 12 becomes the last. The date
    // is not advanced here, so it can be compared below.
    EXPECT_TRUE(store.addScore(kBoard, 100, date));
    EXPECT_EQ(values(store).back(), 12);
    EXPECT_EQ(store.scores(kBoard)[4].value, 100);
    EXPECT_EQ(store.scores(kBoard)[4].date, date);
    EXPECT_TRUE(store.scores("another.board").empty());
    // A score of zero is refused even on a board with room for it.
    EXPECT_FALSE(store.addScore("another.board", 0, date));
}

TEST_F(GameServiceStoreTest, AnAchievementIsUnlockedOnceWithItsFirstDate) {
    GameServiceStore store;
    EXPECT_FALSE(store.isUnlocked("a"));
    EXPECT_TRUE(store.unlock("a", 500));
    EXPECT_FALSE(store.unlock("a", 900));
    EXPECT_EQ(store.unlockDate("a"), 500);
    // Zero is the date of an achievement that is still locked, so it cannot also serve as a real
    // unlock date.
    EXPECT_EQ(store.unlockDate("b"), 0);
}

TEST_F(GameServiceStoreTest, WhatIsSavedIsReadBackByTheNextRun) {
    GameServiceStore first;
    first.addScore(kBoard, 120, 111);
    first.addScore(kBoard, 650, 222);
    first.unlock("quillmoor.ach0", 333);
    ASSERT_TRUE(first.save());

    // The second store shares only the file with the first, so what it returns must have gone
    // through save() and load().
    GameServiceStore next;
    next.load();
    EXPECT_EQ(values(next), (std::vector<std::int64_t>{650, 120}));
    EXPECT_EQ(next.scores(kBoard)[0].date, 222);
    EXPECT_EQ(next.unlockDate("quillmoor.ach0"), 333);
    EXPECT_FALSE(next.isUnlocked("quillmoor.ach1"));
    EXPECT_EQ(warnings(), 0);
}

// A missing file is the normal first run; a file that exists but is empty counts as damaged, as
// the first parameter below shows.
TEST_F(GameServiceStoreTest, NoFileIsAnEmptyRecordWithoutWarning) {
    GameServiceStore store;
    store.load();
    EXPECT_TRUE(store.scores(kBoard).empty());
    EXPECT_EQ(warnings(), 0);
}

// The parameter is the whole text of the record file.
class DamagedServiceFile : public GameServiceStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedServiceFile, IsMovedAsideWithOneWarningAndTheSaveIsUntouched) {
    ASSERT_TRUE(Storage::createFolder(DataSaver::folder()));
    const std::string save = "{\"bestScore\":42}";
    ASSERT_TRUE(Storage::writeFileAtomic(DataSaver::pathFor("Quillmoorsave"), save).ok);
    ASSERT_TRUE(Storage::writeFileAtomic(GameServiceStore::path(), GetParam()).ok);

    GameServiceStore store;
    store.load();
    EXPECT_TRUE(store.scores(kBoard).empty());
    EXPECT_FALSE(store.isUnlocked("quillmoor.ach0"));
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(Storage::exists(GameServiceStore::path()));
    // The text set aside must match the damaged one exactly, so its content is moved and not
    // rewritten.
    EXPECT_EQ(Storage::readFile(GameServiceStore::asidePath()), GetParam());
    EXPECT_EQ(Storage::readFile(DataSaver::pathFor("Quillmoorsave")), save);

    // The service goes on with a fresh file.
    store.addScore(kBoard, 7, 1);
    ASSERT_TRUE(store.save());
    GameServiceStore next;
    next.load();
    EXPECT_EQ(next.scores(kBoard).size(), 1u);
    EXPECT_EQ(warnings(), 1);
}

// In order: an empty file, text cut short, a list at the top level, an object without its
// sections, a score that is text, an unlock dated 0 and a board that is a number. The last three
// are valid JSON with both sections, so parsing alone does not find them.
INSTANTIATE_TEST_SUITE_P(Files, DamagedServiceFile,
                         testing::Values("", "{\"leaderboards\": {", "[1, 2, 3]", "{\"version\": 1}",
                                         "{\"leaderboards\": {\"quillmoor.best\": [{\"score\": \"lots\", \"date\": 1}]},"
                                         " \"achievements\": {}}",
                                         "{\"leaderboards\": {}, \"achievements\": {\"quillmoor.ach0\": 0}}",
                                         "{\"leaderboards\": {\"quillmoor.best\": 5}, \"achievements\": {}}"));

}  // namespace
