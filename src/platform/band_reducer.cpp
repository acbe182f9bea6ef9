/*
 * Halves a picture repeatedly while its rows arrive, without holding the full-size picture.
 * begin() sets up one level per halving, row() sends each source row into pass(), and pass() and
 * halve() call each other down the levels until a finished row is appended to the result. take()
 * flushes the rows still waiting and gives the picture away; after that, rows are ignored until
 * begin() runs again.
 */
#include "platform/band_reducer.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void BandReducer::begin(int width, int height) {
    height_ = std::max(0, height);
    rowsIn_ = 0;
    out_ = {};
    out_.opaque = true;
    out_.halvings = halvingsOf(width, height, halvings_);
    levels_.assign(static_cast<std::size_t>(out_.halvings), {});
    for (Level& level : levels_) {
        level.width = width;
        level.waiting.resize(static_cast<std::size_t>(width) * 4);
        // Rounds up so an odd edge keeps its pixels: width 5 becomes 3, then 2, then 1.
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        level.halved.resize(static_cast<std::size_t>(width) * 4);
    }
    out_.width = width;
    out_.height = height;
    // Reserved, not filled: a header that promises more rows than come touches no more memory.
    out_.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
}

void BandReducer::row(const std::uint8_t* rgba) {
    if (rowsIn_ >= height_) return;
    ++rowsIn_;
    const int width = levels_.empty() ? out_.width : levels_.front().width;
    for (int x = 0; out_.opaque && x < width; ++x) out_.opaque = rgba[x * 4 + 3] == 255;
    pass(0, rgba);
}

void BandReducer::pass(std::size_t index, const std::uint8_t* rgba) {
    if (index == levels_.size()) {
        out_.rgba.insert(out_.rgba.end(), rgba, rgba + static_cast<std::ptrdiff_t>(out_.width) * 4);
        return;
    }
    Level& level = levels_[index];
    if (!level.hasWaiting) {
        std::copy_n(rgba, level.waiting.size(), level.waiting.begin());
        level.hasWaiting = true;
        return;
    }
    halve(level, rgba, index);
}

void BandReducer::halve(Level& level, const std::uint8_t* bottom, std::size_t index) {
    halveRows(level.waiting.data(), bottom, level.width, level.halved.data());
    level.hasWaiting = false;
    pass(index + 1, level.halved.data());
}

// With 5 rows and two halvings, row 5 is left waiting at level 0. Paired with itself it becomes a
// waiting row at level 1, which the next turn of the loop flushes too, giving the 2 rows begin()
// worked out.
std::optional<ReducedPicture> BandReducer::take() {
    if (height_ == 0 || rowsIn_ != height_) return std::nullopt;
    // An odd last row pairs with itself, from the first halving down.
    for (std::size_t index = 0; index < levels_.size(); ++index)
        if (levels_[index].hasWaiting) halve(levels_[index], levels_[index].waiting.data(), index);
    levels_.clear();
    height_ = 0;
    if (out_.rgba.size() != static_cast<std::size_t>(out_.width) * out_.height * 4) return std::nullopt;
    return std::move(out_);
}

}  // namespace platform
