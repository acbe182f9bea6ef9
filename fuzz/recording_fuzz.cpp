// The recording reader: any bytes at all (a cut download, a damaged disk, an edited file) read
// without harm, and what it accepts writes back to bytes that read the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/recording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::ParsedRecording first = platform::readRecording(bytes);
    if (!first.readable) return 0;

    const std::string written = platform::encodeRecording(first);
    const platform::ParsedRecording second = platform::readRecording(written);
    if (!second.readable || second.records.size() != first.records.size() || second.frames != first.frames) std::abort();
    if (platform::encodeRecording(second) != written) std::abort();
    return 0;
}
