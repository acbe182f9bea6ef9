#pragma once
// The `_sprites.json` that sits next to a folder's pictures and tells the renderer their
// pixels-per-unit and pivot (normalised, origin bottom-left, y up).
#include <filesystem>
#include <map>
#include <string>

namespace content {

struct SpriteInfo {
    double ppu = 1080.0;
    double pivotX = 0.5;
    double pivotY = 0.5;
};

class SpriteMeta {
public:
    explicit SpriteMeta(SpriteInfo defaults = {}) : defaults_(defaults) {}

    // Per-picture override, keyed by picture name without ".png".
    void set(const std::string& name, SpriteInfo info) { entries_[name] = info; }
    const SpriteInfo& defaults() const { return defaults_; }

    // Writes <folder>/_sprites.json (mkdir -p); keys sorted so the bytes never change.
    void write(const std::filesystem::path& folder) const;

    // Pivot helper for a picture drawn with cairo (origin top-left, y down): pixel (px, py) of a
    // w×h canvas as a normalised bottom-left pivot.
    static SpriteInfo pivotAtPixel(double px, double py, double w, double h, double ppu = 1080.0) {
        return {ppu, px / w, 1.0 - py / h};
    }

private:
    SpriteInfo defaults_;
    std::map<std::string, SpriteInfo> entries_;
};

}  // namespace content
