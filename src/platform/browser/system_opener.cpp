#include "platform/system_opener.h"

#include <emscripten.h>

#include "platform/log.h"

// A new tab, cut off from the game's page. A file address has nothing to open in a browser page.
EM_JS(int, quillmoor_open_tab, (const char* url), {
    var address = UTF8ToString(url);
    if (!/^https?:/i.test(address)) return 0;
    try {
        window.open(address, '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace platform {

bool openWithSystem(const std::vector<std::string>&, const std::string& url) {
    if (quillmoor_open_tab(url.c_str())) return true;
    logWarning("cannot open " + url + " from the browser page");
    return false;
}

std::string askSystemPicturesFolder() { return {}; }

}  // namespace platform
