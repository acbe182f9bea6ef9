// Every picture of the characters and weapons that the game loads, present in the generated
// resources as a sane PNG, lined up frame by frame, and the actors generator writing the same
// bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "content_tool.h"

namespace fs = std::filesystem;

namespace {

using content_tests::contentsOf;
using content_tests::filesUnder;
using content_tests::kCharacters;
using content_tests::runContentTool;
using content_tests::ScratchFolder;

// The ActorsManifest tests read the pictures under this root, while the ActorsContentTool tests
// write into scratch folders and leave it alone.
const fs::path kResources = QUILLMOOR_TEST_RESOURCES;


// Each name is also a folder name under Weapons, so spelling and case have to match the disk. The
// order carries no meaning here, but adding or removing a name means changing the 61 in
// CatalogueHasItsFullCast too.
const std::vector<std::string> kWeapons{
    "Batte",       "Baguette",     "BaguetteMagique", "Jambon",      "Casserole",    "ClubDeGolf",  "Coupe",
    "Crosse",      "EpeeEnBois",   "Guitare",         "Branche",     "Hache",        "Lance",       "Marteau",
    "Pioche",      "MatraquePiques", "Poisson",       "Raquette",    "Rateau",       "Machette",    "FauxR",
    "Trident",     "Sabre",        "Tronconneuse",    "CoupeR",      "CrosseR",      "HacheR",      "JambonR",
    "LanceR",      "RaquetteR",    "PiocheR",         "RateauR",     "SabreR",       "SabreLaserR", "TapetteR",
    "SucetteR",    "Balai",        "TridentR",        "TronconneuseR", "BatteR",     "CasseroleR",  "Faux",
    "Tapette",     "ClubDeGolfR",  "GuitareR",        "Sucette",     "SabreLaser",   "Telecommande", "Ak47",
    "Faucille",    "Macahuitl",    "Masse",           "Panneau",     "Tisonnier",    "MarteauR",    "EpeeEnBoisR",
    "CleMolette",  "Eprouvette",   "BaguetteMagiqueR", "PoissonR",   "MatraquePiquesR",
};

const std::vector<std::string> kCards{"carte0", "carte1", "carteFond0", "carteFond1", "carte2"};

// Avatar frame n is "0" + n; weapon frame k is "00" + k up to 9, then "0" + k.
std::vector<std::string> avatarFrames() {
    // The "0" is a plain prefix, not padding to a width: n = 9 gives "09" and n = 10 gives "010".
    // These 16 names are the swing loop; callers that need the separate poses add them.
    std::vector<std::string> names;
    for (int n = 0; n < 16; ++n) names.push_back("0" + std::to_string(n));
    return names;
}
std::vector<std::string> weaponFrames() {
    std::vector<std::string> names;
    // Numbering starts at 1 here, unlike the avatar frames, and the names keep three characters: k
    // = 9 gives "009", k = 10 gives "010" and the last is "016".
    for (int k = 1; k <= 16; ++k) names.push_back((k <= 9 ? "00" : "0") + std::to_string(k));
    return names;
}


// Canvas size in pixels, as declared by the file's header chunk; no pixel data is decoded to get
// it.
struct PngHeader {
    uint32_t width = 0, height = 0;
};

// Each char goes through uint8_t first, because a signed char such as 0x80 would otherwise widen
// to a value with all its upper bits set. The bytes 00 00 04 38 give 4 * 256 + 56 = 1080. The
// caller must make sure that at + 3 lies inside the string.
uint32_t bigEndian(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
           uint32_t(uint8_t(s[at + 3]));
}

// A complete 8-bit RGBA PNG: signature, header chunk first, end chunk last (not truncated).
std::optional<PngHeader> readPng(const fs::path& path, std::string* why) {
    std::string bytes = contentsOf(path);
    static const std::string kSignature{"\x89PNG\r\n\x1a\n", 8};
    // The explicit length is needed because the text begins with zero bytes, where a plain C
    // string would end. The twelve bytes are a zero data length, the chunk name and its checksum,
    // which are the same in every PNG.
    static const std::string kEnd{"\0\0\0\0IEND\xae\x42\x60\x82", 12};
    // The sum is signature, header chunk and end chunk. This test has to come first: it keeps the
    // fixed offsets up to byte 25 and the subtraction of 12 below within the string. In each of
    // these returns the comma stores the reason in why and then yields the empty result.
    if (bytes.size() < 8 + 25 + 12) return *why = "too short", std::nullopt;
    if (bytes.compare(0, 8, kSignature) != 0) return *why = "not a PNG", std::nullopt;
    if (bytes.compare(12, 4, "IHDR") != 0) return *why = "no header chunk", std::nullopt;
    // The end chunk must be the very last thing in the file, so extra bytes after it are refused
    // with the same message as a file cut short.
    if (bytes.compare(bytes.size() - 12, 12, kEnd) != 0) return *why = "truncated", std::nullopt;
    // The header data starts at byte 16, after the 8-byte signature, a 4-byte length and the
    // 4-byte chunk name. Width is at 16, height at 20, bit depth at 24 and colour type at 25,
    // where 6 means RGBA.
    if (bytes[24] != 8 || bytes[25] != 6) return *why = "not 8-bit RGBA", std::nullopt;
    return PngHeader{bigEndian(bytes, 16), bigEndian(bytes, 20)};
}

// Checks the picture and returns its size; records a failure naming the path otherwise.
std::optional<PngHeader> expectPicture(const fs::path& path, uint32_t largest = 2048) {
    // Failures are recorded without stopping the test, so one run can list many bad pictures. The
    // result is empty only when the file is missing or readPng refuses it; a picture with a wrong
    // size or a blank look still returns its header, and callers can go on comparing it.
    std::string why;
    if (!fs::is_regular_file(path)) {
        ADD_FAILURE() << "missing " << path;
        return std::nullopt;
    }
    auto header = readPng(path, &why);
    if (!header) {
        ADD_FAILURE() << path << ": " << why;
        return std::nullopt;
    }
    EXPECT_GE(header->width, 16u) << path;
    EXPECT_GE(header->height, 16u) << path;
    EXPECT_LE(header->width, largest) << path;
    EXPECT_LE(header->height, largest) << path;
    // An empty transparent canvas compresses to a few hundred bytes; every picture has a drawing.
    EXPECT_GT(fs::file_size(path), 2000u) << path << " looks blank";
    return header;
}

bool sameSize(const PngHeader& a, const PngHeader& b) { return a.width == b.width && a.height == b.height; }

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw. That value is not an object, so pivotOf turns it into an empty result and the test
    // fails on its own expectation.
    return nlohmann::json::parse(in, nullptr, false);
}

