// PNG encoding and decoding of RGBA pictures (top row first), for textures and screenshots.
// Implemented with SDL2_image; needs no window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Empty (and a log line) on failure.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// The picture of a PNG (or any format SDL2_image reads) file; nullopt when it cannot be read.
std::optional<DecodedImage> decodeImageFile(const std::string& path);

}  // namespace platform
