// Missing or broken surroundings, through the binary: the game keeps running with one clear log
// line, or stops with a clear message and exit code when it truly cannot run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/image_codec.h"
#include "support/engine_fixture.h"

namespace reliability_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A resources folder that is the built one but for the pictures and sounds a case breaks: links
// to everything, with the folder holding a broken file copied link by link.
class ResourcesMirror {
public:
    // Needs a folder without these names in it, since create_symlink throws when the link already
    // exists.
    explicit ResourcesMirror(const std::string& at) : root_(at) {
        fs::create_directories(root_);
        for (const auto& e : fs::directory_iterator(testing_support::resourcesDir()))
            fs::create_symlink(e.path(), root_ / e.path().filename());
    }
    // The file at `relative` (in a top-level folder) is replaced by `contents`, or removed when none.
    void replace(const std::string& relative, const std::optional<std::string>& contents) {
        const fs::path folder = root_ / fs::path(relative).parent_path();
        // At first the top-level folder is itself a link, and a change made through it would reach
        // the built resources. It is swapped for a real folder of links to the single files; a
        // second call for the same folder finds a real one and skips this.
        if (fs::is_symlink(folder)) {
            // The target has to be read before the link is removed.
            const fs::path real = fs::read_symlink(folder);
            fs::remove(folder);
            fs::create_directory(folder);
            for (const auto& e : fs::directory_iterator(real)) fs::create_symlink(e.path(), folder / e.path().filename());
        }
        // Removed even when new contents follow: writing through the link would overwrite the
        // built file. Removing a name that does not exist is no error.
        fs::remove(root_ / relative);
        if (contents) std::ofstream(root_ / relative, std::ios::binary) << *contents;
    }
    std::string path() const { return root_.string(); }

private:
    fs::path root_;
};

// Returns at most `count` bytes, the whole file by default, and an empty string when the file
// cannot be opened.
std::string readBytes(const fs::path& p, std::size_t count = std::string::npos) {
    std::ifstream in(p, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return s.substr(0, count);
}

bool showsMagenta(const std::string& png) {
    const auto image = platform::decodeImageFile(png);
    if (!image) return false;
    std::size_t magenta = 0;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4)
    {
        // Also under the dimming of a pop-up: red and blue alike and strong, next to no green.
        const int r = image->rgba[i], g = image->rgba[i + 1], b = image->rgba[i + 2];
        // Adds 1 for a match. A pixel of 200, 30, 200 counts, as 30 * 5 = 150 is below 200; with a
        // green of 50 it would not, as 250 is above.
        magenta += r > 90 && b > 90 && std::abs(r - b) < 24 && g * 5 < r;
    }
    // The threshold keeps a few stray pixels of that colour from counting as a missing picture.
    return magenta > 2000;
}

// The parts of one shell command. env is joined straight to the binary's path, so it must end in a
// space; an empty wrap runs the command as it is.
struct Launch {
    std::string env;   // prepended to the command
    std::string args;  // after the binary
    std::string wrap;  // a shell form with {} for the command, e.g. to stop a window run
};

// One case: `set` prepares the temporary folder and returns how to launch, and `check`, if given,
// looks at the same folder once the game has ended.
struct Surroundings {
    const char* name;
    std::function<Launch(TempFolder&)> set;
    int exitCode;
    const char* says;                              // a line of the output contains this
    std::function<void(TempFolder&)> check = {};  // what else must hold afterwards
};

// These SDL drivers need neither a display nor a sound card.
const std::string kHeadless = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
const std::string kPlay = " --headless --seed 3 --autoplay --frames 900";

Launch headlessIn(TempFolder& t, const std::string& extra = "") {
    // `extra` is appended directly to the trace path, so it has to begin with a space.
    return {kHeadless, kPlay + " --data-dir " + t.file("data") + " --trace " + t.file("trace.jsonl") + extra, ""};
}

// The resources with one sound broken, in a run that plays it.
Launch brokenSound(TempFolder& t, const std::string& file, const std::optional<std::string>& contents) {
    // The mirror object only builds the folder and deletes nothing when it goes, so the links are
    // still there when the game starts.
    ResourcesMirror mirror(t.file("resources"));
    mirror.replace(file, contents);
    return headlessIn(t, " --resources " + mirror.path());
}

