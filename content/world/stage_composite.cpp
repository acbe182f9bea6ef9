/*
 * Assembles a still view of one stage from picture files already on disk; the paint functions are
 * not called here. composeStage() lays down the background, then the Default scenery, the hoop,
 * the optional walkers and finally the other layers. firstPicture() chooses one file per element,
 * and place() loads it and aligns it through pivotOf(). A picture that does not exist is skipped
 * silently, so a gap in the result can mean a missing file.
 */
#include "world/stage_composite.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/png_writer.h"

namespace world {

using content::Canvas;

namespace {

// The field is shorter than the 2400-pixel backgrounds: centred, they lose 240 pixels at the top
// and at the bottom.
constexpr int kFieldWidth = 1080, kFieldHeight = 1920;

// Pivot of a picture from its folder's `_sprites.json`, centre when there is none.
std::pair<double, double> pivotOf(const std::filesystem::path& picture) {
    std::filesystem::path meta = picture.parent_path() / "_sprites.json";
    if (!std::filesystem::exists(meta)) return {0.5, 0.5};
    std::ifstream in(meta);
    // The last argument turns parse exceptions off, so malformed JSON comes back as discarded and
    // falls back to the centre.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return {0.5, 0.5};
    std::string name = picture.stem().string();
    // With no "default" entry, operator[] adds a null value, whose contains() is false, so the
    // centre is used.
    const nlohmann::json& entry = doc.contains(name) ? doc[name] : doc["default"];
    if (!entry.contains("pivot")) return {0.5, 0.5};
    return {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()};
}

// Draws a picture with its pivot at world (x, y).
void place(Canvas& field, const std::filesystem::path& picture, double x, double y) {
    if (!std::filesystem::exists(picture)) return;
    Canvas img = content::loadPng(picture);
    auto [px, py] = pivotOf(picture);
    double left = kFieldWidth / 2.0 + x * kPpu - px * img.width();
    // Pivot y counts from the bottom of the picture, hence 1 - py. With pivot y 0, a 100-pixel
    // picture at world y = 0 gets top 860 and stands on row 960.
    double top = kFieldHeight / 2.0 - y * kPpu - (1.0 - py) * img.height();
    field.paint(img, left, top);
}

std::filesystem::path firstPicture(const std::filesystem::path& stageFolder, const SceneryElement& e) {
    switch (e.kind) {
        case ElementKind::backdrop: return stageFolder / (e.name + "S.png");
        case ElementKind::frames:
        case ElementKind::blink: return stageFolder / e.name / (frameName(0, e.naming) + ".png");
        case ElementKind::moodFrames: return stageFolder / e.name / "S" / (frameName(0, e.naming) + ".png");
        default: return stageFolder / (e.name + ".png");
    }
}

}  // namespace

Canvas composeStage(const std::filesystem::path& root, const StageArt& stage, bool withWalkers) {
    Canvas field(kFieldWidth, kFieldHeight);
    const std::string n = std::to_string(stage.index);
    place(field, root / "Fonds" / ("Fond" + n) / "0.png", 0, 0);
    std::vector<const SceneryElement*> order;
    for (const auto& e : stage.scenery) order.push_back(&e);
    // Stability keeps list order for equal values, such as the three ripples at order 6.
    std::stable_sort(order.begin(), order.end(), [](const SceneryElement* a, const SceneryElement* b) {
        bool fa = a->layer != "Default", fb = b->layer != "Default";
        if (fa != fb) return fb;
        return a->order < b->order;
    });
    const std::filesystem::path stageFolder = root / "Decors" / ("Deco" + n);
    auto drawElement = [&](const SceneryElement* e) {
        std::filesystem::path pic = firstPicture(stageFolder, *e);
        place(field, pic, e->x, e->y);
        // Drifting strips show their second copy one strip width further along.
        if (e->role.rfind("drift", 0) == 0) place(field, pic, e->x + e->width / kPpu, e->y);
    };
    for (const auto* e : order)
        if (e->layer == "Default") drawElement(e);
    const std::filesystem::path hoop = root / "Paniers" / ("Panier" + n);
    // The net is painted between the back and front halves of the rim so that it seems to hang
    // through it.
    place(field, hoop / "arceauBack.png", kHoopX, kHoopY);
    place(field, hoop / "filet2.png", kHoopX, kHoopY - 0.012);
    place(field, hoop / "filet1.png", kHoopX, kHoopY - 0.012 - 0.065);
    place(field, hoop / "filet0.png", kHoopX, kHoopY - 0.012 - 0.065 - 0.056);
    place(field, hoop / "arceauFront.png", kHoopX, kHoopY);
    if (withWalkers) {
        place(field, root / "Zombies/Zombie0/Speciaux" / n / "Standard/0.png", -0.12, -0.177);
        place(field, root / "Zombies/Zombie0/0/Standard/3.png", -0.38, -0.177);
    }
    for (const auto* e : order)
        if (e->layer != "Default") drawElement(e);
    return field;
}

}  // namespace world
