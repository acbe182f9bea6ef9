// The game's online service through the game binary, against a real score server and Redis: it
// registers once (the token only in a file of the owner's), sends the run that made a new best
// and sees it counted, and the run's recording replays exactly without the token in it; with the
// store down the score waits in the data folder and goes out on a later run; with no server at
// all the leaderboard screen shows the device's own board and says why.
#include <sys/stat.h>

#include <filesystem>

#include "platform/online/player_file.h"
#include "platform/recording.h"
#include "score_server_fixture.h"

namespace {

using namespace score_server_testing;
namespace fs = std::filesystem;

// Starts a match on seed 3, heads the first zombie into the hoop (1 point), and is then eaten:
// the game-over panel reports the new best.
constexpr const char* kOneBasket = "30 press PopUpButtonRight\n60 tap 0 0\n179 tap 0 0\n";
constexpr const char* kJustStart = "30 press PopUpButtonRight\n";

class OnlineGameServiceTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        if (IsSkipped()) return;
        useServer("http://127.0.0.1:" + std::to_string(server->port()));
    }
    void useServer(const std::string& address) {
        std::ofstream(dir.file("settings.json")) << json{{"gameService", "online"}, {"scoreServer", address}}.dump();
    }
    // One headless run on the shared data folder; its output (the log) is returned.
    std::string play(const std::string& script, long frames, const std::string& extra = "") {
        std::ofstream(dir.file("script.txt")) << script;
        const std::string cmd = testing_support::binaryPath() + " --headless --seed 3 --frames " +
                                std::to_string(frames) + " --script " + dir.file("script.txt") + " --settings " +
                                dir.file("settings.json") + " --data-dir " + data() + " --record " +
                                dir.file("run.qrec") + " " + extra;
        std::string output;
        EXPECT_EQ(testing_support::runCommand(cmd, &output), 0) << output;
        return output;
    }
    std::string data() const { return dir.file("data"); }
    std::optional<platform::OnlinePlayer> player() const {
        return platform::parseOnlinePlayer(readText(data() + "/" + platform::kOnlinePlayerFile));
    }
    int pending() const {
        std::error_code ec;
        int n = 0;
        for (fs::directory_iterator it(data() + "/pending-scores", ec), end; !ec && it != end; it.increment(ec)) ++n;
        return n;
    }

    TempFolder dir;
};

TEST_F(OnlineGameServiceTest, ANewBestGoesOutWithItsRunAndTheRunReplaysWithoutTheToken) {
    const std::string log = play(kOneBasket, 1500);
    const auto me = player();
    ASSERT_TRUE(me) << log;
    EXPECT_NE(me->token.find(me->id + "."), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((data() + "/" + platform::kOnlinePlayerFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    EXPECT_NE(log.find("score sent and counted"), std::string::npos) << log;
    EXPECT_EQ(pending(), 0);
    const json rows = board();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["player"], me->id);
    EXPECT_EQ(rows[0]["score"], 1);

    // The recording keeps the id and the server's answers, never the token.
    const std::string recording = readText(dir.file("run.qrec"));
    const std::string secret = me->token.substr(me->id.size() + 1);
    EXPECT_EQ(recording.find(secret), std::string::npos);
    const auto parsed = platform::readRecording(recording);
    bool sawPlayerFile = false;
    for (const auto& f : parsed.header.files) sawPlayerFile |= f.path == platform::kOnlinePlayerFile;
    EXPECT_FALSE(sawPlayerFile) << "the first run started unregistered";

    std::string replay;
    EXPECT_EQ(testing_support::runCommand(testing_support::binaryPath() + " --replay " + dir.file("run.qrec"), &replay),
              0)
        << replay;
    EXPECT_NE(replay.find("the same trace as the recorded run"), std::string::npos) << replay;

    // A second run starts registered: its recording holds the player's file, token blanked, and
    // still replays exactly. The leaderboard button reports the best already sent: nothing goes out.
    const std::string again = play(std::string(kJustStart) + "90 press ButtonLeaderboard\n", 200);
    EXPECT_EQ(again.find("score sent"), std::string::npos) << again;
    EXPECT_EQ(pending(), 0);
    const auto second = platform::readRecording(readText(dir.file("run.qrec")));
    std::optional<platform::OnlinePlayer> recorded;
    for (const auto& f : second.header.files)
        if (f.path == platform::kOnlinePlayerFile) recorded = platform::parseOnlinePlayer(f.contents);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->id, me->id);
    EXPECT_TRUE(recorded->token.empty());
    EXPECT_EQ(testing_support::runCommand(testing_support::binaryPath() + " --replay " + dir.file("run.qrec")), 0);
}

TEST_F(OnlineGameServiceTest, WithTheStoreDownTheScoreWaitsAndGoesOutOnALaterRun) {
    play(kJustStart, 120);  // registers
    ASSERT_TRUE(player());
    redis.stop();
    const std::string log = play(kOneBasket, 1500);
    EXPECT_NE(log.find("kept to send later"), std::string::npos) << log;
    EXPECT_NE(log.find("503"), std::string::npos) << log;
    EXPECT_EQ(pending(), 1);

    ASSERT_TRUE(redis.start());
    const std::string later = play(kJustStart, 120);
    EXPECT_NE(later.find("score sent and counted"), std::string::npos) << later;
    EXPECT_EQ(pending(), 0);
    const json rows = board();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["player"], player()->id);
    EXPECT_EQ(rows[0]["score"], 1);
}

TEST_F(OnlineGameServiceTest, WithNoServerTheLeaderboardIsTheDevicesOwnAndSaysSo) {
    useServer("http://127.0.0.1:" + std::to_string(testing_support::freePort()));
    play(kOneBasket, 1500);
    EXPECT_FALSE(player()) << "nobody to register with";
    EXPECT_EQ(pending(), 1) << "the run waits for a server";
    const json local = json::parse(readText(data() + "/gameservice.json"));
    EXPECT_EQ(local["leaderboards"]["quillmoor.best"][0]["score"], 1);

    const std::string log = play(std::string(kJustStart) + "90 press ButtonLeaderboard\n", 900);
    EXPECT_NE(log.find("the shared board cannot be read, showing this device's"), std::string::npos) << log;
    EXPECT_EQ(pending(), 1) << "the button reports the same best: nothing more to send";
}

}  // namespace
