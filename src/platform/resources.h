// Pictures by resource path, as the game names them: "Avatars/Cowboy/Avatar/00" is the file
// <root>/Avatars/Cowboy/Avatar/00.png. The root is the generated content unless setRoot points
// elsewhere (--resources DIR), so real art can be dropped in under the same names.
//
// Pivot and pixels per unit come from an optional `_sprites.json` next to the pictures:
//   {"default": {"ppu": 1080, "pivot": [0.5, 0.5]}, "<name>": {"pivot": [x, y], "ppu": N}}
// (pivot normalised, origin at the picture's bottom-left); without it 1080 ppu, centred.
//
// Results are cached. A missing or unreadable picture logs one warning naming the path and yields
// the placeholder, a magenta square, so the gap shows on screen; a missing folder yields an empty
// map, and a path leaving the root an empty sprite. Nothing here throws.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render.h"

namespace platform {

class Resources {
public:
    static Sprite load(const std::string& path);
    // Every picture of the folder, keyed by file name without extension ("Zombies/Heads/" or
    // "Zombies/Heads" alike).
    static std::map<std::string, Sprite> loadAll(const std::string& folder);
    // The same folder without a copy: once loaded, asking again costs a lookup and no memory.
    using SpriteFolder = std::map<std::string, Sprite>;
    static std::shared_ptr<const SpriteFolder> folder(std::string_view folder);

    static void setRoot(std::string root);
    static const std::string& root();
    static void clearCache();
    // Pictures and folders held by the cache (soak runs watch that it stays bounded).
    static std::size_t cachedCount();

    // Content a host delivers after start-up (the browser fetches some folders in the background).
    // The host's check says whether a path's files are in yet, and hurries them along when they
    // are not; without a check everything is there. A picture asked for before it arrived shows
    // as the placeholder but is not kept, so the next load after its arrival reads the file.
    using ArrivalCheck = std::function<bool(std::string_view path)>;
    static void setArrivalCheck(ArrivalCheck check);
    static bool arrived(std::string_view path);

    // What a picture that cannot be loaded shows as.
    static Sprite placeholder(const std::string& name);
    static bool isPlaceholder(const Sprite& sprite);
    static constexpr Color kPlaceholderColor{1, 0, 1, 1};
};

}  // namespace platform
