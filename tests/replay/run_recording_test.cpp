// The content's fingerprint in a run's header: one value for one content folder however its path
// is spelled (a replay must find the content it was recorded with), another when a file is
// renamed or changes size, and the same when it is taken ahead on a worker.
#include "app/run_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(RunRecordingTest, TheContentsFingerprintFollowsItsFilesNotHowItsPathIsSpelled) {
    testing_support::TempFolder folder;
    const fs::path root = fs::path(folder.path()) / "content";
    writeFile(root / "Sounds/bam.wav", "1234");
    writeFile(root / "Stages/0/sky.png", "12345678");
    writeFile(root / "notes.txt", "x");
    const fs::path link = fs::path(folder.path()) / "linked";
    fs::create_directory_symlink(root, link);

    const std::string hash = app::contentHash(root.string());
    for (const std::string& spelled : {root.string() + "/", (root / "Stages" / "..").string(), link.string()})
        EXPECT_EQ(app::contentHash(spelled), hash) << spelled;
    EXPECT_EQ(app::contentHashAhead(root.string()).get(), hash);

    writeFile(root / "Stages/0/sky.png", "123456789");
    const std::string resized = app::contentHash(root.string());
    EXPECT_NE(resized, hash);
    fs::rename(root / "notes.txt", root / "notes2.txt");
    EXPECT_NE(app::contentHash(root.string()), resized);
}

}  // namespace
