// Crash safety of the save file. A child process boots the state object on a data folder and
// saves a changing state as fast as it can: every save writes one counter into several fields
// (coins, best score, shots, a price and a stage threshold), so a file mixing two saves shows.
// The parent kills the child with SIGKILL at a random moment, then checks the file: it must parse,
// hold one save whole, and be the last save the child finished or the one it was writing.
//
//   quillmoor-save-stress [--kills N] [--dir DIR] [--seed S]
//   quillmoor-save-stress --disk-full [--dir DIR]     (needs a small tmpfs; skipped without one)
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/trace.h"
#include "scenes/variables_object.h"
#include "state/data_saver.h"
#include "state/game_infos.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSave = "Quillmoorsave";

struct Options {
    long kills = 10000;
    std::string dir;
    unsigned seed = 1;
    bool diskFull = false;
};

void stamp(Variables& v, int n) {
    v.coins = n;
    v.bestScore = n;
    v.totalShoots = n;
    v.characterPrices[58] = 20 + n % 1000;
    v.palierDepart[6] = n;
}

// The counter a save file holds, or why it is not one whole save.
std::optional<int> readCounter(std::string& problem) {
    const auto text = platform::Storage::readFile(DataSaver::pathFor(kSave));
    if (!text) return problem = "no save file", std::nullopt;
    if (text->empty()) return problem = "an empty save file", std::nullopt;
    std::string error;
    const auto json = DataSaver::parseText(*text, error);
    if (!json) return problem = "the file does not parse: " + error, std::nullopt;
    const auto r = GameInfos::fromJson(*json, error);
    if (!r) return problem = "not a save record: " + error, std::nullopt;
    if (r->bestScore != r->coins || r->totalShoots != r->coins || r->palierStage.size() != 7 ||
        r->palierStage[6] != r->coins || r->characterPrices.size() != 59 || r->characterPrices[58] != 20 + r->coins % 1000)
        return problem = "a mix of two saves (coins " + std::to_string(r->coins) + ")", std::nullopt;
    return r->coins;
}

// What the child tells the parent: a save starts (n > 0) or finished (-n).
void report(int fd, int message) {
    if (::write(fd, &message, sizeof message) != sizeof message) std::_Exit(3);
}

// The child: launch on the data folder, then save n+1, n+2, ... reporting each save's start and end.
[[noreturn]] void saveForever(int reportFd) {
    platform::setLogQuiet(true);
    platform::Engine engine;
    engine.makeCurrent();
    scenes::addVariablesObject(engine);
    engine.frame(1.0 / 60.0);
    Variables& v = *Variables::instance;
    for (int n = v.coins + 1;; ++n) {
        stamp(v, n);
        report(reportFd, n);
        v.saveGame();
        report(reportFd, -n);
    }
}

int runKills(const Options& o) {
    std::mt19937 rng(o.seed);
    // Most kills land in the middle of the saving loop; some during the launch and the load.
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    int lastFinished = -1;  // the last save a child reported done; -1 before the first
    long corrupt = 0, lost = 0, saves = 0, midSave = 0;
    for (long k = 1; k <= o.kills; ++k) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return std::perror("pipe"), 1;
        const pid_t child = ::fork();
        if (child < 0) return std::perror("fork"), 1;
        if (child == 0) {
            ::close(fds[0]);
            saveForever(fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        bool saving = false;
        for (int m; ::read(fds[0], &m, sizeof m) == sizeof m;) {
            saving = m > 0;
            if (m < 0) lastFinished = -m, ++saves;
        }
        midSave += saving;
        ::close(fds[0]);

        std::string problem;
        const auto found = readCounter(problem);
        if (!found) {
            if (lastFinished < 0 && problem == "no save file") continue;  // killed before any save
            ++corrupt;
            std::cerr << "kill " << k << ": " << problem << '\n';
        } else if (*found != lastFinished && *found != lastFinished + 1) {
            ++lost;
            std::cerr << "kill " << k << ": the file holds save " << *found << ", the last finished was " << lastFinished << '\n';
        } else {
            lastFinished = *found;
        }
        if (fs::exists(DataSaver::corruptPathFor(kSave))) {
            ++corrupt;
            std::cerr << "kill " << k << ": a launch found the save damaged and set it aside\n";
            fs::remove(DataSaver::corruptPathFor(kSave));
        }
    }
    std::cout << "save-stress: " << o.kills << " kills (" << midSave << " in the middle of a save), " << saves
              << " saves finished, last save " << lastFinished << ", corrupt " << corrupt << ", lost " << lost << '\n';
    return corrupt == 0 && lost == 0 ? 0 : 1;
}

// A full disk: a small memory file system filled up after one good save. The next save must fail,
// say so, and leave the good one in place.
int runDiskFull(const Options& o) {
    const fs::path mount = fs::path(o.dir) / "tiny";
    fs::create_directories(mount);
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=256k") != 0) {
        std::cout << "save-stress: disk-full case skipped: cannot mount a small tmpfs at " << mount.string() << " ("
                  << std::strerror(errno) << "; needs root or CAP_SYS_ADMIN)\n";
        return 0;
    }
    platform::Storage::setPersistentDataPath(mount.string());
    platform::setLogQuiet(true);
    platform::Trace::setRecording(true);
    int result = 1;
    {
        platform::Engine engine;
        engine.makeCurrent();
        scenes::addVariablesObject(engine);
        engine.frame(1.0 / 60.0);
        Variables& v = *Variables::instance;
        stamp(v, 41);
        v.saveGame();
        {  // fill what is left
            std::FILE* f = std::fopen((mount / "filler").c_str(), "wb");
            static char block[4096];
            while (f && std::fwrite(block, 1, sizeof block, f) == sizeof block) {}
            if (f) std::fclose(f);
        }
        platform::Trace::clearRecorded();
        stamp(v, 42);
        v.saveGame();
        const auto saves = platform::Trace::recorded("save");
        const bool failed = !saves.empty() && saves.back().value("ok", true) == false;
        const bool told = !platform::Trace::recorded("warning").empty();
        std::string problem;
        const auto kept = readCounter(problem);
        std::cout << "save-stress: disk full: the save " << (failed ? "failed" : "did not fail") << ", "
                  << (told ? "the game said so" : "nothing was said") << ", the file holds "
                  << (kept ? "save " + std::to_string(*kept) : problem) << '\n';
        result = failed && told && kept == 41 ? 0 : 1;
        engine.destroyAll();
    }
    ::umount(mount.c_str());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--kills" && i + 1 < argc) o.kills = std::atol(argv[++i]);
        else if (a == "--dir" && i + 1 < argc) o.dir = argv[++i];
        else if (a == "--seed" && i + 1 < argc) o.seed = static_cast<unsigned>(std::atol(argv[++i]));
        else if (a == "--disk-full") o.diskFull = true;
        else {
            std::cerr << "usage: quillmoor-save-stress [--kills N] [--dir DIR] [--seed S] [--disk-full]\n";
            return 2;
        }
    }
    std::string scratch;
    if (o.dir.empty()) {
        scratch = (fs::temp_directory_path() / "quillmoor-save-stress-XXXXXX").string();
        if (!mkdtemp(scratch.data())) return std::perror("mkdtemp"), 1;
        o.dir = scratch;
    }
    platform::Storage::setPersistentDataPath(o.dir);
    const int code = o.diskFull ? runDiskFull(o) : runKills(o);
    if (!scratch.empty()) fs::remove_all(scratch);
    return code;
}
