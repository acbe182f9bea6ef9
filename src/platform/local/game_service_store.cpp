/*
 * Keeps scores and unlock dates in memory and turns them into JSON and back. load() fills the
 * records from the file through fromJson(); addScore() and unlock() change memory only and report
 * whether anything changed, so save() has to be called afterwards to keep it. Two rules hold
 * between calls: a board is sorted best first with at most kTopScores entries, and an unlock date
 * of 0 means locked and is not stored.
 */
#include "platform/local/game_service_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage.h"

namespace platform {
namespace {

bool betterFirst(const GameServiceStore::Score& a, const GameServiceStore::Score& b) {
    return a.value != b.value ? a.value > b.value : a.date < b.date;
}

bool isWholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

std::string GameServiceStore::path() { return Storage::persistentDataPath() + "/" + kFileName; }

void GameServiceStore::load() {
    // Emptied before anything can fail, so an early return leaves an empty store and not the
    // records of an earlier load.
    boards_.clear();
    unlocked_.clear();
    if (Storage::persistentDataPath().empty()) return;  // no data folder: nothing was ever kept
    const std::string file = path();
    if (!Storage::exists(file)) return;
    std::string why = "it cannot be read";
    // `why` keeps its first text when the read fails, and fromJson() replaces it when the content
    // is refused.
    if (const auto text = Storage::readFile(file); text && fromJson(*text, why)) return;
    // The damaged file has to move before the next save(), which writes to the same path.
    const std::string aside = asidePath();
    if (Storage::moveFile(file, aside))
        logWarning("game service: " + file + " is damaged (" + why +
                   "); starting with no scores or achievements, the damaged file is kept as " + aside);
    else
        logWarning("game service: " + file + " is damaged (" + why +
                   "); starting with no scores or achievements, and it could not be moved aside to " + aside);
}

bool GameServiceStore::save() const {
    const std::string folder = Storage::persistentDataPath();
    if (folder.empty()) {
        logWarningOnce("game service: no data folder ($HOME and $XDG_DATA_HOME are unset): scores are not kept");
        return false;
    }
    if (!Storage::exists(folder)) Storage::createFolder(folder);
    const auto result = Storage::writeFileAtomic(path(), toJson());
    if (!result.ok) logWarning("game service: cannot write " + path() + ": " + result.error);
    return result.ok;
}

const std::vector<GameServiceStore::Score>& GameServiceStore::scores(const std::string& leaderboardId) const {
    // An unknown board gives one shared empty list and, unlike operator[], adds no entry to the
    // map. A known board is returned by reference, so a later addScore() shows through it; copy
    // the list to keep it across a load().
    static const std::vector<Score> none;
    const auto it = boards_.find(leaderboardId);
    return it == boards_.end() ? none : it->second;
}

bool GameServiceStore::addScore(const std::string& leaderboardId, std::int64_t value, std::int64_t date) {
    if (value <= 0) return false;  // a match that scored nothing is no record
    // This may create the board, but an empty board accepts any positive value, so no empty one
    // stays behind.
    auto& board = boards_[leaderboardId];
    if (std::any_of(board.begin(), board.end(), [value](const Score& s) { return s.value == value; })) return false;
    // The board is sorted, so back() is the lowest score. With ten scores down to 40, 30 is
    // refused here, while 45 goes in, is sorted into place and pushes 40 out at the resize.
    if (board.size() >= kTopScores && value <= board.back().value) return false;
    board.push_back({value, date});
    std::stable_sort(board.begin(), board.end(), betterFirst);
    if (board.size() > kTopScores) board.resize(kTopScores);
    return true;
}

bool GameServiceStore::isUnlocked(const std::string& achievementId) const { return unlockDate(achievementId) != 0; }

std::int64_t GameServiceStore::unlockDate(const std::string& achievementId) const {
    const auto it = unlocked_.find(achievementId);
    return it == unlocked_.end() ? 0 : it->second;
}

bool GameServiceStore::unlock(const std::string& achievementId, std::int64_t date) {
    if (isUnlocked(achievementId)) return false;
    // A date of 0 or less is stored as 1, since 0 would read as still locked and fromJson()
    // refuses a file with such a date.
    unlocked_[achievementId] = std::max<std::int64_t>(date, 1);
    return true;
}

std::string GameServiceStore::toJson() const {
    nlohmann::ordered_json j;
    j["version"] = 1;
    // ordered_json keeps keys in the order they are added and holds them in a vector, so a new key
    // in j can invalidate `boards`. The boards are therefore finished before "achievements" is
    // added.
    auto& boards = j["leaderboards"] = nlohmann::ordered_json::object();
    for (const auto& [id, list] : boards_) {
        auto& rows = boards[id] = nlohmann::ordered_json::array();
        for (const Score& s : list) rows.push_back({{"score", s.value}, {"date", s.date}});
    }
    auto& achievements = j["achievements"] = nlohmann::ordered_json::object();
    for (const auto& [id, date] : unlocked_) achievements[id] = date;
    return j.dump(1) + "\n";
}

bool GameServiceStore::fromJson(const std::string& text, std::string& why) {
    // The last argument turns exceptions off: text that does not parse comes back as a discarded
    // value.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto boardsIt = j.find("leaderboards");
    const auto achievementsIt = j.find("achievements");
    if (boardsIt == j.end() || !boardsIt->is_object() || achievementsIt == j.end() || !achievementsIt->is_object()) {
        why = "no leaderboards or achievements";
        return false;
    }
    // Everything is read into locals and moved into the members only at the end, so a refusal
    // halfway leaves the old records as they were.
    std::map<std::string, std::vector<Score>> boards;
    for (auto it = boardsIt->begin(); it != boardsIt->end(); ++it) {
        if (!it->is_array()) {
            why = "leaderboard " + it.key() + " is not a list";
            return false;
        }
        auto& list = boards[it.key()];
        for (const auto& row : *it) {
            // A missing key yields null, which is refused just like 12.5 or a string. One bad row
            // refuses the whole file.
            if (!row.is_object() || !isWholeNumber(row.value("score", nlohmann::json())) ||
                !isWholeNumber(row.value("date", nlohmann::json()))) {
                why = "a score of leaderboard " + it.key() + " is not a whole score and date";
                return false;
            }
            list.push_back({row["score"].get<std::int64_t>(), row["date"].get<std::int64_t>()});
        }
        // The file's own order and length are not relied on, because addScore() needs back() to be
        // the lowest.
        std::stable_sort(list.begin(), list.end(), betterFirst);
        if (list.size() > kTopScores) list.resize(kTopScores);
    }
    std::map<std::string, std::int64_t> unlocked;
    for (auto it = achievementsIt->begin(); it != achievementsIt->end(); ++it) {
        if (!isWholeNumber(*it) || it->get<std::int64_t>() <= 0) {
            why = "achievement " + it.key() + " has no unlock date";
            return false;
        }
        unlocked[it.key()] = it->get<std::int64_t>();
    }
    boards_ = std::move(boards);
    unlocked_ = std::move(unlocked);
    return true;
}

}  // namespace platform
