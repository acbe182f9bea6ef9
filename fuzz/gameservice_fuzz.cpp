// The local game service's records file: any text is either refused (records untouched) or read
// into records that write back and read again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/local/game_service_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::GameServiceStore store;
    std::string why;
    if (!store.fromJson(text, why)) {
        if (why.empty() || store.toJson() != platform::GameServiceStore().toJson()) std::abort();
        return 0;
    }
    const std::string written = store.toJson();
    platform::GameServiceStore again;
    if (!again.fromJson(written, why) || again.toJson() != written) std::abort();
    return 0;
}
