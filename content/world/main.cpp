// quillmoor-content-world <resources-root>: zombies, innocents, heads, hoops, backgrounds,
// scenery, coins, effects, stage previews and interface pictures, plus their contact sheets.
#include "common/tool_main.h"
#include "world/app_icon.h"
#include "world/contact_sheets.h"
#include "world/effect_pictures.h"
#include "world/hoop_pictures.h"
#include "world/stage_pictures.h"
#include "world/shop_pictures.h"
#include "world/snapshot_pictures.h"
#include "world/stage_previews.h"
#include "world/service_pictures.h"
#include "world/stats_pictures.h"
#include "world/task_runner.h"
#include "world/ui_pictures.h"
#include "world/zombie_pictures.h"

// Writes all the pictures under the resources root in three rounds, each with its own TaskRunner
// that is filled first and then started by runAll(). The first round draws pictures from code, the
// second composes the stage previews out of them, and the third lays out the contact sheets. The
// rounds must keep this order, because the later ones use what the earlier ones saved.
int main(int argc, char** argv) {
    return content::runTool("quillmoor-content-world", argc, argv, [](const std::filesystem::path& root) {
        world::TaskRunner runner;
        world::addZombieTasks(runner, root);
        world::addStageTasks(runner, root);
        world::addHoopTasks(runner, root);
        world::addEffectTasks(runner, root);
        world::addInterfaceTasks(runner, root);
        world::addSnapshotTasks(runner, root);
        world::addServicePictureTasks(runner, root);
        world::addStatsAndOptionsTasks(runner, root);
        world::addShopTasks(runner, root);
        world::addAppIconTasks(runner, root);
        runner.runAll();
        // Made from the pictures above.
        world::TaskRunner composed;
        world::addStagePreviewTasks(composed, root);
        composed.runAll();
        // Sheets come last: writeSnapshotSheet(), for one, names Polaroid/carte.png, which a
        // first-round task saves.
        world::TaskRunner sheets;
        world::addContactSheetTasks(sheets, root);
        sheets.runAll();
    });
}
