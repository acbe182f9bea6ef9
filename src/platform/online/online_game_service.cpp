/*
 * Sends new best scores to a score server and shows its shared board, with the local service
 * answering when the server cannot. Signing in loads the kept player or asks for a new one. A new
 * best goes from reportScore through claim_ to the next beginFrame, where keepRun copies the
 * recording into the pending folder and uploadNext sends one file at a time; finishUpload then
 * deletes the file or sets a retry. Other requests wait in waiting_ until beginFrame runs their
 * callbacks. sentBest_ is the bar a score must pass to be sent.
 */
#include "platform/online/online_game_service.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/local/game_service_screen.h"
#include "platform/log.h"
#include "platform/recorder.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/time.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr int kBoardRows = 10;
constexpr const char* kUnreachableNote = "Score server out of reach: your scores on this device";

// An empty result means there is no data folder; then no player registers, no run is kept and no
// pending file is found.
std::string dataFile(const std::string& name) {
    const std::string folder = Storage::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/" + name;
}

// The player's own id turns into the local player's name, which showLeaderboardUI looks for in the
// rows. Other ids are cut to six characters: "a1b2c3d4e5" shows as "Player a1b2c3".
std::string shortName(const std::string& id, const std::optional<OnlinePlayer>& me) {
    if (me && me->id == id) return LocalGameService::kPlayerName;
    return "Player " + id.substr(0, 6);
}

// What a recording keeps of the registration: the id, never the token.
HttpResult withoutToken(const HttpResult& reply) {
    HttpResult kept = reply;
    // With exceptions turned off, a body that is not JSON parses to a discarded value, is no
    // object, and is kept unchanged.
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (json.is_object() && json.contains("token")) {
        json["token"] = "";
        kept.body = json.dump();
    }
    return kept;
}

