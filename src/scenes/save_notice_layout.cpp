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

    // A strip along the bottom edge, like a toast: the top of the screen holds the progress bar,
    // the coins and the score.
    auto& banner = child(engine, "SaveNotice", root, {0, -halfHeight() + 0.06f, 0});
    addImage(banner, ui("white"), {0.9f, 0.07f}, kBand);
    auto& label = child(engine, "SaveNoticeText", banner);
    addText(label, SaveNoticeScript::kText, 40, {0.86f, 0.06f});
    script.banner = &banner;
    return root;
}

}  // namespace scenes
