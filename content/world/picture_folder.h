#pragma once
// One resource folder being filled: its pictures and the `_sprites.json` that gives their
// pivots when they are not centred.
#include <filesystem>
#include <optional>
#include <string>

#include "common/drawing.h"
#include "common/sprite_meta.h"

namespace world {

class PictureFolder {
public:
    PictureFolder(const std::filesystem::path& root, const std::string& relative,
                  std::optional<content::SpriteInfo> defaults = std::nullopt);
    ~PictureFolder() = default;

    // Writes <folder>/<name>.png; `info` overrides the folder default for this picture.
    void save(const std::string& name, const content::Canvas& canvas,
              std::optional<content::SpriteInfo> info = std::nullopt);
    // Writes `_sprites.json` when any pivot or ppu differs from the renderer's default.
    void finish();
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    content::SpriteMeta meta_;
    bool needsMeta_ = false;
};

}  // namespace world
