/*
 * Turns the descriptions of seven stages into PNG files and one JSON layout each. addStageTasks
 * fetches a description once per stage and queues small jobs that share it: three backgrounds, one
 * job per scenery element and one for the layout. A picture starts on a blank canvas, runs the
 * stage's own painter, is adjusted to the mood and, for disco, gets the party lights. World
 * coordinates link the results, since lights, positions and sizes all use the same kPpu scale.
 */
#include "world/stage_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Ends a backdrop's file name, as in "horizonS.png", and names the mood folders of moodFrames.
// Backgrounds use digits instead, see writeBackground.
const char* moodSuffix(Mood mood) {
    switch (mood) {
        case Mood::disco: return "D";
        case Mood::slowMotion: return "R";
        default: return "S";
    }
}

// The party's lights, in world units so a picture and the background behind it are lit alike: coloured
// spotlight beams from above the screen down to pools of light on the floor, and the mirror ball's
// glints in the sky. They only brighten what the picture already covers.
void partyLights(Canvas& canvas, double worldCentreX, double worldCentreY) {
    const double w = canvas.width(), h = canvas.height();
    // The given world centre lands in the middle of the canvas, so the same beam falls at the same
    // world place in a small element and in the full background.
    auto px = [&](double x) { return w / 2 + (x - worldCentreX) * kPpu; };
    auto py = [&](double y) { return h / 2 - (y - worldCentreY) * kPpu; };
    const Colour beams[] = {Colour::hex(0xff3df2), Colour::hex(0x3dfcff), Colour::hex(0xfff23d), Colour::hex(0x7dff3d),
                            Colour::hex(0xff8a3d)};
    cairo_t* cr = canvas.cr();
    // Keeps a copy of the picture as it was before the lights, to serve as the mask at the end. It
    // has to be taken before anything is added.
    cairo_surface_t* shape = cairo_surface_create_similar_image(canvas.surface(), CAIRO_FORMAT_ARGB32, canvas.width(),
                                                                canvas.height());
    cairo_t* copy = cairo_create(shape);
    cairo_set_source_surface(copy, canvas.surface(), 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);

    // The lights gather on a separate layer, so they can be masked and added to the picture in one
    // step.
    cairo_push_group(cr);
    constexpr double kTop = 1.15, kFloor = -0.4;
    for (int i = 0; i < 5; ++i) {
        // Even beams lean right and odd ones left, so some cross: beam 0 runs from -0.44 to -0.24
        // and beam 1 from -0.22 to -0.42. The middle one moves only 0.06.
        const double from = -0.44 + 0.22 * i, to = from + (i % 2 == 0 ? 0.2 : -0.2) * (i == 2 ? 0.3 : 1.0);
        const double half = 0.1 + 0.02 * (i % 3);
        cairo_pattern_t* fade = cairo_pattern_create_linear(px(from), py(kTop), px(to), py(kFloor));
        const Colour& c = beams[i];
        cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, 0.34);
        cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, px(from - 0.015), py(kTop));
        cairo_line_to(cr, px(from + 0.015), py(kTop));
        cairo_line_to(cr, px(to + half), py(kFloor));
        cairo_line_to(cr, px(to - half), py(kFloor));
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this only gives up ours.
        cairo_pattern_destroy(fade);
        // Where the beam meets the floor.
        cairo_save(cr);
        // A unit circle stretched into a flat ellipse. Cairo keeps path points as already
        // transformed and restore does not drop the path, so the fill after it still has the
        // ellipse.
        cairo_translate(cr, px(to), py(kFloor));
        cairo_scale(cr, half * kPpu * 1.3, 0.05 * kPpu);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        content::setColour(cr, c.withAlpha(0.3));
        cairo_fill(cr);
    }
    for (int i = 0; i < 46; ++i) {
        // The remainders spread the glints without random numbers, over x from -0.5 to 0.5 and y
        // from 0.25 to 1.15. Glint 1 is at about -0.21, 0.49 in every picture, so neighbouring
        // pictures agree.
        const double x = -0.5 + std::fmod(i * 0.2513 + 0.037, 1.0), y = 0.25 + std::fmod(i * 0.1457 + 0.09, 0.9);
        paint::star(cr, px(x), py(y), 5 + (i % 4) * 3, beams[i % 5].withAlpha(0.9), 0.0, 4);
    }
    cairo_pop_group_to_source(cr);
    // ADD can only brighten, and the mask scales the light by the picture's former opacity, so
    // empty pixels stay empty. The operator is then set back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_mask_surface(cr, shape, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_surface_destroy(shape);
}

