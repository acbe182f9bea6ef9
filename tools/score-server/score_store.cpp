/*
 * Runs each storage operation as one or two Redis commands over a pooled connection. The
 * operations share one path: acquire a connection, run the commands, copy what is needed out of
 * the reply, release the connection. An error text lands in the result's `down`, so an empty value
 * with an empty `down` means that nothing was found, not that Redis failed. The lock guards only
 * the list of idle connections; one in use belongs to a single call.
 */
#include "score_store.h"

#include <hiredis/hiredis.h>

#include <cmath>
#include <sys/time.h>

namespace scoreserver {
namespace {

// Raises the score and marks the run counted in one step, so a failure half-way can never mark a
// run whose score was not kept. Both keys share a hash tag: one slot in a cluster.
constexpr const char* kStoreScript =
    "if redis.call('SADD', KEYS[2], ARGV[3]) == 0 then return 0 end\n"
    "redis.call('ZADD', KEYS[1], 'GT', ARGV[1], ARGV[2])\n"
    "return 1\n";

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

timeval toTimeval(double seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    tv.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
    return tv;
}

// Redis sends the board's scores as text, since a sorted set holds them as doubles, which are
// exact for whole numbers up to 2^53. "1500" gives 1500; a null reply or another type gives 0.
std::int64_t toScore(const redisReply* r) {
    if (!r) return 0;
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type == REDIS_REPLY_STRING)
        return static_cast<std::int64_t>(std::llround(std::strtod(r->str, nullptr)));
    return 0;
}

}  // namespace

class ScoreStore::Connection {
public:
    explicit Connection(redisContext* c) : context_(c) {}
    ~Connection() {
        if (context_) redisFree(context_);
    }
    // Runs one command; an empty reply with `down` set when Redis failed (the connection is then
    // no good and is dropped).
    Reply run(const std::vector<std::string>& args, std::string& down) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data())));
        // No reply at all means the connection failed, and broken_ keeps it out of the pool. An
        // error reply came over a working connection, so only the reply is dropped and the
        // connection can be used again.
        if (!reply) {
            down = context_->errstr[0] ? context_->errstr : "no reply from Redis";
            broken_ = true;
        } else if (reply->type == REDIS_REPLY_ERROR) {
            down = std::string("Redis: ") + reply->str;
            reply.reset();
        }
        return reply;
    }
    bool broken() const { return broken_; }

private:
    redisContext* context_;
    bool broken_ = false;
};

ScoreStore::ScoreStore(Options options) : options_(std::move(options)) {}
ScoreStore::~ScoreStore() = default;

// The lock is let go before connecting, so a slow Redis does not hold up calls that take or return
// a pooled connection.
std::unique_ptr<ScoreStore::Connection> ScoreStore::acquire(std::string& down) {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    const timeval timeout = toTimeval(options_.timeoutSeconds);
    redisContext* c = redisConnectWithTimeout(options_.host.c_str(), options_.port, timeout);
    // hiredis returns null when it cannot allocate a context; with `err` set there is a context,
    // which still has to be freed.
    if (!c || c->err) {
        down = "cannot reach Redis at " + options_.host + ":" + std::to_string(options_.port) +
               (c ? std::string(": ") + c->errstr : std::string());
        if (c) redisFree(c);
        return nullptr;
    }
    // The timeout given above covers connecting only; this one bounds the commands that follow.
    redisSetTimeout(c, timeout);
    return std::make_unique<Connection>(c);
}

void ScoreStore::release(std::unique_ptr<Connection> connection) {
    if (!connection || connection->broken()) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

Result<bool> ScoreStore::addPlayer(const std::string& id, const std::string& salt, const std::string& hash) {
    Result<bool> result;
    auto c = acquire(result.down);
    if (!c) return result;
    const std::string k = key("player:" + id);
    // HSETNX sets the salt only when the id has none, so of two servers drawing the same id just
    // one gets 1. Until the HSET below the player has no hash, and player() reports such an id as
    // unknown.
    if (auto r = c->run({"HSETNX", k, "salt", salt}, result.down)) {
        if (r->integer == 1) {
            if (c->run({"HSET", k, "hash", hash}, result.down)) result.value = true;
        } else {
            result.value = false;
        }
    }
    release(std::move(c));
    return result;
}

Result<ScoreStore::Secret> ScoreStore::player(const std::string& id) {
    Result<Secret> result;
    auto c = acquire(result.down);
    if (!c) return result;
    if (auto r = c->run({"HMGET", key("player:" + id), "salt", "hash"}, result.down)) {
        // HMGET answers with two elements even for an absent key, nil for what is missing, so the
        // element types tell whether the player exists.
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 2 && r->element[0]->type == REDIS_REPLY_STRING &&
            r->element[1]->type == REDIS_REPLY_STRING)
            result.value = Secret{r->element[0]->str, r->element[1]->str};
    }
    release(std::move(c));
    return result;
}

