/*
 * Shrinks pictures by repeated halving and cuts off their transparent edges. decodeReduced sends a
 * file's rows through a BandReducer, and turns to decodeReducedWhole when the file cannot be read
 * by rows; that one halves the full picture with halvePicture, which builds each row with
 * halveRows. Both end in trimTransparentBorder, which notes where the kept part lay. A PictureView
 * only points at pixels held elsewhere and must not outlive them; an empty view or picture stands
 * for an unusable one.
 */
#include "platform/picture_halving.h"

#include "platform/band_reducer.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// A copy drawn up to this much larger than its pixels still looks like the picture it came from.
constexpr float kEnlargementAllowed = 1.2f;

}  // namespace

int halvingsFor(float density) {
    // 2 << halvings is the shrink factor after one more halving, so the loop looks a step ahead.
    // Density 0.25 gives 0.5, then 1.0, both within 1.2, then 2.0, which is not: two halvings, if
    // kMaxHalvings allows them.
    int halvings = 0;
    while (halvings < kMaxHalvings && density * static_cast<float>(2 << halvings) <= kEnlargementAllowed) ++halvings;
    return halvings;
}

PictureView viewOf(const DecodedImage& picture) {
    // The buffer must really hold width * height * 4 bytes, or the result is an empty view. The
    // cast comes first so that the product is not computed in int.
    const bool whole = picture.width > 0 && picture.height > 0 &&
                       picture.rgba.size() >= static_cast<std::size_t>(picture.width) * picture.height * 4;
    if (!whole) return {};
    return {picture.rgba.data(), picture.width, picture.height, picture.width * 4};
}