struct Pivot {
    double x = 0, y = 0, ppu = 0;
    // Doubles are compared exactly, with no tolerance. That suits values read from JSON text,
    // where the same number parses to the same double, and 0.5 and 1080 have exact
    // representations.
    bool operator==(const Pivot&) const = default;
};

std::optional<Pivot> pivotOf(const nlohmann::json& meta, const std::string& key) {
    // The shape is tested before each lookup because indexing a const JSON object with an absent
    // key is not allowed. An entry without a two-element pivot array or without a ppu counts as
    // having no pivot.
    if (!meta.is_object() || !meta.contains(key)) return std::nullopt;
    const auto& e = meta[key];
    if (!e.contains("pivot") || !e["pivot"].is_array() || e["pivot"].size() != 2 || !e.contains("ppu"))
        return std::nullopt;
    return Pivot{e["pivot"][0].get<double>(), e["pivot"][1].get<double>(), e["ppu"].get<double>()};
}

std::set<std::string> folderNames(const fs::path& folder) {
    std::set<std::string> names;
    // A missing folder gives an empty set, since the iterator would throw on it; the comparison
    // with the catalogue then fails and shows the names. Plain files lying beside the folders are
    // ignored.
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) names.insert(entry.path().filename().string());
    return names;
}



// Path relative to the root -> contents, for the characters, the weapons and the family sheets.
std::map<std::string, std::string> actorFilesUnder(const fs::path& root) {
    // Keys are relative to root, so two runs into different folders can be matched path by path.
    // Collecting just the two folders and the two sheets also keeps out the log.txt that the test
    // puts in the same root.
    std::map<std::string, std::string> files;
    for (const char* top : {"Avatars", "Weapons"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = contentsOf(entry.path());
    }
    for (const char* sheet : {"contact-sheet-characters.png", "contact-sheet-weapons.png"})
        if (fs::exists(root / sheet)) files[sheet] = contentsOf(root / sheet);
    return files;
}

}  // namespace

