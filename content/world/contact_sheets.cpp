/*
 * Collects the paths of generated pictures into labelled cells and hands them to
 * content::writeContactSheet, one sheet per family. The builders refer to pictures by path under
 * the root, so the names and folders listed here have to match what the picture tasks save, and
 * those pictures must be on disk before a sheet can show them. addContactSheetTasks ties each
 * builder to a task.
 */
#include "world/contact_sheets.h"

#include <string>
#include <vector>

#include "common/contact_sheet.h"
#include "world/shop_pictures.h"
#include "world/snapshot_pictures.h"
#include "world/stage_art.h"
#include "world/service_pictures.h"
#include "world/stats_pictures.h"
#include "world/ui_pictures.h"

namespace world {

using content::SheetEntry;
using content::SheetLayout;

namespace {

// Keeps the order of the names, which is the order within the cell, and does not check that the
// pictures exist.
std::vector<std::filesystem::path> frames(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> out;
    for (const auto& n : names) out.push_back(folder / (n + ".png"));
    return out;
}

// Fills 22 cells: three plain zombies, seven specials, two for the other kinds, six innocents and
// four rows of heads. In three columns that makes eight rows.
void zombieSheet(const std::filesystem::path& root) {
    const std::filesystem::path z = root / "Zombies";
    std::vector<SheetEntry> cells;
    const char* plainNames[] = {"office zombie", "stitched zombie", "zombie lady"};
    // The loop bound must match the length of plainNames, which is indexed by t.
    for (int t = 0; t < 3; ++t) {
        auto f = z / "Zombie0" / std::to_string(t);
        // The label below describes the pictures in this order, so the list and the label have to
        // change together.
        auto pics = frames(f / "Standard", {"0", "3", "30", "40", "50"});
        pics.push_back(f / "Disco" / "0.png");
        cells.push_back({"Zombie0/" + std::to_string(t) + " " + plainNames[t] + ": walk, struck, brain, eat, disco", pics});
    }
    for (int s = 0; s < 7; ++s) {
        auto f = z / "Zombie0/Speciaux" / std::to_string(s);
        auto pics = frames(f / "Standard", {"0", "3", "30", "50"});
        pics.push_back(f / "Disco" / "0.png");
        pics.push_back(f / "GrayScale" / "0.png");
        cells.push_back({"special of stage " + std::to_string(s) + " (" + stageArt(s).theme + "): std, disco, grey", pics});
    }
    {
        // The order is that of the label, not of the numbers, so 13 stands before 12.
        auto pics = frames(z / "Zombie1/Standard", {"0", "6", "13", "12", "20"});
        pics.push_back(z / "Zombie1/Disco/0.png");
        cells.push_back({"Zombie1 fat: walk, stunned, struck, eat, disco", pics});
        auto fast = frames(z / "Zombie2/Standard", {"0", "3", "6", "20"});
        fast.push_back(z / "Zombie2/Disco/0.png");
        cells.push_back({"Zombie2 fast: run, struck, eat, disco", fast});
    }
    for (int t = 0; t < 6; ++t)
        cells.push_back({"innocent " + std::to_string(t) + ": walk, struck",
                         frames(z / "Innocents" / std::to_string(t), {"00", "02", "04", "06", "050"})});
    // These are file names rather than numbers, six to a cell. The label is built from them, so
    // the first cell reads "heads 0 1 2 3 4 5".
    const std::vector<std::vector<std::string>> heads = {
        {"0", "1", "2", "3", "4", "5"}, {"6", "7", "8", "10", "11", "10000"}, {"20", "21", "30", "31", "40", "41"},
        {"50", "51", "60", "61", "70", "71"}};
    for (const auto& h : heads) {
        std::string label = "heads";
        for (const auto& n : h) label += " " + n;
        cells.push_back({label, frames(z / "Heads", h)});
    }
    SheetLayout layout;
    layout.columns = 3;
    layout.cellWidth = 900;
    layout.cellHeight = 230;
    layout.labelHeight = 30;
    content::writeContactSheet(root / "contact-sheet-zombies.png", "Zombies, innocents and heads", cells, layout);
}

// Each stage adds exactly two cells, and the layout has two columns, so a stage fills one row: the
// full views on the left, its pieces on the right. A third cell per stage would break that
// pairing.
void stageSheet(const std::filesystem::path& root) {
    std::vector<SheetEntry> cells;
    for (int s = 0; s < 7; ++s) {
        StageArt stage = stageArt(s);
        const std::string n = std::to_string(s);
        const auto fond = root / "Fonds" / ("Fond" + n);
        cells.push_back({"stage " + n + " " + stage.theme + ": as played; background 0 / 1 slow motion / 2 disco",
                         {root / "Stages" / (n + ".png"), fond / "0.png", fond / "1.png", fond / "2.png"}});
        std::vector<std::filesystem::path> parts;
        const auto hoop = root / "Paniers" / ("Panier" + n);
        parts.push_back(hoop / "arceauBack.png");
        parts.push_back(hoop / "filet2.png");
        const auto deco = root / "Decors" / ("Deco" + n);
        for (const auto& e : stage.scenery) {
            // The list starts with two hoop pictures and each element adds two or none, so it
            // stops at exactly 8 at most: the hoop and the first three elements that have pictures
            // to show.
            if (parts.size() >= 8) break;
            switch (e.kind) {
                // A backdrop has two single pictures, told apart by an S or D at the end of the
                // name.
                case ElementKind::backdrop:
                    parts.push_back(deco / (e.name + "S.png"));
                    parts.push_back(deco / (e.name + "D.png"));
                    break;
                // Shows the first and the middle frame: 12 frames give 0 and 6, while a single
                // frame appears twice.
                case ElementKind::frames:
                case ElementKind::blink:
                    parts.push_back(deco / e.name / (frameName(0, e.naming) + ".png"));
                    parts.push_back(deco / e.name / (frameName(e.frames / 2, e.naming) + ".png"));
                    break;
                // Here S and D are folders, each with its own frames, so frame 0 is taken from
                // both.
                case ElementKind::moodFrames:
                    parts.push_back(deco / e.name / "S" / (frameName(0, e.naming) + ".png"));
                    parts.push_back(deco / e.name / "D" / (frameName(0, e.naming) + ".png"));
                    break;
                // Other kinds add nothing and so use up none of the eight places.
                default:
                    break;
            }
        }
        cells.push_back({"stage " + n + ": hoop and scenery pieces", parts});
    }
    SheetLayout layout;
    layout.columns = 2;
    layout.cellWidth = 1400;
    layout.cellHeight = 520;
    layout.labelHeight = 34;
    content::writeContactSheet(root / "contact-sheet-stages.png", "Stages: backgrounds, scenery and hoops", cells, layout);
}

// Most cells come from the name lists of the picture modules, so a name added there appears here
// without a change. The folder differs by list: the stats and options names are resolved from the
// root itself, the others from UI or Shop.
void interfaceSheet(const std::filesystem::path& root) {
    std::vector<SheetEntry> cells;
    for (const auto& name : interfacePictureNames()) cells.push_back({name, {root / "UI" / (name + ".png")}});
    for (const auto& name : statsAndOptionsPictureNames()) cells.push_back({name, {root / (name + ".png")}});
    for (const auto& name : shopPictureNames()) cells.push_back({"Shop/" + name, {root / "Shop" / (name + ".png")}});
    // Three coins to a cell; the last round has i = 9 and shows 9, 10 and 11 as "Coins 9-11".
    for (int i = 0; i < 12; i += 3)
        cells.push_back({"Coins " + std::to_string(i) + "-" + std::to_string(i + 2),
                         frames(root / "Coins", {std::to_string(i), std::to_string(i + 1), std::to_string(i + 2)})});
    cells.push_back({"Sang 0 1 2", frames(root / "Sang", {"0", "1", "2"})});
    cells.push_back({"Sang 3 4 5", frames(root / "Sang", {"3", "4", "5"})});
    cells.push_back({"Bumps 0 2 5", frames(root / "Bumps", {"0", "2", "5"})});
    cells.push_back({"App icon 512 64 32", frames(root / "App", {"icon512", "icon64", "icon32"})});
    // Six to a cell, which makes six cells, the last labelled "Cotillon 30-35".
    for (int i = 0; i < 36; i += 6)
        cells.push_back({"Cotillon " + std::to_string(i) + "-" + std::to_string(i + 5),
                         frames(root / "Cotillon", {std::to_string(i), std::to_string(i + 1), std::to_string(i + 2),
                                                    std::to_string(i + 3), std::to_string(i + 4), std::to_string(i + 5)})});
    SheetLayout layout;
    layout.columns = 8;
    layout.cellWidth = 260;
    layout.cellHeight = 260;
    content::writeContactSheet(root / "contact-sheet-ui.png", "Interface, coins, blood and pips", cells, layout);
}

void serviceSheet(const std::filesystem::path& root) {
    std::vector<SheetEntry> cells;
    for (const auto& name : servicePictureNames()) cells.push_back({name, {root / "GameService" / (name + ".png")}});
    SheetLayout layout;
    layout.columns = 5;
    layout.cellWidth = 300;
    layout.cellHeight = 340;
    content::writeContactSheet(root / "contact-sheet-service.png", "Game service: badges, panel, close, banner", cells, layout);
}

}  // namespace

// Each task captures its own copy of root, so the caller's path need not outlive this call. The
// overall sheet in content/sheet/main.cpp looks up the zombies, stages and ui sheets by file name,
// so renaming one of those means changing its list too.
void addContactSheetTasks(TaskRunner& runner, const std::filesystem::path& root) {
    runner.add("contact-sheet-zombies.png", [=] { zombieSheet(root); });
    runner.add("contact-sheet-stages.png", [=] { stageSheet(root); });
    runner.add("contact-sheet-ui.png", [=] { interfaceSheet(root); });
    runner.add("contact-sheet-polaroid.png", [=] { writeSnapshotSheet(root); });
    runner.add("contact-sheet-service.png", [=] { serviceSheet(root); });
}

}  // namespace world
