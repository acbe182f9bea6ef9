/*
 * Holds what the stages share: choosing a stage by number, naming animation frames, recolouring a
 * finished canvas for a mood, and the basic shapes in paint. The shapes draw straight onto a cairo
 * context and keep no state between calls. applyMood() works on pixels instead, so it belongs
 * after the drawing it has to recolour.
 */
#include "world/stage_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace world {

StageArt stageArt(int index) {
    switch (index) {
        case 0: return dockStage();
        case 1: return egyptStage();
        case 2: return asiaStage();
        case 3: return courtStage();
        case 4: return labStage();
        case 5: return circusStage();
        // Stage 6, and also any number outside 0 to 6.
        default: return halloweenStage();
    }
}

std::string frameName(int i, FrameNaming naming) {
    // Plain names keep i, the others count from 1. For i = 0 the results are 0, 01 and 001; for i
    // = 9 threeDigits gives 010. The padding keeps its width up to i = 8 for twoDigits and i = 98
    // for threeDigits.
    std::string digits = std::to_string(naming == FrameNaming::plain ? i : i + 1);
    size_t zeros = 0;
    if (naming == FrameNaming::twoDigits) zeros = 1;
    if (naming == FrameNaming::threeDigits) zeros = i + 1 < 10 ? 2 : 1;
    std::string name(zeros, '0');
    name += digits;
    return name;
}

namespace {

// The party look: the same place at night, its own colours kept but deepened and sunk into a dark
// violet-blue ambient, so the coloured spotlights laid over it (partyLights) are what light it up.
Colour discoNight(const Colour& c) {
    const double l = c.luminance();
    // Pushes a channel 1.4 times further from the luminance: with l = 0.5, 0.7 becomes 0.78. As
    // red that ends at 0.03 + 0.78 * 0.34, about 0.30. Even a full channel stops at 0.37 red, 0.32
    // green or 0.63 blue, so the result stays dark.
    auto deepen = [l](double v) { return std::clamp(l + (v - l) * 1.4, 0.0, 1.0); };
    const Colour ambient{0.34, 0.3, 0.56, 1};
    Colour out{0.03 + deepen(c.r) * ambient.r, 0.02 + deepen(c.g) * ambient.g, 0.07 + deepen(c.b) * ambient.b, c.a};
    return out;
}

void filterPixels(content::Canvas& canvas, Colour (*f)(const Colour&)) {
    cairo_surface_t* s = canvas.surface();
    // Cairo must finish pending drawing before the pixels are touched directly, and be told
    // afterwards through cairo_surface_mark_dirty.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Many pixels share a colour in flat art: remember the last one.
    uint32_t lastIn = 0, lastOut = 0;
    bool have = false;
    for (int y = 0; y < canvas.height(); ++y) {
        // The stride counts bytes and may include padding, so the row address is worked out before
        // the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Clear pixels stay as they are, which also avoids dividing by a zero alpha below.
            if (a == 0) continue;
            if (have && p == lastIn) {
                row[x] = lastOut;
                continue;
            }
            double af = a / 255.0;
            // Cairo stores colours multiplied by alpha, so this divides it out before f sees them
            // and ch multiplies it back. With alpha 128, a stored red of 64 reaches f as 0.5; if f
            // returns 0.25, 32 is stored. The original alpha is kept whatever f returns.
            Colour in{((p >> 16) & 0xff) / 255.0 / af, ((p >> 8) & 0xff) / 255.0 / af, (p & 0xff) / 255.0 / af, 1.0};
            Colour m = f(in);
            auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * af * 255.0)); };
            uint32_t out = (a << 24) | (ch(m.r) << 16) | (ch(m.g) << 8) | ch(m.b);
            row[x] = out;
            // Reusing the last result is valid only while f depends on nothing but the colour, not
            // on position or earlier calls.
            lastIn = p;
            lastOut = out;
            have = true;
        }
    }
    cairo_surface_mark_dirty(s);
}

// Slow motion: the stage gone grey and still, its contrast softened, with only a cold hint of blue.
Colour slowBlue(const Colour& c) {
    // Squeezes luminance into 0.12 to 0.92, so black turns dark grey and white is dimmed. A
    // luminance of 0.5 gives g = 0.52 and about 0.49, 0.51 and 0.57 for red, green and blue.
    const double g = 0.12 + 0.8 * c.luminance();
    return Colour{g * 0.95, g * 0.98, std::min(1.0, g * 1.07 + 0.01), c.a};
}

}  // namespace

// Changes the canvas in place, so a second call filters the already filtered picture. Other moods
// leave it untouched.
void applyMood(content::Canvas& canvas, Mood mood) {
    if (mood == Mood::disco) filterPixels(canvas, discoNight);
    if (mood == Mood::slowMotion) filterPixels(canvas, slowBlue);
}