// A background is the back of the whole screen: where two of its fills meet between pixel rows, the
// anti-aliased seam would let the camera's colour through. Each such pixel is laid over the one above
// it (below, on the top row), so the picture is opaque everywhere and hides the screen's clear.
void closeSeams(Canvas& canvas) {
    cairo_surface_t* surface = canvas.surface();
    // Pixels are read and written directly, so cairo must finish its pending drawing first and be
    // told of the change by mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface), w = canvas.width(), h = canvas.height();
    if (!data || h < 2) return;
    // Going downwards, a row reads its upper neighbour after that one was treated, so a gap
    // several rows deep is filled from the pixel above it.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // The stride counts bytes and may be more than 4 * w, so rows are found in bytes before
        // the cast.
        const auto* under = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y == 0 ? 1 : y - 1) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t top = row[x], alpha = top >> 24;
            if (alpha == 255) continue;
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {  // premultiplied: top + beneath × (1 − top's alpha)
                // Runs for alpha as well as the colours: alpha 128 over 255 gives 128 + 127 = 255.
                // The + 127 rounds to the nearest value.
                const std::uint32_t t = (top >> shift) & 255, b = (under[x] >> shift) & 255;
                out |= std::min<std::uint32_t>(255, t + (b * (255 - alpha) + 127) / 255) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The lights come after the mood so that it does not alter them, and the seams are closed last, on
// the final pixels. The files are numbered 0 standard, 1 slow motion, 2 disco.
void writeBackground(const std::filesystem::path& root, const StageArt& stage, Mood mood) {
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    stage.background(PaintContext{canvas.cr(), canvas.width(), canvas.height(), 0, 1, mood});
    applyMood(canvas, mood);
    if (mood == Mood::disco) partyLights(canvas, 0, 0);
    closeSeams(canvas);
    const char* name = mood == Mood::standard ? "0" : (mood == Mood::slowMotion ? "1" : "2");
    content::writePng(canvas, root / "Fonds" / ("Fond" + std::to_string(stage.index)) / (std::string(name) + ".png"));
}

// Passes the element's own world position to the lights, so they continue those on the background
// behind it.
Canvas paintElement(const SceneryElement& e, int frame, Mood mood) {
    Canvas canvas(e.width, e.height);
    e.paint(PaintContext{canvas.cr(), e.width, e.height, frame, e.frames, mood});
    applyMood(canvas, mood);
    if (mood == Mood::disco) partyLights(canvas, e.x, e.y);
    return canvas;
}

// Only backdrop and moodFrames are written in all three moods. frames and blink share one folder
// scheme and differ just in the kind stored in the layout.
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

// Rounds to four decimals to keep the JSON short: 0.123456 becomes 0.1235.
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
        // Left out for the two kinds of which only frame 0 is painted.
        if (e.kind != ElementKind::single && e.kind != ElementKind::backdrop) j["frames"] = e.frames;
        list.push_back(j);
    }
    doc["elements"] = list;
    content::makeFolders(stageFolder);
    std::ofstream out(stageFolder / "_layout.json", std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Closing flushes the buffer, so a failed write shows up in the check below rather than going
    // unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (stageFolder / "_layout.json").string());
}

}  // namespace

void addStageTasks(TaskRunner& runner, const std::filesystem::path& root) {
    for (int index = 0; index < 7; ++index) {
        // The jobs copy this pointer, which keeps the description alive after the loop has moved
        // on; they only read it.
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
