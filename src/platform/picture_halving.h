// Smaller copies of pictures for screens that draw them at half their size or less: the pictures
// are made for a 1080-pixel-wide screen, and a 540-wide window drawing them full size pays for
// four times the pixels it shows, in memory and in sampling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/image_codec.h"

namespace platform {

// How many times a picture drawn at `density` (screen pixels per picture pixel) can be halved and
// still be drawn no more than a little enlarged; at most kMaxHalvings.
int halvingsFor(float density);
constexpr int kMaxHalvings = 3;

PictureView viewOf(const DecodedImage& picture);
// The pixels of a view, packed.
DecodedImage copyOf(PictureView picture);

// One row of a halved copy from two rows of `sourceWidth` pixels (the same row twice for an odd
// last row): `out` takes (sourceWidth + 1) / 2 pixels.
void halveRows(const std::uint8_t* top, const std::uint8_t* bottom, int sourceWidth, std::uint8_t* out);
// Each pixel of the copy is the average of a 2×2 block of the source (fewer on an odd edge),
// its colour weighted by alpha, so transparent pixels do not darken the outlines they border.
DecodedImage halvePicture(PictureView source);

// Whether every pixel is fully opaque (a picture that hides whatever lies under it).
bool isOpaque(PictureView picture);

// A picture read from its file at the size a screen draws it.
struct ReducedPicture : DecodedImage {
    int halvings = 0;     // times it was halved from the file's size
    bool opaque = false;  // every pixel of the file's picture is opaque
    // The copy's size before its transparent border was cut off, and where the pixels kept start
    // in it (an animation frame's figure fills a tenth of its picture).
    int fullWidth = 0, fullHeight = 0;
    int left = 0, top = 0;
    bool trimmed() const { return width != fullWidth || height != fullHeight; }
};
// Cuts off the fully transparent border of the picture but for one pixel, so a filtered draw of
// what is kept reads the same texels as before at its edges; all transparent, one pixel is kept.
void trimTransparentBorder(ReducedPicture& picture);
// How many of `halvings` a picture of this size takes: none past one pixel wide or high.
int halvingsOf(int width, int height, int halvings);
// The picture of a file halved `halvings` times (fewer if it gets down to one pixel); nullopt
// when the file cannot be read. PNGs are halved as their rows are decoded, so no more than the
// result and a few rows are held at once.
std::optional<ReducedPicture> decodeReduced(const std::string& path, int halvings);
// The same from the whole picture decoded first: for the files that are not read a row at a time.
std::optional<ReducedPicture> decodeReducedWhole(const std::string& path, int halvings);

}  // namespace platform