// The resources with one picture broken, and a capture of the start screen where the logo is.
Launch brokenResource(TempFolder& t, const std::string& file, const std::optional<std::string>& contents) {
    ResourcesMirror mirror(t.file("resources"));
    mirror.replace(file, contents);
    // There is no autoplay here, so nothing taps the start screen away before the capture at frame
    // 120.
    return {kHeadless, "--headless --seed 3 --frames 150 --data-dir " + t.file("data") + " --resources " + mirror.path() +
                           " --capture 120:" + t.file("start.png"),
            ""};
}

void writeSave(TempFolder& t, const std::string& text) {
    // The folders come first because an ofstream does not create them. The stream closes at the
    // end of its statement, so a caller can resize the file straight away.
    fs::create_directories(t.file("data/data"));
    std::ofstream(t.file("data/data/Quillmoorsave.txt"), std::ios::binary) << text;
}

void tracesNotice(TempFolder& t) {
    EXPECT_NE(readBytes(t.file("trace.jsonl")).find(R"("e":"notice","text":"Progress is not being saved")"), std::string::npos)
        << "the player is told";
}
void damagedSaveKeptAside(TempFolder& t) {
    // A refused save is expected under a second name, so its contents are not lost.
    EXPECT_TRUE(fs::exists(t.file("data/data/Quillmoorsave.txt.corrupt")));
}

// Held in memory so that a case can write only the first third of it: the start of a real picture
// whose data ends early.
const std::string logo = readBytes(testing_support::resourcesDir() + "/UI/logo.png");

