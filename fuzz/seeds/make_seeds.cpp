// Writes the fuzzers' seed corpus with the game's own code: save files the state object wrote,
// the settings the game starts with, and driver scripts using every command.
//   fuzz_seeds OUT_DIR   →   OUT_DIR/save/ OUT_DIR/settings/ OUT_DIR/script/ … OUT_DIR/recording/
//   … OUT_DIR/png_rows/ … OUT_DIR/score_server/ (each input led by the byte that picks the server's reader)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include <ctime>

#include "platform/engine.h"
#include "platform/image_codec.h"
#include "platform/local/game_service_store.h"
#include "platform/log.h"
#include "platform/online/player_file.h"
#include "platform/recording.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "player_tokens.h"
#include "run_verifier.h"
#include "scenes/variables_object.h"
#include "state/data_saver.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string readSave() { return platform::Storage::readFile(DataSaver::pathFor("Quillmoorsave")).value_or(""); }

// Saves as the game writes them: a first launch, a player well into the game, an older build's.
void writeSaves(const fs::path& out) {
    platform::Engine engine;
    engine.makeCurrent();
    std::string folder = (fs::temp_directory_path() / "quillmoor-seeds-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    platform::Storage::setPersistentDataPath(folder);

    scenes::addVariablesObject(engine);
    engine.frame(1.0 / 60.0);
    Variables& v = *Variables::instance;
    v.saveGame();
    writeFile(out / "save" / "first_launch.txt", readSave());

    v.coins = 4321;
    v.bestScore = 187;
    v.setCharacterPrice(7, 0);
    v.setCharacter(7);
    v.retireVideoWeapon(12);
    v.setWeaponPrice(3, 0);
    v.setWeapon(3);
    v.setDecoPrice(5, 0);
    v.acheteStat("dodgeThis");
    v.retireVideoStat("savior");
    v.setMusic(false);
    v.setGDPRconsent(true);
    v.setPage(4);
    v.SetPalierDepart(2, 75);
    writeFile(out / "save" / "well_into_the_game.txt", readSave());

    // An older build wrote one character fewer and no polaroid timers.
    auto older = nlohmann::ordered_json::parse(readSave());
    older["characterPrices"].erase(older["characterPrices"].size() - 1);
    older["videoStartedAvatar"].erase(older["videoStartedAvatar"].size() - 1);
    older.erase("tempsAttentePolaRestartFirebase");
    older.erase("tempsEntreInterFirebase");
    writeFile(out / "save" / "older_build.txt", older.dump(4));

    engine.destroyAll();
    engine.frame(1.0 / 60.0);
    fs::remove_all(folder);
}

void writeSettings(const fs::path& out) {
    platform::Settings::resetToDefaults();
    nlohmann::ordered_json all(platform::Settings::all());
    writeFile(out / "settings" / "defaults.json", all.dump(2));
    nlohmann::ordered_json typed = {{"development", true}, {"adsAvailable", false}, {"timeEndpoint", "https://time.example/now"}, {"volume", 0.5}};
    writeFile(out / "settings" / "typed.json", typed.dump(2));
}

void writeScripts(const fs::path& out) {
    writeFile(out / "script" / "every_command.txt",
              "# every command once\n"
              "0 ads fill\n10 tap 0.2 -0.1\n20 down 0 0\n21 move 0.1 0.05\n22 up 0.1 0.05\n"
              "30 press ButtonPlay\n40 back\n50 background\n60 foreground\n70 time 1700000000\n"
              "80 time off\n90 ads earn\n100 quit\n");
    writeFile(out / "script" / "taps.txt", "5 tap 0.15 -0.2 # strike\n5 tap -0.3 0.4\n120 press ButtonMenu\n3 ads nofill\n");
}

// The reply the time server sends: its clock in whole seconds.
void writeTimeReplies(const fs::path& out) {
    writeFile(out / "time_reply" / "now.txt", std::to_string(static_cast<long long>(std::time(nullptr))));
    writeFile(out / "time_reply" / "with_line_end.txt", "1700000000\r\n");
}

void writeGameService(const fs::path& out) {
    platform::GameServiceStore store;
    writeFile(out / "gameservice" / "empty.json", store.toJson());
    store.addScore("quillmoor.best", 187, 1700000000);
    store.addScore("quillmoor.best", 52, 1700000100);
    store.unlock("quillmoor.ach0", 1700000200);
    writeFile(out / "gameservice" / "records.json", store.toJson());
}

// A stage layout of the content's shape; scripts/fuzz adds the content's own when it is built.
void writeScenery(const fs::path& out) {
    nlohmann::ordered_json layout = {
        {"elements",
         {{{"kind", "backdrop"}, {"layer", "AvantPlan1"}, {"name", "avantPlan"}, {"order", 0}, {"position", {0.0, -0.86}}},
          {{"frames", 4}, {"kind", "moodFrames"}, {"layer", "Default"}, {"name", "Brume/0"}, {"order", 3}, {"position", {-0.2, 0.1}}}}}};
    writeFile(out / "scenery" / "small.json", layout.dump(2));
}

// Pictures as the game writes its screenshots: an outline on a see-through ground, and an opaque one.
void writePictures(const fs::path& out) {
    const auto picture = [](int width, int height, bool opaque) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const std::size_t x = i / 4 % static_cast<std::size_t>(width), y = i / 4 / static_cast<std::size_t>(width);
            const bool edge = x == 2 || y == 2 || x + 3 == static_cast<std::size_t>(width);
            rgba[i] = static_cast<std::uint8_t>(x * 40), rgba[i + 1] = static_cast<std::uint8_t>(y * 30), rgba[i + 2] = 90;
            rgba[i + 3] = opaque || edge ? 255 : x % 3 == 0 ? 128 : 0;
        }
        const std::vector<std::uint8_t> png = platform::encodePng(width, height, rgba);
        return std::string(png.begin(), png.end());
    };
    writeFile(out / "png_rows" / "outline.png", picture(7, 5, false));
    writeFile(out / "png_rows" / "opaque.png", picture(4, 9, true));
}