TEST(ActorsManifest, CatalogueHasItsFullCast) {
    // The names are the game's keys: a duplicate would leave one item without pictures.
    EXPECT_EQ(kCharacters.size(), 59u);
    EXPECT_EQ(kWeapons.size(), 61u);
    // A set drops repeats, so its size equals the list's size only when no name occurs twice.
    EXPECT_EQ(std::set<std::string>(kCharacters.begin(), kCharacters.end()).size(), kCharacters.size());
    EXPECT_EQ(std::set<std::string>(kWeapons.begin(), kWeapons.end()).size(), kWeapons.size());
}

TEST(ActorsManifest, EveryCharacterHasItsFramesAndCards) {
    // Set by the first readable frame and kept across the outer loop, so the frames of different
    // characters are held to the same canvas as well, not just those within one folder.
    std::optional<PngHeader> canvas;
    for (const auto& name : kCharacters) {
        SCOPED_TRACE("Avatars/" + name);
        fs::path folder = kResources / "Avatars" / name;
        std::vector<std::string> frames = avatarFrames();
        // With these three poses there are 19 frames, and the five cards below bring a character
        // to 24 pictures, the number the byte-for-byte test counts on.
        for (const char* pose : {"020", "030", "031"}) frames.push_back(pose);
        for (const auto& frame : frames) {
            auto header = expectPicture(folder / "Avatar" / (frame + ".png"));
            if (!header) continue;
            if (!canvas) canvas = header;
            EXPECT_TRUE(sameSize(*header, *canvas)) << frame << ": every avatar frame shares one canvas";
        }
        auto face = expectPicture(folder / "carte0.png");
        auto owned = expectPicture(folder / "carte1.png");
        auto backLocked = expectPicture(folder / "carteFond0.png");
        auto backOwned = expectPicture(folder / "carteFond1.png");
        auto offer = expectPicture(folder / "carte2.png");
        // The sizes are compared only when the four pictures were read, as an empty optional must
        // not be dereferenced; expectPicture has already recorded the missing one.
        if (face && owned && backLocked && backOwned) {
            EXPECT_TRUE(sameSize(*face, *owned) && sameSize(*face, *backLocked) && sameSize(*face, *backOwned))
                << "the card face lies over its background";
        }
        if (offer) {
            EXPECT_EQ(offer->width, offer->height) << "the offer picture fills a square photo";
        }
    }
}

