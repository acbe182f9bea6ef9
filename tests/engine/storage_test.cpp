/*
 * Exercises the static platform::Storage against real files: where the data folder lies, and how
 * writeFileAtomic replaces a file by writing a temporary one and renaming it over the old. The
 * path override, the before-rename hook and the after-write listener are process-wide, so the
 * tests that set them put them back to empty before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/storage.h"
#include "support/engine_fixture.h"

namespace {

using platform::Storage;
using testing_support::TempFolder;

TEST(StorageTest, DataFolderFollowsXdgUnlessOverridden) {
    // An empty path removes the override, so the lookup falls back to XDG_DATA_HOME and then to
    // HOME; the last line does it again for later tests.
    Storage::setPersistentDataPath("");
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Storage::persistentDataPath(), "/tmp/xdg-test/quillmoor");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Storage::persistentDataPath(), std::string(getenv("HOME")) + "/.local/share/quillmoor");
    Storage::setPersistentDataPath("/somewhere/else");
    EXPECT_EQ(Storage::persistentDataPath(), "/somewhere/else");
    Storage::setPersistentDataPath("");
}

TEST(StorageTest, WholeFileRoundTripAndRemove) {
    TempFolder dir;
    const std::string folder = dir.file("a/b");
    ASSERT_TRUE(Storage::createFolder(folder));
    const std::string file = folder + "/save.txt";
    EXPECT_FALSE(Storage::readFile(file));
    ASSERT_TRUE(Storage::writeFileAtomic(file, "first").ok);
    ASSERT_TRUE(Storage::writeFileAtomic(file, "second").ok);
    EXPECT_EQ(Storage::readFile(file).value_or(""), "second");
    EXPECT_FALSE(Storage::exists(file + ".tmp"));
    EXPECT_TRUE(Storage::removeFile(file));
    EXPECT_FALSE(Storage::exists(file));
}

TEST(StorageTest, InterruptedWriteLeavesThePreviousFileWhole) {
    TempFolder dir;
    const std::string file = dir.file("save.txt");
    ASSERT_TRUE(Storage::writeFileAtomic(file, "{\"coins\": 120}").ok);

    // A crash after the temporary file is on disk and before the rename.
    const pid_t child = fork();
    // fork gives the child its own copy of memory, so the hook set there never reaches the parent.
    // _exit ends the child at once, without running destructors or the rest of the test run.
    if (child == 0) {
        Storage::setBeforeRenameHook([](const std::string&) -> bool { _exit(0); });
        Storage::writeFileAtomic(file, "{\"coins\": 0, \"truncat");
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Storage::readFile(file).value_or(""), "{\"coins\": 120}");

    // The same in-process, where the write reports the failure.
    Storage::setBeforeRenameHook([](const std::string&) { return false; });
    // The refused rename must come back as a failure with a message. The hook is cleared straight
    // after the call so that later writes go through.
    const auto r = Storage::writeFileAtomic(file, "new");
    Storage::setBeforeRenameHook({});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Storage::readFile(file).value_or(""), "{\"coins\": 120}");
}

// The listener hears of each file once it is whole in place, never of a write that failed.
TEST(StorageTest, AfterWriteListenerHearsOnlyOfReplacedFiles) {
    TempFolder dir;
    std::vector<std::string> heard;
    Storage::setAfterWriteListener([&](const std::string& path) {
        // Reading the file back inside the callback shows that the new content is already under
        // its final name.
        heard.push_back(path + "=" + Storage::readFile(path).value_or("?"));
    });
    const std::string file = dir.file("save.txt");
    ASSERT_TRUE(Storage::writeFileAtomic(file, "one").ok);
    Storage::setBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(Storage::writeFileAtomic(file, "two").ok);
    Storage::setBeforeRenameHook({});
    EXPECT_FALSE(Storage::writeFileAtomic(dir.file("no/such/folder/x.txt"), "three").ok);
    Storage::setAfterWriteListener({});
    ASSERT_TRUE(Storage::writeFileAtomic(file, "four").ok);
    // "two" was stopped by the hook, "three" had no folder, and "four" came after the listener was
    // removed.
    EXPECT_EQ(heard, std::vector<std::string>{file + "=one"});
}

TEST(StorageTest, WriteThatCannotHappenReportsWhyAndChangesNothing) {
    TempFolder dir;
    const auto missing = Storage::writeFileAtomic(dir.file("no/such/folder/f.txt"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;

    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const std::string folder = dir.file("locked");
    ASSERT_TRUE(Storage::createFolder(folder));
    ASSERT_TRUE(Storage::writeFileAtomic(folder + "/f.txt", "old").ok);
    // Creating and renaming entries needs write permission on the folder, so 0555 there makes the
    // write fail even though f.txt itself is untouched.
    chmod(folder.c_str(), 0555);
    const auto r = Storage::writeFileAtomic(folder + "/f.txt", "new");
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
    EXPECT_EQ(Storage::readFile(folder + "/f.txt").value_or(""), "old");
}

}  // namespace
