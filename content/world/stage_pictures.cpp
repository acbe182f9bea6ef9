#include "world/stage_pictures.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "common/png_writer.h"
#include "world/stage_art.h"

namespace world {

using content::Canvas;

namespace {

const char* moodSuffix(Mood mood) {
    switch (mood) {
        case Mood::disco: return "D";
        case Mood::slowMotion: return "R";
        default: return "S";
    }
}

// Neon beams and sparkles over the disco background, drawn after the night filter so they
// stay bright.
void discoLights(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour beams[] = {Colour::hex(0xff3df2), Colour::hex(0x3dfcff), Colour::hex(0xfff23d), Colour::hex(0x7dff3d)};
    for (int i = 0; i < 6; ++i) {
        double x0 = w * (0.1 + 0.16 * i);
        double spread = 0.22 + 0.05 * (i % 3);
        double dir = (i % 2 == 0) ? 1.0 : -1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, h * 0.2);
        cairo_line_to(cr, x0 + dir * w * spread - w * 0.08, h * 0.95);
        cairo_line_to(cr, x0 + dir * w * spread + w * 0.08, h * 0.95);
        cairo_close_path(cr);
        content::setColour(cr, beams[i % 4].withAlpha(0.13));
        cairo_fill(cr);
    }
    // A glowing dance floor across the bottom of the play area.
    double top = h / 2 - (kGroundY + 0.05) * kPpu;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 9; ++col) {
            double y0 = top + row * 70, x0 = col * 120.0 + (row % 2) * 60 - 60;
            content::setColour(cr, beams[(row + col) % 4].withAlpha(0.22));
            cairo_rectangle(cr, x0 + 4, y0 + 4, 112, 62);
            cairo_fill(cr);
        }
    const int sparkles = 40;
    for (int i = 0; i < sparkles; ++i) {
        double x = std::fmod(i * 271.0 + 37.0, w);
        double y = std::fmod(i * 157.0 + 91.0, h * 0.55);
        paint::star(cr, x, y, 6 + (i % 4) * 3, beams[i % 4].withAlpha(0.85), 0.0, 4);
    }
}

void writeBackground(const std::filesystem::path& root, const StageArt& stage, Mood mood) {
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    stage.background(PaintContext{canvas.cr(), canvas.width(), canvas.height(), 0, 1, mood});
    applyMood(canvas, mood);
    if (mood == Mood::disco) discoLights(canvas);
    const char* name = mood == Mood::standard ? "0" : (mood == Mood::slowMotion ? "1" : "2");
    content::writePng(canvas, root / "Fonds" / ("Fond" + std::to_string(stage.index)) / (std::string(name) + ".png"));
}

Canvas paintElement(const SceneryElement& e, int frame, Mood mood) {
    Canvas canvas(e.width, e.height);
    e.paint(PaintContext{canvas.cr(), e.width, e.height, frame, e.frames, mood});
    applyMood(canvas, mood);
    return canvas;
}

void writeElement(const std::filesystem::path& stageFolder, const SceneryElement& e) {
    switch (e.kind) {
        case ElementKind::backdrop:
            for (Mood mood : {Mood::standard, Mood::disco, Mood::slowMotion})
                content::writePng(paintElement(e, 0, mood), stageFolder / (e.name + moodSuffix(mood) + ".png"));
            break;
        case ElementKind::frames:
        case ElementKind::blink:
            for (int i = 0; i < e.frames; ++i)
                content::writePng(paintElement(e, i, Mood::standard), stageFolder / e.name / (frameName(i, e.naming) + ".png"));
            break;
        case ElementKind::moodFrames:
            for (Mood mood : {Mood::standard, Mood::disco, Mood::slowMotion})
                for (int i = 0; i < e.frames; ++i)
                    content::writePng(paintElement(e, i, mood),
                                      stageFolder / e.name / moodSuffix(mood) / (frameName(i, e.naming) + ".png"));
            break;
        case ElementKind::single:
            content::writePng(paintElement(e, 0, Mood::standard), stageFolder / (e.name + ".png"));
            break;
    }
}

const char* kindName(ElementKind k) {
    switch (k) {
        case ElementKind::backdrop: return "backdrop";
        case ElementKind::frames: return "frames";
        case ElementKind::moodFrames: return "moodFrames";
        case ElementKind::blink: return "blink";
        default: return "single";
    }
}

double tidy(double v) { return std::round(v * 1e4) / 1e4; }

void writeLayout(const std::filesystem::path& stageFolder, const StageArt& stage) {
    nlohmann::json doc;
    doc["stage"] = stage.index;
    doc["theme"] = stage.theme;
    doc["groundY"] = kGroundY;
    doc["hoop"] = {tidy(kHoopX), tidy(kHoopY)};
    nlohmann::json list = nlohmann::json::array();
    for (const SceneryElement& e : stage.scenery) {
        nlohmann::json j;
        j["name"] = e.name;
        j["kind"] = kindName(e.kind);
        j["role"] = e.role;
        j["position"] = {tidy(e.x), tidy(e.y)};
        j["size"] = {tidy(e.width / kPpu), tidy(e.height / kPpu)};
        j["layer"] = e.layer;
        j["order"] = e.order;
        if (e.kind != ElementKind::single && e.kind != ElementKind::backdrop) j["frames"] = e.frames;
        list.push_back(j);
    }
    doc["elements"] = list;
    content::makeFolders(stageFolder);
    std::ofstream out(stageFolder / "_layout.json", std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (stageFolder / "_layout.json").string());
}

}  // namespace

void addStageTasks(TaskRunner& runner, const std::filesystem::path& root) {
    for (int index = 0; index < 7; ++index) {
        auto stage = std::make_shared<StageArt>(stageArt(index));
        std::filesystem::path folder = root / "Decors" / ("Deco" + std::to_string(index));
        for (Mood mood : {Mood::standard, Mood::slowMotion, Mood::disco})
            runner.add("Fonds/Fond" + std::to_string(index), [=] { writeBackground(root, *stage, mood); });
        for (size_t i = 0; i < stage->scenery.size(); ++i)
            runner.add(folder.string() + "/" + stage->scenery[i].name,
                       [=] { writeElement(folder, stage->scenery[i]); });
        runner.add(folder.string() + "/_layout.json", [=] { writeLayout(folder, *stage); });
    }
}

}  // namespace world
