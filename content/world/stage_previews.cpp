/*
 * Shrinks each of the seven composed stages into a framed picture for the menu, one job per stage,
 * working from pictures under the same root.
 */
#include "world/stage_previews.h"

#include <string>

#include "common/png_writer.h"
#include "world/stage_composite.h"

namespace world {

using content::Canvas;

namespace {

void writePreview(const std::filesystem::path& root, int index) {
    Canvas field = composeStage(root, stageArt(index), true);
    // Half size with a white frame, like a photo pinned to the menu.
    Canvas preview(560, 980);
    cairo_t* cr = preview.cr();
    content::roundedRect(cr, 3, 3, 554, 974, 28, content::flat(Colour::hex(0xffffff), 6));
    cairo_save(cr);
    content::pathRoundedRect(cr, 10, 10, 540, 960, 22);
    cairo_clip(cr);
    // At half size, a 1080 by 1920 field exactly fills the 540 by 960 window.
    preview.paint(field, 10, 10, 0.5);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The clip used up the first path, so it is built again; stroking after the restore shows the
    // line's full width.
    content::pathRoundedRect(cr, 10, 10, 540, 960, 22);
    content::setColour(cr, content::kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    content::writePng(preview, root / "Stages" / (std::to_string(index) + ".png"));
}

}  // namespace

void addStagePreviewTasks(TaskRunner& runner, const std::filesystem::path& root) {
    for (int index = 0; index < 7; ++index)
        runner.add("Stages/" + std::to_string(index), [=] { writePreview(root, index); });
}

}  // namespace world