namespace paint {

Style outlined(const Colour& c, double outline) { return Style{c, outline, content::kOutline, 0.2, 0.0}; }
Style flatFill(const Colour& c) { return content::flat(c, 0.0); }

void bands(cairo_t* cr, double x, double y, double w, double h, const std::vector<Colour>& colours) {
    if (colours.empty()) return;
    double bh = h / colours.size();
    for (size_t i = 0; i < colours.size(); ++i) {
        content::setColour(cr, colours[i]);
        // The extra pixel hides seams between bands, as the next band paints over it. The last one
        // reaches 1 px below y + h: three bands over 90 px start 30 apart and are 31 high.
        cairo_rectangle(cr, x, y + i * bh, w, bh + 1);
        cairo_fill(cr);
    }
}

void ridge(cairo_t* cr, double x0, double x1, double bottom, const std::vector<double>& tops, const Style& style) {
    // A single top would make the step below divide by zero.
    if (tops.size() < 2) return;
    content::drawShape(cr, style, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        double step = (x1 - x0) / (tops.size() - 1);
        cairo_move_to(c, x0 - 20, bottom + 20);
        cairo_line_to(c, x0 - 20, tops[0]);
        for (size_t i = 1; i < tops.size(); ++i) {
            double xa = x0 + (i - 1) * step, xb = x0 + i * step;
            double xm = (xa + xb) / 2;
            // Both control points sit halfway across, level with their own ends, so the curve is
            // flat at each top and neighbouring pieces join without a kink. Four tops from 0 to
            // 300 stand 100 px apart.
            cairo_curve_to(c, xm, tops[i - 1], xm, tops[i], xb, tops[i]);
        }
        cairo_line_to(c, x1 + 20, tops.back());
        // Closing 20 px beyond the sides and the bottom keeps those outlines out of view when the
        // ridge spans the whole picture.
        cairo_line_to(c, x1 + 20, bottom + 20);
        cairo_close_path(c);
    });
}

void wrapped(double period, const std::function<void(double)>& draw) {
    // Repeats a shape one period to each side, so what crosses one edge reappears at the other.
    // With a period of 1000, a shape centred on 980 is also drawn at -20.
    draw(-period);
    draw(0);
    draw(period);
}

void unionShape(cairo_t* cr, const Style& style, const std::function<void(cairo_t*)>& build) {
    // Outline first at double width, then the fill over it: only the outer edge of the
    // overlapping parts stays outlined.
    cairo_save(cr);
    cairo_new_path(cr);
    // build runs twice, here and for the fill, so it must add the same path each time and do no
    // painting of its own.
    build(cr);
    content::setColour(cr, style.outlineColour);
    // Half of the stroke falls inside the shape and is covered by the fill, so a doubled width
    // leaves the requested outline visible.
    cairo_set_line_width(cr, style.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    Style inner = style;
    inner.outline = 0;
    content::drawShape(cr, inner, [&](cairo_t* c) { build(c); });
}

void cloud(cairo_t* cr, double cx, double cy, double w, const Colour& c, double outline) {
    // Everything scales with the width: w = 420 gives r = 100, and the cloud reaches from 175
    // above cy to 100 below it.
    double r = w / 4.2;
    unionShape(cr, Style{c, outline, content::kOutline, 0.12, r * 0.35}, [&](cairo_t* k) {
        content::pathRoundedRect(k, cx - w / 2, cy - r * 0.2, w, r * 1.2, r * 0.6);
        content::pathEllipse(k, cx - w * 0.22, cy - r * 0.1, r * 1.05, r * 0.95);
        content::pathEllipse(k, cx + w * 0.05, cy - r * 0.55, r * 1.3, r * 1.2);
        content::pathEllipse(k, cx + w * 0.28, cy - r * 0.05, r * 0.95, r * 0.85);
    });
}

void star(cairo_t* cr, double cx, double cy, double r, const Colour& c, double outline, int points) {
    std::vector<Point> pts;
    for (int k = 0; k < points * 2; ++k) {
        double rad = (k % 2 == 0) ? r : r * 0.45;
        // Starting at minus a quarter turn points the first tip upwards. Five points give ten
        // corners, 36 degrees apart, alternating between r and 0.45 r.
        double t = M_PI * k / points - M_PI / 2;
        pts.push_back({cx + rad * std::cos(t), cy + rad * std::sin(t)});
    }
    content::polygon(cr, pts, content::flat(c, outline));
}

void sun(cairo_t* cr, double cx, double cy, double r, const Colour& c, const Colour& rays) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Twelve separate triangles, 30 degrees apart. For r = 100 each has its base corners 115
        // from the centre and its tip at 165, leaving a gap around the disc.
        std::vector<Point> ray{{cx + std::cos(a - 0.12) * r * 1.15, cy + std::sin(a - 0.12) * r * 1.15},
                               {cx + std::cos(a) * r * 1.65, cy + std::sin(a) * r * 1.65},
                               {cx + std::cos(a + 0.12) * r * 1.15, cy + std::sin(a + 0.12) * r * 1.15}};
        content::polygon(cr, ray, content::flat(rays, 0));
    }
    content::circle(cr, cx, cy, r, Style{c, 6, content::kOutline, 0.12, 0});
}

void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c, double strength) {
    for (int i = 0; i < 6; ++i) {
        // Six discs shrink from r to 0.25 r, and their faint layers add up towards the middle. An
        // opaque colour at strength 1 covers 18% at the rim and about 70% at the centre.
        double rr = r * (1.0 - i * 0.15);
        content::setColour(cr, c.withAlpha(strength * 0.18));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

}  // namespace paint

}  // namespace world
