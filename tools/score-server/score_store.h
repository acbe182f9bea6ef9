// The server's storage in Redis: players (salt and hash of their token), the board (one sorted
// set, one best score per player), the submissions counted per player and minute, the
// registrations counted per client address and minute, and the
// digests of the runs already counted. Every command passes outside text as a separate
// argument, never inside the command's text. Connections are pooled, one per request at a time,
// and a connection that failed is dropped and made again on next use, so the store recovers by
// itself when Redis comes back.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct redisContext;

namespace scoreserver {

// Redis could not be reached or answered with an error.
struct StoreDown {
    std::string reason;
};

struct BoardRow {
    long rank = 0;  // 1 for the best
    std::string player;
    std::int64_t score = 0;
};

struct PlayerRank {
    BoardRow own;
    std::vector<BoardRow> around;  // the rows just above and below, the player's own among them
};

enum class Stored { Counted, AlreadyCounted };

template <class T>
struct Result {
    std::optional<T> value;
    std::string down;  // non-empty: Redis was down and `value` is empty
    bool ok() const { return down.empty(); }
};

class ScoreStore {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 6379;
        std::string prefix = "qm";  // every key starts with it
        double timeoutSeconds = 2;
    };
    explicit ScoreStore(Options options);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // false when the id was taken (the caller draws another).
    Result<bool> addPlayer(const std::string& id, const std::string& salt, const std::string& hash);
    struct Secret {
        std::string salt, hash;
    };
    Result<Secret> player(const std::string& id);  // empty value: no such player
    // This minute's count of submissions by the player, this one included.
    Result<long> countSubmission(const std::string& id, std::int64_t minute);
    // This minute's count of registrations from the client address, this one included.
    Result<long> countRegistration(const std::string& address, std::int64_t minute);
    // One best per player: the score only ever rises. A run (by its digest) counts once.
    Result<Stored> store(const std::string& id, std::int64_t score, const std::string& runDigest);
    Result<std::vector<BoardRow>> top(int count);
    Result<PlayerRank> rank(const std::string& id, int around);  // empty value: no score yet

private:
    class Connection;
    std::unique_ptr<Connection> acquire(std::string& down);
    // Counts one more under the key for this minute; the key expires a minute after it ends.
    Result<long> countInMinute(const std::string& name, std::int64_t minute);
    void release(std::unique_ptr<Connection> connection);
    std::string key(const std::string& name) const { return options_.prefix + ":" + name; }

    Options options_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace scoreserver