TEST(ActorsManifest, EveryWeaponHasItsFramesTrailsAndCards) {
    std::string why;
    // One frame can stand for the whole cast because the character test holds the avatar frames to
    // a single canvas. The assertion must stop the test here, since the loops below dereference
    // this value.
    auto avatarCanvas = readPng(kResources / "Avatars" / "Brat" / "Avatar" / "00.png", &why);
    ASSERT_TRUE(avatarCanvas) << why;
    for (const auto& name : kWeapons) {
        SCOPED_TRACE("Weapons/" + name);
        fs::path folder = kResources / "Weapons" / name;
        // Sixteen frames, the loose weapon, three trails and five cards make the 25 pictures of a
        // weapon.
        for (const auto& frame : weaponFrames()) {
            auto header = expectPicture(folder / "arme" / (frame + ".png"));
            if (header) {
                EXPECT_TRUE(sameSize(*header, *avatarCanvas)) << frame << ": lines up with the avatar frames";
            }
        }
        auto loose = expectPicture(folder / "arme" / "game over.png");
        if (loose) {
            EXPECT_FALSE(sameSize(*loose, *avatarCanvas)) << "the loose weapon has its own tight canvas";
        }
        for (const char* trail : {"01", "02", "03"}) {
            auto header = expectPicture(folder / "halo" / (std::string(trail) + ".png"));
            if (header) {
                EXPECT_TRUE(sameSize(*header, *avatarCanvas)) << "halo " << trail;
            }
        }
        auto face = expectPicture(folder / "carte0.png");
        auto owned = expectPicture(folder / "carte1.png");
        auto backLocked = expectPicture(folder / "carteFond0.png");
        auto backOwned = expectPicture(folder / "carteFond1.png");
        auto offer = expectPicture(folder / "carte2.png");
        if (face && owned && backLocked && backOwned) {
            EXPECT_TRUE(sameSize(*face, *owned) && sameSize(*face, *backLocked) && sameSize(*face, *backOwned));
        }
        if (offer) {
            EXPECT_EQ(offer->width, offer->height);
        }
    }
}

TEST(ActorsManifest, CharacterAndWeaponFramesShareOnePivotAtTheFeet) {
    auto avatarMeta = readJson(kResources / "Avatars" / "Brat" / "Avatar" / "_sprites.json");
    auto pivot = pivotOf(avatarMeta, "default");
    // Without this stop, an empty pivot here would equal an empty pivot in the other files, and
    // the loops below would pass with no pivots at all.
    ASSERT_TRUE(pivot) << "Avatar/_sprites.json needs a default pivot";
    EXPECT_GT(pivot->x, 0.0);
    // x and y are fractions of the canvas, not pixels, which is why they are bounded by 0 and 1.
    EXPECT_LT(pivot->x, 1.0);
    EXPECT_GE(pivot->y, 0.0);
    EXPECT_LT(pivot->y, 0.2) << "the character stands on his pivot";
    EXPECT_EQ(pivot->ppu, 1080.0);
    for (const auto& name : kCharacters) {
        auto meta = readJson(kResources / "Avatars" / name / "Avatar" / "_sprites.json");
        EXPECT_EQ(pivotOf(meta, "default"), pivot) << name;
    }
    for (const auto& name : kWeapons) {
        SCOPED_TRACE(name);
        auto arme = readJson(kResources / "Weapons" / name / "arme" / "_sprites.json");
        EXPECT_EQ(pivotOf(arme, "default"), pivot) << "weapon frames pivot where the character's do";
        auto loose = pivotOf(arme, "game over");
        // Ends the whole test at the first weapon without this entry, because the next check
        // dereferences it.
        ASSERT_TRUE(loose) << "the loose weapon needs its own pivot";
        // The parentheses around the Pivot are required: the preprocessor would otherwise split
        // the macro's arguments at the commas inside the braces.
        EXPECT_EQ(*loose, (Pivot{0.5, 0.5, 1080.0})) << "a thrown weapon spins about its middle";
        auto halo = readJson(kResources / "Weapons" / name / "halo" / "_sprites.json");
        EXPECT_EQ(pivotOf(halo, "default"), pivot);
    }
}

TEST(ActorsManifest, NoFolderBesideTheCatalogueNames) {
    // A misspelt folder would be a character the game can never load.
    EXPECT_EQ(folderNames(kResources / "Avatars"), std::set<std::string>(kCharacters.begin(), kCharacters.end()));
    // Comparing whole sets works both ways: a stray folder fails, and so does a catalogue name
    // that has no folder.
    EXPECT_EQ(folderNames(kResources / "Weapons"), std::set<std::string>(kWeapons.begin(), kWeapons.end()));
}