// A pending run's file: "<score>-<n>.qrec".
std::optional<std::int64_t> pendingScore(const fs::path& file) {
    // The digits before the first dash are the score: "4200-2-3600.qrec" gives 4200, while
    // "-5.qrec" and "abc-1.qrec" give nothing. The limit of 12 digits keeps stoll within range.
    const std::string name = file.stem().string();
    const auto dash = name.find('-');
    if (file.extension() != ".qrec" || dash == std::string::npos || dash == 0) return std::nullopt;
    const std::string digits = name.substr(0, dash);
    if (digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(digits);
}

std::vector<fs::path> pendingFiles() {
    std::vector<fs::path> files;
    const std::string folder = dataFile(OnlineGameService::kPendingFolder);
    std::error_code ec;
    if (folder.empty()) return files;
    // The error_code overloads make a missing folder end the loop instead of throwing, so it
    // counts as nothing pending.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (pendingScore(it->path())) files.push_back(it->path());
    // The order is that of the path text, not of the numbers: "1000-1-60.qrec" comes before
    // "900-1-60.qrec". uploadNext takes the first.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

OnlineGameService::OnlineGameService(Engine& engine) : local_(engine) {
    setGameService(this);  // in place of the local service, which installed itself
}

OnlineGameService::~OnlineGameService() {
    // A score on its way when the game closes: its answer is waited for a little, so that a
    // counted run is not sent again next time (nor a refused one kept).
    // The same for a registration, which would otherwise leave a player the game never heard of.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kExitWaitSeconds);
    // registration_ is null once its callback has run, so this finds an entry only while the
    // answer is still undelivered.
    auto registration = std::find_if(waiting_.begin(), waiting_.end(),
                                     [this](const Waiting& w) { return w.request == registration_; });
    while (std::chrono::steady_clock::now() < until) {
        // Arrivals are published here before each look at done(), as beginFrame is not what drives
        // this loop.
        Http::publishArrivals();
        const bool registered = registration == waiting_.end() || registration->request->done();
        if (registered && (!upload_ || upload_->done())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The callback writes the player's file, so the next start finds this player instead of
    // registering another. Callbacks of other waiting requests are dropped.
    if (registration != waiting_.end() && registration->request->done()) registration->then(*registration->request);
    if (upload_ && upload_->done()) finishUpload(false);
    // Another service installed in the meantime stays in place.
    if (gameService() == this) setGameService(nullptr);
}

std::string OnlineGameService::server() const {
    // The request paths begin with a slash, so slashes at the end of the address are removed to
    // avoid a double one.
    std::string address = Settings::get("scoreServer");
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

std::shared_ptr<HttpRequest> OnlineGameService::send(const std::string& path, HttpOptions options,
                                                     std::function<void(const HttpRequest&)> then) {
    // The callback is held until beginFrame sees the request done, so it does not run inside send.
    waiting_.push_back({Http::request(server() + path, std::move(options)), std::move(then)});
    return waiting_.back().request;
}

void OnlineGameService::loadPlayer() {
    if (playerLoaded_) return;
    playerLoaded_ = true;
    // A run still waiting already counts as sent: with 4200 pending, a later 4000 is not queued,
    // even if the player's file holds a lower best.
    for (const auto& file : pendingFiles()) sentBest_ = std::max(sentBest_, *pendingScore(file));
    const std::string path = dataFile(kOnlinePlayerFile);
    if (path.empty() || !Storage::exists(path)) return;
    if (auto text = Storage::readFile(path)) player_ = parseOnlinePlayer(*text);
    if (!player_) logWarning("online scores: " + path + " is damaged; this device registers again");
    else sentBest_ = std::max(sentBest_, player_->best);
}

void OnlineGameService::registerPlayer() {
    // Without a data folder the id and token could not be kept, so none are asked for.
    // registering_ stops a second request while the first is out.
    if (registering_ || player_ || dataFile(kOnlinePlayerFile).empty()) return;
    registering_ = true;
    HttpOptions options;
    options.method = "POST";
    options.recordAs = withoutToken;
    registration_ = send("/players", std::move(options), [this](const HttpRequest& reply) {
        registering_ = false;
        registration_.reset();
        auto json = nlohmann::json::parse(reply.body(), nullptr, false);
        // After a failed reply player_ stays empty and registering_ is false again, so the next
        // authenticate makes another try.
        if (!reply.ok() || !json.is_object() || !json.contains("id") || !json["id"].is_string() ||
            !json.contains("token") || !json["token"].is_string()) {
            log("online scores: not registered yet (" + (reply.ok() ? "a reply that is not a player" : reply.reason()) +
                ")");
            return;
        }
        OnlinePlayer player{json["id"].get<std::string>(), json["token"].get<std::string>(), sentBest_};
        if (!writeOnlinePlayer(dataFile(kOnlinePlayerFile), player))
            logWarning("online scores: cannot keep the player's file in the data folder");
        // The player is set even if the file could not be written, so this session can still
        // upload. uploadNext then sends runs that were kept before there was a player.
        player_ = std::move(player);
        log("online scores: registered as " + player_->id);
        uploadNext();
    });
}

void OnlineGameService::authenticate(SignInCallback done) {
    // The kept player must be loaded first: registerPlayer does nothing when player_ is set, and
    // would otherwise ask for a new player at every start.
    loadPlayer();
    local_.authenticate(std::move(done));
    registerPlayer();
    uploadNext();
}

void OnlineGameService::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                   LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                                   ScoresCallback done) {
    if (!player_ || !isAuthenticated() || leaderboardId != platform::leaderboardId())
        return local_.loadScores(leaderboardId, start, rowCount, collection, timeSpan, std::move(done));
    send("/players/" + player_->id + "/rank", {},
         [this, leaderboardId, start, rowCount, collection, timeSpan, done](const HttpRequest& reply) {
             auto json = nlohmann::json::parse(reply.body(), nullptr, false);
             if (!reply.ok() || !json.is_object() || !json.contains("score") || !json["score"].is_number_integer()) {
                 // No score on the server yet, or no server: the device's own records answer.
                 return local_.loadScores(leaderboardId, start, rowCount, collection, timeSpan, done);
             }
             LeaderboardScores result;
             result.ok = true;
             LeaderboardEntry own;
             own.rank = json.value("rank", 0);
             own.value = json["score"].get<std::int64_t>();
             own.formattedValue = std::to_string(own.value);
             own.playerName = LocalGameService::kPlayerName;
             // A score the server already holds raises the bar, so a run that does not beat it is
             // not sent.
             sentBest_ = std::max(sentBest_, own.value);
             result.playerScore = own;
             // The server's answer gives at most the player's own row, however many were asked
             // for; start, collection and timeSpan matter only to the local fallback.
             if (rowCount > 0) result.rows.push_back(own);
             if (done) done(result);
         });
}

void OnlineGameService::reportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done) {
    // The local service takes the score and the callback in every case. The rest only decides
    // whether the run also goes to the server, and a score equal to sentBest_ does not.
    local_.reportScore(score, leaderboardId, std::move(done));
    if (!isAuthenticated() || leaderboardId != platform::leaderboardId() || score <= sentBest_) return;
    auto* recorder = Recorder::active();
    if (Http::replaying()) return;  // the run being replayed sent its score when it was played
    if (!recorder) {
        log("online scores: this run is not being recorded; its score stays on this device");
        return;
    }
    // The frame that reached the score is not written yet: the run goes out at the next frame.
    recorder->sealAfterFrame();
    claim_ = score;
}

void OnlineGameService::reportProgress(const std::string& achievementId, double percent, ResultCallback done) {
    local_.reportProgress(achievementId, percent, std::move(done));
}

void OnlineGameService::keepRun(std::int64_t score) {
    auto* recorder = Recorder::active();
    const std::string folder = dataFile(kPendingFolder);
    if (!recorder || folder.empty()) return;
    auto bytes = Storage::readFile(recorder->path());
    // The file must hold at least the bytes the recorder counts as written. Anything beyond that
    // count is cut off below, so the copy ends where the recorder says.
    if (!bytes || static_cast<long>(bytes->size()) < recorder->bytesWritten()) {
        logWarning("online scores: cannot read this run's recording; its score stays on this device");
        return;
    }
    bytes->resize(static_cast<std::size_t>(recorder->bytesWritten()));
    Storage::createFolder(folder);
    const auto existing = pendingFiles();
    // With one run already waiting, a score of 4200 after 3600 frames becomes "4200-2-3600.qrec".
    // The score must stay in front, because pendingScore reads it back from there.
    const std::string name = std::to_string(score) + "-" + std::to_string(existing.size() + 1) + "-" +
                             std::to_string(recorder->frames()) + ".qrec";
    if (!Storage::writeFileAtomic(folder + "/" + name, *bytes).ok) {
        logWarning("online scores: cannot keep this run to send; its score stays on this device");
        return;
    }
    // The bar rises once the run is safely stored, not once it is sent, so the same score is not
    // queued twice. The player's file keeps the bar after the pending file is deleted.
    sentBest_ = std::max(sentBest_, score);
    if (player_) {
        player_->best = sentBest_;
        if (!writeOnlinePlayer(dataFile(kOnlinePlayerFile), *player_))
            logWarning("online scores: cannot keep the player's file in the data folder");
    }
    uploadNext();
}

void OnlineGameService::uploadNext() {
    // One upload runs at a time. Without a player or a token the files simply stay in the folder;
    // the registration callback calls this again.
    if (upload_ || !player_ || player_->token.empty() || Http::replaying()) return;
    const auto files = pendingFiles();
    if (files.empty()) return;
    const fs::path file = files.front();
    auto bytes = Storage::readFile(file.string());
    if (!bytes) {
        Storage::removeFile(file.string());
        return;
    }
    HttpOptions options;
    options.method = "POST";
    options.body = std::move(*bytes);
    options.headers = {{"Authorization", "Bearer " + player_->token}, {"Content-Type", "application/octet-stream"}};
    options.recorded = false;
    // finishUpload needs this path to delete the right file, since newer runs may change which one
    // sorts first.
    uploadFile_ = file.string();
    upload_ = Http::request(server() + "/scores?score=" + std::to_string(*pendingScore(file)), std::move(options));
}

void OnlineGameService::finishUpload(bool sendNext) {
    // For example, 503 keeps the file and sets the 60-second wait, while 409 or 400 deletes it,
    // because sending the same run again would not change the answer.
    const int status = upload_->status();
    // No answer, too many at once, the server or its store down: the run waits for another try.
    const bool keep = !upload_->ok() && (status == 0 || status == 429 || status >= 500);
    if (upload_->ok()) log("online scores: score sent and counted: " + upload_->body());
    else if (status == 409) log("online scores: the server had counted this run already");
    else if (keep) log("online scores: not sent, kept to send later (" + upload_->reason() + ")");
    else logWarning("online scores: the server refused the score (" + upload_->reason() + ")");
    if (!keep) Storage::removeFile(uploadFile_);
    upload_.reset();
    // A kept run leaves uploadNext to the countdown in beginFrame; otherwise the next file goes
    // out at once, except from the destructor, which passes false.
    retryIn_ = keep ? kRetrySeconds : 0;
    if (!keep && sendNext) uploadNext();
}

int OnlineGameService::pendingCount() const { return static_cast<int>(pendingFiles().size()); }

void OnlineGameService::showLeaderboardUI(const std::string& leaderboardId) {
    if (!isAuthenticated() || leaderboardId != platform::leaderboardId())
        return local_.showLeaderboardUI(leaderboardId);
    send("/leaderboard?top=" + std::to_string(kBoardRows), {}, [this, leaderboardId](const HttpRequest& board) {
        auto rows = sharedRows(board);
        if (!rows) return openLocalBoard(leaderboardId, kUnreachableNote);
        const bool listed = std::any_of(rows->begin(), rows->end(), [](const GameServiceScreen::Row& r) {
            return r.player == LocalGameService::kPlayerName;
        });
        // The second request is needed only for a registered player who is missing from the rows.
        if (listed || !player_) return openSharedBoard(*rows);
        // Below the top: the player's own row takes the last place, with its true rank.
        send("/players/" + player_->id + "/rank", {}, [this, rows = *rows](const HttpRequest& rank) mutable {
            const auto json = nlohmann::json::parse(rank.body(), nullptr, false);
            if (rank.ok() && json.is_object() && json.contains("rank") && json["rank"].is_number_integer() &&
                json.contains("score") && json["score"].is_number_integer()) {
                // A full board of 10 rows is cut to 9 so that the player's row makes 10 again; a
                // shorter board just grows by one. If the rank cannot be read, the board opens
                // without that row.
                if (rows.size() >= static_cast<std::size_t>(kBoardRows)) rows.resize(kBoardRows - 1);
                rows.push_back({json["rank"].get<int>(), std::to_string(json["score"].get<std::int64_t>()), 0,
                                LocalGameService::kPlayerName, true});
            }
            openSharedBoard(rows);
        });
    });
}

std::optional<std::vector<GameServiceScreen::Row>> OnlineGameService::sharedRows(const HttpRequest& board) const {
    if (!board.ok()) {
        log("online scores: the shared board cannot be read, showing this device's (" + board.reason() + ")");
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(board.body(), nullptr, false);
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) {
        log("online scores: the shared board's reply is not a board, showing this device's");
        return std::nullopt;
    }
    std::vector<GameServiceScreen::Row> rows;
    for (const auto& r : json["rows"]) {
        // A malformed entry is skipped on its own, and the rest of the board is still shown.
        if (!r.is_object() || !r.contains("player") || !r["player"].is_string() || !r.contains("score")) continue;
        const std::string id = r["player"].get<std::string>();
        rows.push_back({r.value("rank", 0), std::to_string(r.value("score", std::int64_t{0})), 0,
                        shortName(id, player_), player_ && player_->id == id});
    }
    return rows;
}

void OnlineGameService::openSharedBoard(const std::vector<GameServiceScreen::Row>& rows) {
    // The lambda holds rows by reference, so it has to run before this call returns.
    local_.openLeaderboardScreen([&](GameServiceScreen& screen) {
        screen.showLeaderboard(rows);
        if (pendingCount() > 0) screen.showNote("Your latest score is waiting to be sent");
    });
}

void OnlineGameService::openLocalBoard(const std::string& leaderboardId, const std::string& note) {
    local_.openLeaderboardWithNote(leaderboardId, note);
}

void OnlineGameService::beginFrame() {
    // The claim was made after the last beginFrame, and the recorder was asked then to seal after
    // that frame, so the recording now includes the frame that reached the score.
    if (claim_) {
        keepRun(*claim_);
        claim_.reset();
    }
    if (upload_ && upload_->done()) {
        finishUpload(true);
    } else if (!upload_ && retryIn_ > 0) {
        // Unscaled time keeps the retry wait independent of the game's time scale.
        retryIn_ -= Time::unscaledDeltaTime();
        if (retryIn_ <= 0) uploadNext();
    }
    // Answers delivered now, in the order asked; an answer that asks again is answered later.
    for (std::size_t i = 0; i < waiting_.size();) {
        if (!waiting_[i].request->done()) {
            ++i;
            continue;
        }
        // The entry is moved out and erased before its callback runs, because the callback may
        // call send, which grows waiting_ and can move its elements. The index stays, as the next
        // entry has slid into this place.
        Waiting w = std::move(waiting_[i]);
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        w.then(*w.request);
    }
    local_.beginFrame();
}

}  // namespace platform
