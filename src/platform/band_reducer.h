// A picture halved as its rows are decoded: each halving keeps the row waiting for its pair, so a
// reduced picture never holds more than its result and a row per halving.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image_codec.h"
#include "platform/picture_halving.h"

namespace platform {

class BandReducer : public RowReader {
public:
    // Halved `halvings` times, or fewer if it gets down to one pixel wide or high.
    explicit BandReducer(int halvings) : halvings_(halvings) {}

    void begin(int width, int height) override;
    void row(const std::uint8_t* rgba) override;
    // The halved picture, its border not trimmed; nothing unless every row came in.
    std::optional<ReducedPicture> take();

private:
    struct Level {
        int width = 0;  // of the rows coming in
        std::vector<std::uint8_t> waiting, halved;
        bool hasWaiting = false;
    };
    void pass(std::size_t level, const std::uint8_t* rgba);
    void halve(Level& level, const std::uint8_t* bottom, std::size_t index);

    int halvings_;
    int height_ = 0, rowsIn_ = 0;
    std::vector<Level> levels_;
    ReducedPicture out_;
};

}  // namespace platform
