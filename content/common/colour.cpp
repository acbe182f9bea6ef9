/*
 * Derives new colours from old ones without holding any state. Shading and lightening are both a
 * mix towards a fixed target, and applyPalette chooses one filter for the whole colour, with the
 * neon remapping kept private to it. The filters and the hue turn carry the input's alpha through.
 */
#include "common/colour.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Pushes saturation and brightness up so a colour reads as a neon light.
Colour neon(const Colour& c) {
    double maxc = std::max({c.r, c.g, c.b});
    double minc = std::min({c.r, c.g, c.b});
    double lum = c.luminance();
    if (maxc - minc < 0.08) {
        // Greys turn into deep violet/magenta, lights into cyan: the disco floor look.
        return lum > 0.6 ? Colour{0.4, 1.0, 1.0, c.a} : Colour{0.35 * lum + 0.2, 0.05, 0.45 * lum + 0.35, c.a};
    }
    double scale = 1.0 / std::max(maxc, 0.01);
    // Stretches the spread between weakest and strongest channel to the full range, while the
    // power lifts the middle one: (0.8, 0.4, 0.2) becomes about (1, 0.48, 0). The near-grey test
    // above keeps the divisor at 0.08 or more.
    auto boost = [&](double v) { return clamp01(std::pow((v - minc) / (maxc - minc), 0.8) * scale * maxc * 1.15); };
    return {boost(c.r), boost(c.g), boost(c.b), c.a};
}
}  // namespace

Colour Colour::shade(double amount) const {
    // Shading towards a cool dark rather than black keeps the flat colours lively.
    Colour target{0.10, 0.06, 0.20, a};
    return mix(target, amount);
}

Colour Colour::lighter(double amount) const { return mix(Colour{1, 1, 1, a}, amount); }

Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Colour Colour::rotateHue(double degrees) const {
    double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
    double v = maxc, delta = maxc - minc;
    // Greys have no hue to turn, and leaving here also keeps black from dividing by zero.
    if (delta < 1e-6) return *this;
    double s = delta / maxc;
    double h;
    if (maxc == r) h = std::fmod((g - b) / delta + 6.0, 6.0);
    else if (maxc == g) h = (b - r) / delta + 2.0;
    else h = (r - g) / delta + 4.0;
    // fmod keeps the sign of its input, so 720 is added to allow turns down to -720 degrees. Pure
    // red turned by -90 gives 630, then 270, so h is 4.5 and the result is (0.5, 0, 1).
    h = std::fmod(h * 60.0 + degrees + 720.0, 360.0) / 60.0;
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
    double rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: rr = c; gg = x; break;
        case 1: rr = x; gg = c; break;
        case 2: gg = c; bb = x; break;
        case 3: gg = x; bb = c; break;
        case 4: rr = x; bb = c; break;
        default: rr = c; bb = x; break;
    }
    return {rr + m, gg + m, bb + m, a};
}

Colour applyPalette(const Colour& c, Palette palette) {
    switch (palette) {
        case Palette::standard:
            return c;
        case Palette::disco:
            return neon(c);
        case Palette::slowMotion: {
            double l = c.luminance();
            Colour blue{0.25 + 0.55 * l, 0.38 + 0.55 * l, 0.62 + 0.38 * l, c.a};
            return c.mix(blue, 0.75);
        }
        case Palette::grayScale: {
            double l = c.luminance();
            return {l, l, l, c.a};
        }
        case Palette::silhouette:
            return {0.09, 0.07, 0.13, c.a};
    }
    return c;
}

}  // namespace content
