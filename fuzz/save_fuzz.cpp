// The save file's whole road: bytes on disk → DataSaver → GameInfos → Variables' merge over the
// catalogue. Whatever the file holds, the state that loads is inside the catalogue; a file the
// load refuses leaves the very state of a first launch; and a file it takes, saved and loaded
// again, gives the same state (nothing a load accepted is lost by the next save).
//
// The first launch's state (and its own save and reload) does not depend on the input: it is
// found once per process. Most inputs are refused (the mutations rarely stay a record), and for
// them the whole state dump would cost more than the load itself: their check compares what a
// load can write with the first launch's. Only a file the load took pays for the whole dump, the
// save and the second launch.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/variables_object.h"
#include "state/data_saver.h"
#include "state/variables.h"

namespace {

platform::Engine& engine() {
    static platform::Engine e;
    return e;
}

// A private data folder, on a memory file system when there is one.
void useScratchDataFolder() {
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/quillmoor-fuzz-save-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    platform::Storage::setPersistentDataPath(pattern);
    platform::Storage::createFolder(DataSaver::folder());
}

Variables& launch() {
    scenes::addVariablesObject(engine());
    engine().frame(1.0 / 60.0);
    if (!Variables::instance) std::abort();
    return *Variables::instance;
}

void quit() {
    engine().destroyAll();
    engine().frame(1.0 / 60.0);
}

// What a launch keeps of the file; the launch counter rises by one each time.
nlohmann::ordered_json persistentState(const Variables& v) {
    auto state = v.dumpState();
    state.erase("combienPartie");
    return state;
}

// Everything a load may write (the fields the merge copies), cheap to compare.
auto mergedFields(const Variables& v) {
    return std::make_tuple(v.GDPRconsent, v.giftTime, v.coins, v.bestScore, v.quellePage, v.quelCharacter,
                           v.characterPrices, v.videoStartedAvatar, v.quelleWeapon, v.weaponPrices,
                           v.videoStartedWeapon, v.decoPrices, v.videoStartedStage, v.music, v.sounds, v.connectGC,
                           v.achievements, v.totalShoots, v.totalZombiesKilled, v.totalUnlocked, v.combienFleche,
                           v.combienPartie, v.jeuNote, v.dodgeThisPrices, v.videoStartedDodgeThis, v.saviorPrices,
                           v.videoStartedSavior, v.partyBeastPrices, v.videoStartedPartyBeast, v.quandPolaHome,
                           v.tempsAttentePolaRestartFirebase, v.palierDepart, v.tempsEntreInterFirebase);
}
using MergedFields = decltype(mergedFields(std::declval<const Variables&>()));

void check(bool condition) {
    if (!condition) std::abort();
}

// A launch with no save file: the catalogue's defaults, which must survive a save and a reload.
nlohmann::ordered_json& firstLaunchState() {
    static nlohmann::ordered_json state;
    return state;
}
MergedFields& firstLaunchFields() {
    static MergedFields fields;
    return fields;
}

void findFirstLaunchState() {
    const std::string path = DataSaver::pathFor("Quillmoorsave");
    std::filesystem::remove(path);
    Variables& first = launch();
    firstLaunchState() = persistentState(first);
    firstLaunchFields() = mergedFields(first);
    first.saveGame();
    quit();
    check(persistentState(launch()) == firstLaunchState());
    quit();
    std::filesystem::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    useScratchDataFolder();
    engine().makeCurrent();
    findFirstLaunchState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = DataSaver::pathFor("Quillmoorsave");
    std::filesystem::remove(DataSaver::corruptPathFor("Quillmoorsave"));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Variables& loaded = launch();
    check(loaded.quelCharacter >= 0 && loaded.quelCharacter < Variables::combienAvatars);
    check(loaded.quelleWeapon >= 0 && loaded.quelleWeapon < Variables::combienWeap);
    check(loaded.quellePage >= 0 && loaded.quellePage <= 11);
    // A file the load did not take is kept aside, never left where the next save would replace it.
    const bool setAside = std::filesystem::exists(DataSaver::corruptPathFor("Quillmoorsave"));
    check(setAside != std::filesystem::exists(path));

    if (setAside) {  // nothing of a refused file is merged
        check(mergedFields(loaded) == firstLaunchFields());
        quit();
        return 0;
    }
    const auto state = persistentState(loaded);
    loaded.saveGame();
    quit();
    check(persistentState(launch()) == state);
    quit();
    return 0;
}
