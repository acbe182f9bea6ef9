// Pictures read a row at a time and halved as they come: any bytes give a picture of the size its
// header promised, or nothing; never a crash, a read out of bounds or a leak (libpng's error jumps).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/band_reducer.h"
#include "platform/image_codec.h"
#include "platform/log.h"

namespace {

std::string& picturePath() {
    static std::string path;
    return path;
}

// Remembers the size the header promised.
struct Sized : platform::BandReducer {
    using BandReducer::BandReducer;
    int width = 0, height = 0;
    void begin(int w, int h) override {
        width = w, height = h;
        BandReducer::begin(w, h);
    }
};

int halved(int side, int times) {
    while (times-- > 0) side = (side + 1) / 2;
    return side;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogQuiet(true);
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    picturePath() = base + "/quillmoor-fuzz-picture-" + std::to_string(::getpid()) + ".png";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(picturePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The last byte picks how small. Halved at least once: a few bytes may promise a 1-bit picture
    // of hundreds of megabytes once in RGBA, room the sanitizers would hold long after.
    const int halvings = 1 + (size > 0 ? data[size - 1] % 3 : 0);
    Sized reducer(halvings);
    if (platform::readImageRows(picturePath(), reducer) != platform::RowsRead::Read) return 0;
    const auto picture = reducer.take();
    if (!picture) std::abort();  // every row came in
    const int times = platform::halvingsOf(reducer.width, reducer.height, halvings);
    if (picture->halvings != times || picture->width != halved(reducer.width, times) ||
        picture->height != halved(reducer.height, times))
        std::abort();
    return 0;
}
