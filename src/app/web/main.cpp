// The browser build's entry: the same start-up as the desktop's, then one frame per call of the
// page's frame callback (requestAnimationFrame through emscripten_set_main_loop). main() returns
// at once; the run lives on the heap until the page goes.
//
// The page passes the game's own options (--seed, --autoplay, --size, ...) as arguments, plus
// --page-trace to be handed every traced event, and --fixed-step for frames of exactly 1/60 s.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/browser/browser_page.h"
#include "platform/engine.h"

namespace {

// Times the frame's game logic and physics: from the end of the input modules' beginFrame to
// the end of the animation pass, just before anything is drawn.
class LogicTimer final : public platform::EngineModule {
public:
    void beginFrame() override { start_ = platform::BrowserPage::nowMs(); }
    void animate(float) override { logicMs_ = platform::BrowserPage::nowMs() - start_; }
    double logicMs() const { return logicMs_; }

private:
    double start_ = 0;
    double logicMs_ = 0;
};

struct Page {
    app::StartedRun run;
    LogicTimer timer;
    bool over = false;
};

Page* page = nullptr;

// The page's own options, taken out before the game's are read.
bool takeFlag(std::vector<std::string>& args, const std::string& flag) {
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

void frame() {
    if (!page || page->over) return;
    const double start = platform::BrowserPage::nowMs();
    const bool more = page->run.step();
    platform::BrowserPage::publishTrace();
    platform::BrowserPage::reportFrame(page->timer.logicMs(), platform::BrowserPage::nowMs() - start);
    if (more) return;
    page->over = true;
    page->run.finish();
    emscripten_cancel_main_loop();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool tracing = takeFlag(args, "--page-trace");
    const bool fixedStep = takeFlag(args, "--fixed-step");
    const auto parsed = app::parseOptions(args);
    if (!parsed.options) {
        std::cerr << "quillmoor: " << parsed.error << '\n';
        return 2;
    }
    app::Options options = *parsed.options;
    options.headless = false;  // the page's canvas is the window
    platform::BrowserPage::setTracing(tracing);
    platform::BrowserPage::keepSaves();
    platform::BrowserPage::leanDrawingContext();
    platform::BrowserPage::followLateContent();

    page = new Page;
    const auto makeHost = [fixedStep](platform::Engine& engine, const platform::HostConfig& given) {
        platform::HostConfig config = given;
        config.inBrowserPage = true;
        config.fixedStep = fixedStep;
        return platform::createHost(engine, config);
    };
    if (const int code = page->run.start(options, makeHost); code != 0) {
        platform::BrowserPage::showMessage("The game could not start in this browser.");
        return code;
    }
    page->run.engine().addModule(&page->timer);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