Result<long> ScoreStore::countSubmission(const std::string& id, std::int64_t minute) {
    return countInMinute("rate:" + id, minute);
}

Result<long> ScoreStore::countRegistration(const std::string& address, std::int64_t minute) {
    return countInMinute("rate:address:" + address, minute);
}

Result<long> ScoreStore::countInMinute(const std::string& name, std::int64_t minute) {
    Result<long> result;
    auto c = acquire(result.down);
    if (!c) return result;
    const std::string k = key(name + ":" + std::to_string(minute));
    if (auto r = c->run({"INCR", k}, result.down)) {
        result.value = static_cast<long>(r->integer);
        // Only the first count sets the expiry. Each minute has its own key, so a new minute
        // starts from zero without a reset.
        if (r->integer == 1) c->run({"EXPIRE", k, "120"}, result.down);
        if (!result.ok()) result.value.reset();
    }
    release(std::move(c));
    return result;
}

Result<Stored> ScoreStore::store(const std::string& id, std::int64_t score, const std::string& runDigest) {
    Result<Stored> result;
    auto c = acquire(result.down);
    if (!c) return result;
    // "2" tells EVAL that the next two arguments are KEYS and the rest ARGV: score, player,
    // digest. With GT a lower score leaves the board unchanged, yet the run is still marked and
    // the result is Counted.
    if (auto r = c->run({"EVAL", kStoreScript, "2", key("{board}"), key("{board}:runs"), std::to_string(score), id,
                         runDigest},
                        result.down))
        result.value = r->integer == 1 ? Stored::Counted : Stored::AlreadyCounted;
    release(std::move(c));
    return result;
}

Result<std::vector<BoardRow>> ScoreStore::top(int count) {
    Result<std::vector<BoardRow>> result;
    auto c = acquire(result.down);
    if (!c) return result;
    // The end position is inclusive, so 10 rows are 0 to 9. The reply alternates player and score:
    // elements 0 and 1 make rank 1, elements 2 and 3 rank 2. An empty board gives an empty list,
    // not a failure.
    if (auto r = c->run({"ZREVRANGE", key("{board}"), "0", std::to_string(count - 1), "WITHSCORES"}, result.down)) {
        std::vector<BoardRow> rows;
        for (std::size_t i = 0; i + 1 < r->elements; i += 2)
            rows.push_back({static_cast<long>(i / 2 + 1), r->element[i]->str, toScore(r->element[i + 1])});
        result.value = std::move(rows);
    }
    release(std::move(c));
    return result;
}

Result<PlayerRank> ScoreStore::rank(const std::string& id, int around) {
    Result<PlayerRank> result;
    auto c = acquire(result.down);
    if (!c) return result;
    const std::string board = key("{board}");
    auto position = c->run({"ZREVRANK", board, id}, result.down);
    // A player who is not on the board gets a nil reply, and the value stays empty.
    if (position && position->type == REDIS_REPLY_INTEGER) {
        const long index = static_cast<long>(position->integer);
        // Positions count from 0: at index 5 with 2 around, positions 3 to 7 are fetched, which
        // are ranks 4 to 8. The start is held at 0 because Redis counts a negative position from
        // the end.
        const long first = std::max(0L, index - around);
        auto r = c->run({"ZREVRANGE", board, std::to_string(first), std::to_string(index + around), "WITHSCORES"},
                        result.down);
        if (r) {
            PlayerRank rank;
            for (std::size_t i = 0; i + 1 < r->elements; i += 2) {
                BoardRow row{first + static_cast<long>(i / 2) + 1, r->element[i]->str, toScore(r->element[i + 1])};
                if (row.player == id) rank.own = row;
                rank.around.push_back(std::move(row));
            }
            if (!rank.own.player.empty()) result.value = std::move(rank);
        }
    }
    release(std::move(c));
    return result;
}

}  // namespace scoreserver
