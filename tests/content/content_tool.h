// What the content tests share: reading files whole, listing a tree's files, running a content
// tool of this build into a scratch folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace content_tests {

namespace fs = std::filesystem;

// The catalogue's folder names, in catalogue order.
inline const std::vector<std::string> kCharacters{
    "Brat",       "Bratette",  "Basket",    "Bunny",      "Cat",       "Cowboy",    "Cowgirl",  "Diablotin",
    "Dog",        "Explorer",  "Gothique",  "Grandma",    "Wizard",    "Mermaid",   "Sorciere", "Roller",
    "Indy",       "Faucheuse", "Viking",    "Trendy",     "Samurai",   "Tennis",    "Otaku",    "Vampire",
    "BratR",      "BasketR",   "BratetteR", "DogR",       "CowboyR",   "CowgirlR",  "BunnyR",   "ExplorerR",
    "GothiqueR",  "GrandmaR",  "IndyR",     "OtakuR",     "RollerR",   "SamuraiR",  "TrendyR",  "VikingR",
    "TennisR",    "WizardR",   "CatR",      "FaucheuseR", "SorciereR", "VampireR",  "BasketRR", "Princesse",
    "PrincesseR", "King",      "KingR",     "Scientist",  "ScientistR", "Astronot", "AstronotR", "Dresseur",
    "Joker",      "DiablotinR", "MermaidR",
};

inline std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Path relative to the root -> file contents, for every file under root.
inline std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = contentsOf(entry.path());
    return files;
}

// The tools sit in the build's content/ folder, beside the resources they write.
inline fs::path contentTool(const std::string& name) {
    return fs::path(QUILLMOOR_TEST_RESOURCES) / ".." / "content" / name;
}

// Runs a tool into `root`, its output into `log`; returns its exit code.
inline int runContentTool(const std::string& name, const fs::path& root, const fs::path& log) {
    const std::string command =
        "'" + contentTool(name).string() + "' '" + root.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("quillmoor-content-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace content_tests
