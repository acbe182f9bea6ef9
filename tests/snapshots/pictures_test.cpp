// Where the player's pictures folder is: the setting, the environment, xdg-user-dir, ~/Pictures.
#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Pictures;

// Sets or clears an environment variable for one test, restoring it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // An empty string sets the variable to empty; only nullopt removes it.
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object, as the string literals here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

class PicturesTest : public ::testing::Test {
protected:
    // The settings and the cached folder are shared by the whole process, so both are reset before
    // and after each test.
    void SetUp() override {
        platform::Settings::resetToDefaults();
        Pictures::forgetCachedFolder();
    }
    void TearDown() override {
        platform::Settings::resetToDefaults();
        Pictures::forgetCachedFolder();
    }
    // A stand-in xdg-user-dir on PATH that prints `answer`.
    void fakeXdgUserDir(const std::string& answer) {
        const fs::path script = fs::path(bin.path()) / "xdg-user-dir";
        std::ofstream(script) << "#!/bin/sh\n[ \"$1\" = PICTURES ] && printf '%s\\n' '" << answer << "'\n";
        // Without the execute permission the script could not be run from PATH.
        fs::permissions(script, fs::perms::owner_all);
    }

    testing_support::TempFolder home, bin;
};

TEST_F(PicturesTest, TheSettingComesFirstThenTheEnvironmentThenXdgUserDirThenHomePictures) {
    ScopedEnv h("HOME", home.path());
    // PATH holds only the test's folder, so an xdg-user-dir installed on the machine cannot
    // answer.
    ScopedEnv path("PATH", bin.path());
    fakeXdgUserDir(home.path() + "/Bilder");
    {
        ScopedEnv env("XDG_PICTURES_DIR", "/srv/photos");
        platform::Settings::set("picturesDir", "/data/shots/");
        EXPECT_EQ(Pictures::folder(), fs::path("/data/shots/"));
        platform::Settings::set("picturesDir", "relative/shots");
        EXPECT_EQ(Pictures::folder(), fs::path("/srv/photos")) << "only absolute paths are taken";
        platform::Settings::set("picturesDir", "");
        EXPECT_EQ(Pictures::folder(), fs::path("/srv/photos"));
    }
    // Cleared explicitly, since the machine running the test may have it set.
    ScopedEnv env("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(Pictures::folder(), fs::path(home.path()) / "Bilder");
}

TEST_F(PicturesTest, WithoutAnAnswerFromXdgUserDirItIsPicturesInTheHomeFolder) {
    ScopedEnv h("HOME", home.path());
    ScopedEnv env("XDG_PICTURES_DIR", std::nullopt);
    ScopedEnv path("PATH", bin.path());
    const fs::path fallback = fs::path(home.path()) / "Pictures";
    EXPECT_EQ(Pictures::folder(), fallback) << "no xdg-user-dir at all";
    // The home folder itself, a relative path and an empty line all count as no answer.
    for (const std::string& answer : {home.path(), std::string("not/absolute"), std::string("")}) {
        // The answer is cached, so without this the new script would not be asked.
        Pictures::forgetCachedFolder();
        fakeXdgUserDir(answer);
        EXPECT_EQ(Pictures::folder(), fallback) << "xdg-user-dir said " << answer;
    }
    // Without HOME there is nothing to put "Pictures" under, so the folder is empty.
    ScopedEnv noHome("HOME", std::nullopt);
    Pictures::forgetCachedFolder();
    fakeXdgUserDir("");
    EXPECT_TRUE(Pictures::folder().empty());
}

}  // namespace
