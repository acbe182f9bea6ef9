// The save file's whole road: bytes on disk → DataSaver → GameInfos → Variables' merge over the
// catalogue. Whatever the file holds, the state that loads is inside the catalogue, and saving it
// and loading it again gives the same state (nothing a load accepted is lost by the next save).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    useScratchDataFolder();
    engine().makeCurrent();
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

    const auto before = persistentState(loaded);
    loaded.saveGame();
    quit();
    const auto after = persistentState(launch());
    check(before == after);
    quit();
    return 0;
}
