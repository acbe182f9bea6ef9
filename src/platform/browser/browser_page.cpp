#include "platform/browser/browser_page.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/trace.h"

EM_JS(void, quillmoor_page_persist, (), {
    if (Module.quillmoor) Module.quillmoor.persist();
});

EM_JS(int, quillmoor_page_arrived, (const char* path), {
    return !Module.quillmoor || Module.quillmoor.arrived(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, quillmoor_page_trace, (const char* line), {
    if (Module.quillmoor) Module.quillmoor.traceEvent(UTF8ToString(line));
});

EM_JS(void, quillmoor_page_frame, (double logicMs, double frameMs), {
    if (Module.quillmoor) Module.quillmoor.frameTimes(logicMs, frameMs);
});

EM_JS(void, quillmoor_page_message, (const char* text), {
    if (Module.quillmoor) Module.quillmoor.showMessage(UTF8ToString(text));
});

// The page has put more pictures into the file system: what was missing is looked for again.
extern "C" EMSCRIPTEN_KEEPALIVE void quillmoor_resources_changed() { platform::Resources::clearCache(); }

namespace platform {
namespace {

bool& tracing() {
    static bool on = false;
    return on;
}

bool inDataFolder(const std::string& path) {
    const std::string folder = Storage::persistentDataPath();
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

void BrowserPage::keepSaves() {
    Storage::setAfterWriteListener([](const std::string& path) {
        if (inDataFolder(path)) quillmoor_page_persist();
    });
}

// Video is started here so that the host's own start keeps these settings (SDL counts the starts
// and resets the drawing attributes only on the first).
void BrowserPage::leanDrawingContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // the host reports it when it tries
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

void BrowserPage::followLateContent() {
    Resources::setArrivalCheck([](std::string_view path) { return quillmoor_page_arrived(std::string(path).c_str()) != 0; });
}

void BrowserPage::setTracing(bool on) {
    tracing() = on;
    Trace::setRecording(on);
}

void BrowserPage::publishTrace() {
    if (!tracing()) return;
    for (const auto& event : Trace::recorded()) quillmoor_page_trace(event.dump().c_str());
    Trace::clearRecorded();
}

void BrowserPage::reportFrame(double logicMs, double frameMs) { quillmoor_page_frame(logicMs, frameMs); }

void BrowserPage::showMessage(const std::string& text) { quillmoor_page_message(text.c_str()); }

double BrowserPage::nowMs() { return emscripten_get_now(); }

}  // namespace platform
