/*
 * Creates a resource folder on construction, writes one PNG per save() and gathers sprite settings
 * in memory. Only finish() puts those settings on disk, so call it after the last save().
 */
#include "world/picture_folder.h"

#include "common/png_writer.h"

namespace world {

PictureFolder::PictureFolder(const std::filesystem::path& root, const std::string& relative,
                             std::optional<content::SpriteInfo> defaults)
    : folder_(root / relative), meta_(defaults.value_or(content::SpriteInfo{})), needsMeta_(defaults.has_value()) {
    content::makeFolders(folder_);
}

void PictureFolder::save(const std::string& name, const content::Canvas& canvas,
                         std::optional<content::SpriteInfo> info) {
    content::writePng(canvas, folder_ / (name + ".png"));
    if (info) {
        meta_.set(name, *info);
        // One picture with its own info is enough, even without folder defaults.
        needsMeta_ = true;
    }
}

void PictureFolder::finish() {
    if (needsMeta_) meta_.write(folder_);
}

}  // namespace world
