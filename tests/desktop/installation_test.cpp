// `cmake --install` into a fresh prefix, then the installed game run headless from there: it finds
// its own copy of the content, and the desktop gets its menu entry and icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::only;
using testing_support::runCommand;
using testing_support::TempFolder;

// A PNG's width and height, from its header chunk.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readText(path.string());
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    };
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

// One whole installation for the suite (it copies the whole content).
class InstallationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new TempFolder;
        installed = runCommand("cmake --install " + std::string(QUILLMOOR_BUILD_DIR) + " --prefix " + prefix->path(),
                               &installLog) == 0;
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed) << installLog; }

    // Runs the installed binary from the root folder (nothing relative to the build can help it).
    std::vector<nlohmann::json> runInstalled(const std::string& name) {
        const std::string cmd = "cd / && " + prefix->file("bin/quillmoor") + " --headless --seed 2 --frames 40 --trace " +
                                work.file(name + ".jsonl") + " --data-dir " + work.file(name) + " --capture 30:" +
                                work.file(name + ".png");
        std::string output;
        EXPECT_EQ(runCommand(cmd, &output), 0) << output;
        return testing_support::readTrace(work.file(name + ".jsonl"));
    }

    static inline TempFolder* prefix = nullptr;
    static inline bool installed = false;
    static inline std::string installLog;
    TempFolder work;
};

TEST_F(InstallationTest, TheInstalledGameRunsOnItsOwnCopyOfTheContent) {
    const fs::path resources = fs::path(prefix->path()) / "share/quillmoor/resources";
    ASSERT_TRUE(fs::is_directory(resources / "Zombies"));
    EXPECT_FALSE(fs::exists(resources / "contact-sheet.png")) << "review sheets are not part of the game";

    const auto trace = runInstalled("whole");
    EXPECT_TRUE(only(trace, "warning").empty()) << only(trace, "warning")[0].dump();
    EXPECT_FALSE(only(trace, "scene").empty());
    EXPECT_GT(fs::file_size(work.file("whole.png")), 100000u) << "a drawn screen, not an empty one";

    // With a folder of the installed copy gone, the game says it misses it there: it reads that copy.
    fs::remove_all(resources / "UI");
    const auto missing = only(runInstalled("partial"), "warning");
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing[0]["text"].get<std::string>().find((resources / "UI").string()), std::string::npos)
        << missing[0].dump();
}

TEST(DesktopEntryTest, TheDesktopGetsAMenuEntryAndTheIconAtEverySize) {
    TempFolder prefix;
    std::string log;
    ASSERT_EQ(runCommand("cmake --install " + std::string(QUILLMOOR_BUILD_DIR) + " --component desktop --prefix " +
                             prefix.path(),
                         &log),
              0)
        << log;
    const fs::path share = fs::path(prefix.path()) / "share";
    const std::string entry = readText((share / "applications/quillmoor.desktop").string());
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Quillmoor\n", "\nExec=quillmoor\n",
                             "\nIcon=quillmoor\n", "\nCategories=Game;ArcadeGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    for (const int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(share / "icons/hicolor" / dim / "apps/quillmoor.png"), std::make_pair(size, size)) << dim;
    }
    if (runCommand("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        std::string output;
        EXPECT_EQ(runCommand("desktop-file-validate " + (share / "applications/quillmoor.desktop").string(), &output), 0)
            << output;
    }
}

}  // namespace