void halveRows(const std::uint8_t* top, const std::uint8_t* bottom, int sourceWidth, std::uint8_t* out) {
    // Rounds up so an odd last column is kept: width 5 gives 3, and the last block reads column 4
    // twice.
    const int width = (sourceWidth + 1) / 2;
    for (int x = 0; x < width; ++x, out += 4) {
        const int x0 = 2 * x, x1 = std::min(x0 + 1, sourceWidth - 1);
        const std::uint8_t* block[4] = {top + x0 * 4, top + x1 * 4, bottom + x0 * 4, bottom + x1 * 4};
        // On an odd edge the clamped neighbours repeat a pixel, which weighs the same as using it once.
        unsigned alpha = 0, colour[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
        for (const std::uint8_t* p : block) {
            alpha += p[3];
            for (int c = 0; c < 3; ++c) {
                // Colour is weighted by alpha so the hidden colour of clear pixels does not bleed
                // in. One opaque pixel with red 255 beside three clear ones keeps red 255, and its
                // alpha becomes (255 + 2) / 4 = 64.
                colour[c] += static_cast<unsigned>(p[c]) * p[3];
                plain[c] += p[c];
            }
        }
        // A fully clear block has no weights to divide by, so it takes the plain mean. The added
        // halves round to nearest.
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<std::uint8_t>(alpha > 0 ? (colour[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
        out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
    }
}

DecodedImage halvePicture(PictureView source) {
    DecodedImage half;
    if (!source.rgba || source.width <= 0 || source.height <= 0) return half;
    half.width = (source.width + 1) / 2;
    half.height = (source.height + 1) / 2;
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    const auto row = [&](int y) { return source.rgba + static_cast<std::ptrdiff_t>(y) * source.pitch; };
    // An odd height pairs the last row with itself. Source rows are stepped by pitch, which may
    // exceed the width, while the result is packed tight.
    for (int y = 0; y < half.height; ++y)
        halveRows(row(2 * y), row(std::min(2 * y + 1, source.height - 1)), source.width,
                  half.rgba.data() + static_cast<std::size_t>(y) * half.width * 4);
    return half;
}

bool isOpaque(PictureView picture) {
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0) return false;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.rgba + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        for (int x = 0; x < picture.width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

DecodedImage copyOf(PictureView picture) {
    DecodedImage image;
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0) return image;
    image.width = picture.width;
    image.height = picture.height;
    // Copying row by row drops any padding, leaving the tight layout that viewOf assumes.
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    image.rgba.resize(row * picture.height);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgba + static_cast<std::ptrdiff_t>(y) * picture.pitch, row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return image;
}

void trimTransparentBorder(ReducedPicture& picture) {
    picture.fullWidth = picture.width;
    picture.fullHeight = picture.height;
    picture.left = picture.top = 0;
    const PictureView view = viewOf(picture);
    if (!view.rgba || picture.opaque) return;
    // The box starts inside out, so x1 is still -1 after the scan if no pixel was visible.
    int x0 = picture.width, x1 = -1, y0 = picture.height, y1 = -1;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = view.rgba + static_cast<std::ptrdiff_t>(y) * view.pitch;
        for (int x = 0; x < picture.width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        // A fully clear picture keeps its first pixel rather than shrinking to no size at all.
        x0 = x1 = y0 = y1 = 0;
    } else {
        // Leaves a one-pixel margin where the picture has room. In a width of 10 with columns 3 to
        // 5 visible, columns 2 to 6 stay and left is 2.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(picture.width - 1, x1 + 1), y1 = std::min(picture.height - 1, y1 + 1);
    }
    if (x0 == 0 && y0 == 0 && x1 == picture.width - 1 && y1 == picture.height - 1) return;
    // The view points into the picture's own buffer, so the copy must be complete before the
    // assignment replaces that buffer. Only the DecodedImage part is assigned; the full size noted
    // above stays.
    const DecodedImage kept = copyOf({view.rgba + static_cast<std::ptrdiff_t>(y0) * view.pitch + x0 * 4, x1 - x0 + 1,
                                      y1 - y0 + 1, view.pitch});
    static_cast<DecodedImage&>(picture) = kept;
    picture.left = x0;
    picture.top = y0;
}

int halvingsOf(int width, int height, int halvings) {
    int done = 0;
    // Stops once the shorter side is 1: 5x3 becomes 3x2, then 2x1, so asking for 4 returns 2.
    // decodeReducedWhole stops by the same rule.
    for (; done < halvings && std::min(width, height) > 1; ++done) width = (width + 1) / 2, height = (height + 1) / 2;
    return done;
}

std::optional<ReducedPicture> decodeReduced(const std::string& path, int halvings) {
    BandReducer reducer(halvings);
    switch (readImageRows(path, reducer)) {
        case RowsRead::Read: break;
        case RowsRead::Damaged: return std::nullopt;
        // The whole-picture path trims its own result, so it returns directly instead of reaching
        // the trim below.
        case RowsRead::NotByRows: return decodeReducedWhole(path, halvings);
    }
    std::optional<ReducedPicture> out = reducer.take();
    if (out) trimTransparentBorder(*out);
    return out;
}

// The first halving reads the decoder's buffer itself: the whole picture is never copied.
std::optional<ReducedPicture> decodeReducedWhole(const std::string& path, int halvings) {
    ReducedPicture out;
    const bool read = readImageFile(path, [&](PictureView full) {
        // Judged on the full picture, and still true after halving: four alphas of 255 average to
        // 255 again.
        out.opaque = isOpaque(full);
        const auto canHalve = [&](int w, int h) { return out.halvings < halvings && std::min(w, h) > 1; };
        if (!canHalve(full.width, full.height)) {
            static_cast<DecodedImage&>(out) = copyOf(full);
            return;
        }
        DecodedImage image = halvePicture(full);
        for (++out.halvings; canHalve(image.width, image.height); ++out.halvings) image = halvePicture(viewOf(image));
        static_cast<DecodedImage&>(out) = std::move(image);
    });
    if (!read) return std::nullopt;
    trimTransparentBorder(out);
    return out;
}

}  // namespace platform