TEST(ActorsManifest, EveryItemLooksDifferentAndItsSwingMoves) {
    // Cards compared byte for byte: two items drawn alike, or an edition left in its base's
    // colours, would show the same card.
    auto distinctCards = [](const std::string& top, const std::vector<std::string>& names) {
        // Maps a card's bytes to the first name that had them. A failed emplace leaves the earlier
        // entry in place, so the message can name both items. The map is new for each call, so
        // characters are not compared with weapons.
        std::map<std::string, std::string> seen;
        for (const auto& name : names) {
            std::string bytes = contentsOf(kResources / top / name / "carte1.png");
            auto [it, fresh] = seen.emplace(bytes, name);
            EXPECT_TRUE(fresh) << top << "/" << name << " looks the same as " << it->second;
        }
    };
    distinctCards("Avatars", kCharacters);
    distinctCards("Weapons", kWeapons);
    // Within each swing loop every frame is a new position of the arm and the weapon.
    for (const std::string& name : {kCharacters[0], kCharacters[13]}) {
        std::set<std::string> frames;
        for (const auto& f : avatarFrames()) frames.insert(contentsOf(kResources / "Avatars" / name / "Avatar" / (f + ".png")));
        // The set keeps one copy of identical contents, so a single repeated frame would leave 15.
        EXPECT_EQ(frames.size(), 16u) << name;
    }
    std::set<std::string> frames;
    for (const auto& f : weaponFrames()) frames.insert(contentsOf(kResources / "Weapons" / "Batte" / "arme" / (f + ".png")));
    EXPECT_EQ(frames.size(), 16u);
}

TEST(ActorsManifest, FamilyContactSheetsAreWritten) {
    for (const char* sheet : {"contact-sheet-characters.png", "contact-sheet-weapons.png"}) {
        // The sheets get a higher limit than the default 2048.
        auto header = expectPicture(kResources / sheet, 8192);
        if (header) {
            EXPECT_GE(header->width, 1000u) << sheet;
        }
    }
}

TEST(ActorsContentTool, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-actors"))) << content_tests::contentTool("quillmoor-content-actors");
    ScratchFolder first("first"), second("second");
    // The run must succeed before anything is compared, and on failure the tool's own log becomes
    // the message.
    ASSERT_EQ(runContentTool("quillmoor-content-actors", first.path(), first.path() / "log.txt"), 0) << contentsOf(first.path() / "log.txt");
    ASSERT_EQ(runContentTool("quillmoor-content-actors", second.path(), second.path() / "log.txt"), 0) << contentsOf(second.path() / "log.txt");
    auto a = actorFilesUnder(first.path());
    auto b = actorFilesUnder(second.path());
    // Every character (24 pictures and a sprite file) and weapon (25 and two) with the two sheets.
    EXPECT_EQ(a.size(), kCharacters.size() * 25 + kWeapons.size() * 27 + 2);
    // Equal counts, plus finding each path of the first run in the second below, prove that both
    // runs wrote the same set of files. With 59 characters and 61 weapons the total is 1475 + 1647
    // + 2 = 3124.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path << " written only once";
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not two whole binary
        // files.
        EXPECT_TRUE(other->second == bytes) << path << " differs between two runs";
    }
}

TEST(ActorsContentTool, FailsWithAMessageWhenTheRootCannotBeWritten) {
    ASSERT_TRUE(fs::exists(content_tests::contentTool("quillmoor-content-actors"))) << content_tests::contentTool("quillmoor-content-actors");
    ScratchFolder scratch("blocked");
    fs::path blocked = scratch.path() / "not-a-folder";
    // The unnamed stream is closed at the end of this statement, so the file is on disk before the
    // tool starts. A regular file at this path means no folder can be created there or below it.
    std::ofstream(blocked) << "a file where the resources root should be";
    fs::path log = scratch.path() / "log.txt";
    EXPECT_NE(runContentTool("quillmoor-content-actors", blocked, log), 0);
    std::string message = contentsOf(log);
    // A non-zero exit is not enough: the message has to name the path that could not be used.
    EXPECT_NE(message.find("not-a-folder"), std::string::npos) << message;
}
