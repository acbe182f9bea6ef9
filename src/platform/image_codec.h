// PNG encoding and decoding of RGBA pictures (top row first), for textures and screenshots.
// Implemented with SDL2_image, and libpng for reading PNGs a row at a time; needs no window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// RGBA pixels, top row first, `pitch` bytes from one row to the next: a decoded picture or a
// decoder's own buffer alike.
struct PictureView {
    const std::uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
};

// Empty (and a log line) on failure.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// The picture of a PNG (or any format SDL2_image reads) file; nullopt when it cannot be read.
std::optional<DecodedImage> decodeImageFile(const std::string& path);
// The same picture handed to `use` in the decoder's own buffer (valid during the call only), for
// readers that keep less than the whole picture; false when it cannot be read.
bool readImageFile(const std::string& path, const std::function<void(PictureView)>& use);

// Takes a picture one row at a time, top first; each row is `width` RGBA pixels, valid during the
// call only.
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual void begin(int width, int height) = 0;
    virtual void row(const std::uint8_t* rgba) = 0;
};
enum class RowsRead {
    Read,         // every row went to the reader
    NotByRows,    // not a PNG, an interlaced one, or no such file: readImageFile reads those
    Damaged,      // cut short or corrupt (the reader may have had some rows); SDL's error says why
};
// A PNG's rows as they are decoded, so a reader that keeps less than the picture never holds all
// of it. Any colour type and depth comes out as 8-bit RGBA, as readImageFile gives it.
RowsRead readImageRows(const std::string& path, RowReader& reader);

}  // namespace platform
