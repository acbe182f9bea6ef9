// What the local game service remembers, in one JSON file of the private data folder: per
// leaderboard the player's ten best scores with the date each was set, and per achievement the
// date it was unlocked. Written atomically (a crash leaves the old file or the new one); a file
// that cannot be understood is moved aside with one warning and the records start empty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class GameServiceStore {
public:
    static constexpr std::size_t kTopScores = 10;
    static constexpr const char* kFileName = "gameservice.json";

    struct Score {
        std::int64_t value = 0;
        std::int64_t date = 0;  // seconds since 1970 (UTC)
    };

    // The file in the current private data folder, and where a damaged one is moved.
    static std::string path();
    static std::string asidePath() { return path() + ".corrupt"; }

    // Reads the file; a missing file is an empty record, a damaged one is moved aside.
    void load();
    // Writes the whole record; false (and one warning) when the file could not be replaced.
    bool save() const;

    // Best first; equal scores keep the earlier date first.
    const std::vector<Score>& scores(const std::string& leaderboardId) const;
    // Adds `value` unless it is 0 or the same score is already on the board; keeps the ten best.
    // True when the board changed.
    bool addScore(const std::string& leaderboardId, std::int64_t value, std::int64_t date);

    bool isUnlocked(const std::string& achievementId) const;
    std::int64_t unlockDate(const std::string& achievementId) const;  // 0 while locked
    // True when it was locked before.
    bool unlock(const std::string& achievementId, std::int64_t date);

    std::string toJson() const;
    // False (records untouched) when `text` is not a record this store wrote.
    bool fromJson(const std::string& text, std::string& why);

private:
    std::map<std::string, std::vector<Score>> boards_;
    std::map<std::string, std::int64_t> unlocked_;
};

}  // namespace platform
