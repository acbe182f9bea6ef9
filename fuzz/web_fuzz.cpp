// Addresses from settings reach the browser only as http or https (or the one allowed folder's
// file: address), without spaces or control characters that an opener could split or misread.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/web.h"

namespace {

const std::string& allowedFolder() {
    static const std::string folder = "/tmp/quillmoor-fuzz-photos";
    return folder;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool plainText(const std::string& url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    platform::Web::setOpening(false);
    platform::Web::allowFolder(allowedFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (!platform::Web::openUrl(url)) return 0;
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    const bool folder = startsWithNoCase(url, "file://") && url.find_first_of("?#") == std::string::npos;
    if (!(web || folder) || !plainText(url)) std::abort();
    return 0;
}
