#pragma once
// Flat colours for the cartoon look: a base colour, its one shade, and the palette filters
// (disco neon, slow-motion blue, grey) that the stage variants apply to whole pictures.
#include <cstdint>

namespace content {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB, the way artists write colours.
    static constexpr Colour hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    // The single darker tone used for the shaded side of a shape.
    Colour shade(double amount = 0.25) const;
    Colour lighter(double amount = 0.25) const;
    Colour mix(const Colour& other, double t) const;
    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Turns the hue around the colour wheel, keeping saturation and value: recoloured editions.
    Colour rotateHue(double degrees) const;
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// The dark outline colour shared by every picture.
inline constexpr Colour kOutline = Colour::hex(0x1c1420);

enum class Palette { standard, disco, slowMotion, grayScale, silhouette };

// Maps one colour through a palette filter (straight, non-premultiplied channels).
Colour applyPalette(const Colour& c, Palette palette);

}  // namespace content
