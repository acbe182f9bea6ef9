// quillmoor-screens [--out DIR] [--shape 9x16|9x20|3x4]... [--leg NAME]...
// Walks the screen tour at each phone shape, writes every stop as DIR/<shape>/NN-label.png and one
// labelled contact sheet per shape as DIR/<shape>.png.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "platform/log.h"
#include "screen_tour.h"

namespace {

// Each byte that is not a letter or digit becomes one dash, so "game over, continue offered" gives
// "game-over--continue-offered". Labels that differ just in punctuation can end up alike; the
// number put in front keeps their files apart.
std::string fileLabel(std::string label) {
    for (char& c : label)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return label;
}

int usage() {
    std::cerr << "usage: quillmoor-screens [--out DIR] [--shape 9x16|9x20|3x4]... [--leg NAME]...\nlegs:";
    for (const auto& leg : screens::ScreenTour::legNames()) std::cerr << " \"" << leg << '"';
    std::cerr << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "build/screens";
    std::vector<std::string> shapes, legs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so an argument in last place ends in the usage text. This
        // test also keeps each argv[++i] below in range.
        if (i + 1 >= argc) return usage();
        if (a == "--out") out = argv[++i];
        else if (a == "--shape") shapes.push_back(argv[++i]);
        else if (a == "--leg") legs.push_back(argv[++i]);
        else return usage();
    }
    if (legs.empty()) legs = screens::ScreenTour::legNames();
    platform::setLogQuiet(true);
    int failures = 0;
    for (const auto& shape : screens::phoneShapes()) {
        if (!shapes.empty() && std::find(shapes.begin(), shapes.end(), shape.name) == shapes.end()) continue;
        const std::filesystem::path folder = std::filesystem::path(out) / shape.name;
        // Numbering starts again at 01, so pictures left by a longer run would otherwise mix with
        // the new ones.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string data = (std::filesystem::path(out) / (".data-" + shape.name)).string();
        std::vector<screens::SheetEntry> entries;
        {
            // The inner block destroys the tour before its data folder is removed and before the
            // next shape sets up an engine.
            screens::ScreenTour tour(shape, data, true);
            const screens::ScreenTour::Visitor visit = [&](const screens::Stop& stop) {
                char number[8];
                // The count is read before the entry is added, so the first stop is "01-", and it
                // runs on across legs. Eight bytes hold six digits, the dash and the terminator.
                std::snprintf(number, sizeof number, "%02zu-", entries.size() + 1);
                const std::string png = (folder / (number + fileLabel(stop.label) + ".png")).string();
                // A failed capture still gets its entry, so later numbers do not shift; the
                // failure shows in the exit code.
                if (!tour.capture(png)) ++failures;
                entries.push_back({stop.label, png});
            };
            for (const auto& leg : legs) tour.runLeg(leg, visit);
        }
        std::filesystem::remove_all(data);
        const std::string sheet = (std::filesystem::path(out) / (shape.name + ".png")).string();
        const std::string title = "Quillmoor screens at " + shape.name + " (" + std::to_string(shape.width) + "x" +
                                  std::to_string(shape.height) + ")";
        if (!screens::writeContactSheet(sheet, title, entries)) ++failures;
        std::cout << sheet << ": " << entries.size() << " screens\n";
    }
    return failures == 0 ? 0 : 1;
}