// Each row runs the whole binary in its own surroundings. Only the window run without a display
// expects exit code 1; the rest must carry on and end with 0. EverythingInPlace takes the same
// capture with the logo intact, which ties the magenta of the picture rows to the broken logo.
const Surroundings kCases[] = {
    {"NoSoundDevice",
     [](TempFolder& t) {
         // A window run stopped the way a desktop asks (SIGTERM) once it has played a while.
         return Launch{"SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=nonexistent ", "--data-dir " + t.file("data"),
                    "( {} & p=$!; sleep 6; kill -TERM $p; wait $p )"};
     },
     0, "no sound card found: audio is mixed silently"},
    {"NoDisplayForAWindowRun",
     [](TempFolder& t) { return Launch{"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ", "--data-dir " + t.file("data"), ""}; },
     1, "run with --headless"},
    {"PictureMissing", [](TempFolder& t) { return brokenResource(t, "UI/logo.png", std::nullopt); }, 0,
     "missing picture \"UI/logo\"", [](TempFolder& t) { EXPECT_TRUE(showsMagenta(t.file("start.png"))); }},
    {"PictureCutShort", [](TempFolder& t) { return brokenResource(t, "UI/logo.png", logo.substr(0, logo.size() / 3)); }, 0,
     "cannot load the picture", [](TempFolder& t) { EXPECT_TRUE(showsMagenta(t.file("start.png"))); }},
    {"PictureNotAnImage", [](TempFolder& t) { return brokenResource(t, "UI/logo.png", std::string("GIF89a, honestly")); }, 0,
     "unreadable picture \"UI/logo\"", [](TempFolder& t) { EXPECT_TRUE(showsMagenta(t.file("start.png"))); }},
    {"EverythingInPlace", [](TempFolder& t) { return brokenResource(t, "UI/unused.png", std::nullopt); }, 0, "",
     [](TempFolder& t) { EXPECT_FALSE(showsMagenta(t.file("start.png"))); }},
    {"SoundMissing", [](TempFolder& t) { return brokenSound(t, "Sounds/click.wav", std::nullopt); }, 0,
     "no sound clip \"click\""},
    {"SoundNotASound", [](TempFolder& t) { return brokenSound(t, "Sounds/click.wav", std::string("RIFF....")); }, 0,
     "cannot read the sound"},
    {"ResourcesFolderMissing", [](TempFolder& t) { return headlessIn(t, " --resources " + t.file("nowhere")); }, 0,
     "the resources folder "},
    {"NoHomeAndNoDataHome",
     [](TempFolder& t) {
         // No --data-dir is passed, so the game has to find a place for its data without either
         // variable.
         return Launch{"env -u HOME -u XDG_DATA_HOME " + kHeadless, kPlay + " --trace " + t.file("trace.jsonl"), ""};
     },
     0, "progress is not kept", tracesNotice},
    {"FileWhereTheDataFolderGoes",
     [](TempFolder& t) {
         // A plain file of that name keeps any folder from being created beneath it.
         std::ofstream(t.file("data")) << "not a folder";
         return headlessIn(t);
     },
     0, "Failed To PlayerInfo Data to", tracesNotice},
    {"DataFolderReadOnly",
     [](TempFolder& t) {
         fs::create_directories(t.file("data/data"));
         // Without the write bit the folder can be entered and listed, but no file can be created
         // in it.
         fs::permissions(t.file("data/data"), fs::perms::owner_read | fs::perms::owner_exec);
         return headlessIn(t);
     },
     0, "Failed To PlayerInfo Data to", tracesNotice},
    {"SaveOfHundredMegabytes",
     [](TempFolder& t) {
         writeSave(t, R"({"coins": 5, "country": ")");
         // Growing the file fills it with zero bytes up to 104,857,600, with no need to build such
         // a string in memory.
         fs::resize_file(t.file("data/data/Quillmoorsave.txt"), 100u << 20);
         return headlessIn(t);
     },
     0, "more than a save ever holds", damagedSaveKeptAside},
    {"SaveNestedTenThousandDeep",
     [](TempFolder& t) {
         // The brackets balance, so the text is well-formed JSON and only its depth is out of
         // bounds.
         writeSave(t, R"({"coins": )" + std::string(10000, '[') + std::string(10000, ']') + "}");
         return headlessIn(t);
     },
     0, "nests deeper than", damagedSaveKeptAside},
    {"SaveNumberBeyondSixtyFourBits",
     [](TempFolder& t) {
         // This is 2 to the power of 128: a valid JSON number that no 64-bit integer can hold.
         writeSave(t, R"({"coins": 340282366920938463463374607431768211456})");
         return headlessIn(t);
     },
     0, "\"coins\" is not a whole number", damagedSaveKeptAside},
    {"SaveTextNotUtf8",
     [](TempFolder& t) {
         // The byte c3 opens a two-byte UTF-8 character, but 28 cannot continue it, and ff never
         // occurs in UTF-8.
         writeSave(t, "{\"coins\": 12, \"country\": \"\xc3\x28\xff\"}");
         return headlessIn(t, " --dump-state " + t.file("state.json"));
     },
     0, "",
     [](TempFolder& t) {
         EXPECT_NE(readBytes(t.file("state.json")).find("\"combienPartie\": 1"), std::string::npos);
         EXPECT_FALSE(fs::exists(t.file("data/data/Quillmoorsave.txt.corrupt"))) << "the rest of the file is good";
     }},
};

// GoogleTest finds this by the argument's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Surroundings& c, std::ostream* os) { *os << c.name; }

class SurroundingsTest : public ::testing::TestWithParam<Surroundings> {};

TEST_P(SurroundingsTest, GameCarriesOnOrStopsWithAClearMessage) {
    const auto& c = GetParam();
    if (std::string(c.name) == "DataFolderReadOnly" && ::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    const Launch run = c.set(folder);
    std::string command = run.env + testing_support::binaryPath() + " " + run.args;
    // Works on a copy, because replace edits the string in place; the 2 is the length of the
    // placeholder.
    if (!run.wrap.empty()) command = std::string(run.wrap).replace(run.wrap.find("{}"), 2, command);
    std::string output;
    const int status = testing_support::runCommand(command, &output);
    EXPECT_EQ(status, c.exitCode) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    // A sanitizer may print its report and let the program go on, so the exit code alone would not
    // show it.
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    if (c.check) c.check(folder);
    std::error_code ec;
    // Gives write access back so the folder can be emptied. Where data/data was never made the
    // call fails, and the error code keeps it from throwing.
    fs::permissions(folder.file("data/data"), fs::perms::owner_all, ec);
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Reliability, SurroundingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability_tests
