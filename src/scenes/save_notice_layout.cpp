#include "scenes/save_notice_layout.h"

#include "scenes/panel_builders.h"
#include "state/save_notice_script.h"

namespace scenes {

using namespace panels;

namespace {
constexpr int kNoticeOrder = 2500;  // above the pop-ups and the transition overlay
constexpr platform::Color kBand{0.55f, 0.08f, 0.1f, 0.92f};
}  // namespace

platform::GameObject& addSaveNotice(platform::Engine& engine) {
    auto& root = engine.createObject("CanvasSaveNotice");
    addCanvas(root, "AvantPlan1", kNoticeOrder);
    auto& script = root.addComponent<SaveNoticeScript>();

    // A thin strip on the bottom edge, like a toast: the top of the screen holds the progress bar,
    // the coins and the score, and on the shortest screens the game over's last row of buttons
    // ends just above it.
    auto& banner = child(engine, "SaveNotice", root, {0, -halfHeight() + 0.032f, 0});
    addImage(banner, ui("white"), {0.9f, 0.056f}, kBand);
    auto& label = child(engine, "SaveNoticeText", banner);
    addText(label, SaveNoticeScript::kText, 36, {0.86f, 0.05f});
    script.banner = &banner;
    return root;
}

}  // namespace scenes