// The addresses the settings hold by default, and the photos folder's.
void writeWebAddresses(const fs::path& out) {
    platform::Settings::resetToDefaults();
    writeFile(out / "web" / "privacy.txt", platform::Settings::get("privacyPolicyUrl"));
    writeFile(out / "web" / "store.txt", platform::Settings::get("storeUrl"));
    writeFile(out / "web" / "photos.txt", "file:///tmp/quillmoor-fuzz-photos");
}

// Recordings as the recorder lays them out: a header with settings and the save at the start,
// then frames with touches, a click, a time reply and trace hashes; one closed, one cut short.
std::string writeRecordings(const fs::path& out) {
    using namespace platform;
    ParsedRecording run;
    run.header.gameVersion = QUILLMOOR_VERSION;
    run.header.contentHash = "0123456789abcdef";
    run.header.seed = 7;
    run.header.headless = false;
    run.header.settings = {{"adsAvailable", "true"}, {"timeEndpoint", "http://127.0.0.1:8080/time"}};
    run.header.files = {{"data/Quillmoorsave.txt", "{\"coins\":12}"}};
    auto add = [&run](Record r) { run.records.push_back(std::move(r)); };
    Record frame;
    frame.kind = RecordKind::FrameMicros;
    for (std::uint32_t micros : {16667u, 16802u, 33001u}) {
        frame.micros = micros;
        add(frame);
    }
    Record touch;
    touch.kind = RecordKind::Pointer;
    touch.fingerId = 1;
    touch.position = {540.0f, 1200.0f};
    add(touch);
    touch.pointer = PointerEventKind::Up;
    add(touch);
    Record click;
    click.kind = RecordKind::Click;
    click.text = "ButtonPlay";
    add(click);
    Record reply;
    reply.kind = RecordKind::HttpReply;
    reply.sequence = 1;
    reply.reply.status = 200;
    reply.reply.body = "1700000000";
    add(reply);
    Record pause;
    pause.kind = RecordKind::Pause;
    pause.flag = true;
    add(pause);
    Record hash;
    hash.kind = RecordKind::TraceHash;
    hash.hash = 0x1234abcd;
    add(hash);
    Record still;
    still.kind = RecordKind::Frame60;
    add(still);
    const std::string open = encodeRecording(run);
    writeFile(out / "recording" / "cut_short.qrec", open);
    Record end;
    end.kind = RecordKind::End;
    add(end);
    writeFile(out / "recording" / "closed.qrec", encodeRecording(run));
    return encodeRecording(run);
}

// What the score server reads: a token header of a new player's, claims, its replay child's
// verdicts, and run recordings: a good one, another player's, a development run.
void writeScoreServerInputs(const fs::path& out, const std::string& recording) {
    const fs::path dir = out / "score_server";
    if (const auto player = scoreserver::makePlayer()) writeFile(dir / "bearer.txt", "0Bearer " + player->token);
    writeFile(dir / "claim.txt", "1187");
    writeFile(dir / "top.txt", "1100");
    scoreserver::Verdict good;
    good.ok = true;
    good.score = 187;
    good.frames = 5400;
    writeFile(dir / "verdict_ok.txt", "2" + scoreserver::verdictToJson(good));
    scoreserver::Verdict refused;
    refused.reason = "the replay does not reproduce the recorded run";
    writeFile(dir / "verdict_refused.txt", "2" + scoreserver::verdictToJson(refused));
    writeFile(dir / "run.qrec", "3" + recording);

    auto parsed = platform::readRecording(recording);
    platform::OnlinePlayer other;
    other.id = "fedcba9876543210";
    parsed.header.files.push_back({platform::kOnlinePlayerFile, platform::formatOnlinePlayer(other)});
    writeFile(dir / "other_player.qrec", "3" + platform::encodeRecording(parsed));
    parsed = platform::readRecording(recording);
    parsed.header.settings.push_back({"development", "true"});
    writeFile(dir / "development.qrec", "3" + platform::encodeRecording(parsed));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds OUT_DIR\n";
        return 2;
    }
    platform::setLogQuiet(true);
    const fs::path out = argv[1];
    writeSaves(out);
    writeSettings(out);
    writeScripts(out);
    writeTimeReplies(out);
    writeGameService(out);
    writeScenery(out);
    writeWebAddresses(out);
    writePictures(out);
    writeScoreServerInputs(out, writeRecordings(out));
    return 0;
}
