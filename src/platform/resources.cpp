/*
 * Turns PNG files under one root folder into sprites, reading only their headers, and keeps the
 * results in a single static cache. A single load and a folder load both go through the arrival
 * check, the path check and loadFile, which joins the size from the header with the folder's pivot
 * and scale settings. They share sprites through the cache, so a picture found either way uses one
 * texture. Failures become placeholders or empty results, with a warning, and are cached too; only
 * requests made before arrival are left uncached. Changing the root empties the cache.
 */
#include "platform/resources.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "platform/log.h"

#ifndef QUILLMOOR_DEFAULT_RESOURCES
// Used when the build sets no path; being relative, it depends on the working directory.
#define QUILLMOOR_DEFAULT_RESOURCES "resources"
#endif

namespace platform {
namespace fs = std::filesystem;
namespace {

struct SpriteMeta {
    Vec2 pivot{0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
};

// The pivots and pixels per unit of one folder, from its optional _sprites.json.
struct FolderMeta {
    // Given to names without an entry of their own.
    SpriteMeta defaults;
    std::unordered_map<std::string, SpriteMeta> byName;
    SpriteMeta of(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? defaults : it->second;
    }
};

// An installed game keeps its content beside its binary's prefix (<prefix>/bin/quillmoor and
// <prefix>/share/quillmoor/resources); a game run from its build tree uses the build's content.
std::string defaultRoot() {
#ifdef QUILLMOOR_INSTALLED_RESOURCES
    // The link names the running binary. If it cannot be read, or the installed folder is not
    // there, the build's content is used.
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (binary.parent_path() / QUILLMOOR_INSTALLED_RESOURCES).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
#endif
    return QUILLMOOR_DEFAULT_RESOURCES;
}

struct Cache {
    std::string root = defaultRoot();
    // Keyed by resource path without ".png", relative to the root.
    std::unordered_map<std::string, Sprite> sprites;
    // Shared with the holders of a folder: a later clearCache leaves theirs whole.
    std::map<std::string, std::shared_ptr<const Resources::SpriteFolder>, std::less<>> folders;
    std::unordered_map<std::string, FolderMeta> metas;
    Resources::ArrivalCheck arrival;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Resource paths are relative and stay inside the root.
bool isSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a/../b" is refused but "a..b" is allowed.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Without the resources folder every picture is missing: one line says so instead of one per picture.
bool rootExists() {
    std::error_code ec;
    if (fs::is_directory(cache().root, ec)) return true;
    logWarningOnce("the resources folder " + cache().root +
                   " is missing: pictures show as magenta squares and sounds stay silent (build the content, or "
                   "point --resources at the folder)");
    return false;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each high byte is widened before its shift, so a top bit cannot land in a signed int's sign.
    // Bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A PNG's size from its header, without decoding the pixels (the renderer loads those when drawing).
std::optional<std::array<int, 2>> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Just enough for the signature, the first chunk's length and type, and the width and height
    // at offsets 16 and 20. A shorter file counts as unreadable.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
    if (std::string(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = bigEndian32(head.data() + 16), h = bigEndian32(head.data() + 20);
    // The upper limit also keeps both values well within int for the casts below.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::array<int, 2>{static_cast<int>(w), static_cast<int>(h)};
}

// Fields missing from the entry come from base: with a base of 1080 ppu, an entry holding only a
// pivot keeps 1080. One bad field, such as a ppu of 0, rejects the whole entry.
std::optional<SpriteMeta> readMetaEntry(const nlohmann::json& entry, const SpriteMeta& base) {
    if (!entry.is_object()) return std::nullopt;
    SpriteMeta m = base;
    if (auto it = entry.find("ppu"); it != entry.end()) {
        if (!it->is_number() || it->get<float>() <= 0) return std::nullopt;
        m.ppu = it->get<float>();
    }
    if (auto it = entry.find("pivot"); it != entry.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return std::nullopt;
        m.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return m;
}

// Reads a folder's settings once and caches them, even when there is no file. The reference
// survives later insertions, since unordered_map does not move its elements, but not clearCache.
const FolderMeta& folderMeta(const std::string& folder) {
    auto& metas = cache().metas;
    if (auto it = metas.find(folder); it != metas.end()) return it->second;
    FolderMeta meta;
    const fs::path file = fs::path(cache().root) / folder / "_sprites.json";
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        // The last argument turns exceptions off; malformed text yields a discarded value, which
        // fails the object test below.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object()) {
            logWarningOnce("sprite settings " + file.string() + " are not a JSON object; using defaults");
        } else {
            // Read before the named entries, wherever it stands in the file, because they inherit
            // from it.
            if (auto d = json.find("default"); d != json.end()) {
                if (auto m = readMetaEntry(*d, meta.defaults)) meta.defaults = *m;
                else logWarningOnce("bad \"default\" entry in " + file.string());
            }
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (it.key() == "default") continue;
                if (auto m = readMetaEntry(it.value(), meta.defaults)) meta.byName[it.key()] = *m;
                else logWarningOnce("bad entry \"" + it.key() + "\" in " + file.string());
            }
        }
    }
    return metas.emplace(folder, std::move(meta)).first->second;
}

std::optional<Sprite> loadFile(const std::string& folder, const std::string& name) {
    // The extension is appended, not replaced, so the name "a.b" finds "a.b.png".
    const fs::path file = fs::path(cache().root) / folder / (name + ".png");
    const auto size = pngSize(file);
    if (!size) return std::nullopt;
    const SpriteMeta meta = folderMeta(folder).of(name);
    auto texture = Texture::fromFile(file.string(), (*size)[0], (*size)[1]);
    return Sprite::fromTexture(std::move(texture), meta.pivot, meta.ppu, name);
}

}  // namespace

Sprite Resources::load(const std::string& path) {
    auto& sprites = cache().sprites;
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    if (!arrived(path)) {
        // Returned without caching, so a later call can still pick up the real picture.
        logWarningOnce("picture \"" + path + "\" asked for before it arrived");
        return placeholder(fs::path(path).filename().string());
    }
    Sprite sprite;
    // A refused path gives an empty sprite, which tests false, unlike the placeholder for a
    // missing picture.
    if (!isSafePath(path)) {
        logWarningOnce("resource path \"" + path + "\" is not a relative path inside the resources");
    } else {
        const fs::path p(path);
        // "ui/button" splits into "ui" and "button"; a bare "button" gets an empty folder, meaning
        // the root itself.
        const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string{};
        if (auto loaded = loadFile(folder, p.filename().string())) {
            sprite = *loaded;
        } else if (!rootExists()) {
            sprite = placeholder(p.filename().string());
        } else {
            const fs::path file = fs::path(cache().root) / (path + ".png");
            std::error_code ec;
            logWarningOnce(std::string(fs::exists(file, ec) ? "unreadable" : "missing") + " picture \"" + path + "\" (" +
                           file.string() + ")");
            sprite = placeholder(p.filename().string());
        }
    }
    // Placeholders and empty sprites are stored as well, so a failed path is not tried again by
    // load until clearCache.
    sprites.emplace(path, sprite);
    return sprite;
}

// Copies the whole map for the caller; folder shares it instead and never returns null.
std::map<std::string, Sprite> Resources::loadAll(const std::string& folderPath) { return *folder(folderPath); }

std::shared_ptr<const Resources::SpriteFolder> Resources::folder(std::string_view folderPath) {
    std::string_view trimmed = folderPath;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
    auto& folders = cache().folders;
    // The map's transparent comparison accepts the string_view, so a hit builds no string.
    // Trailing slashes are gone by now, so "ui" and "ui/" share one entry.
    if (auto it = folders.find(trimmed); it != folders.end()) return it->second;
    const std::string folder(trimmed);
    if (!arrived(folder)) {
        logWarningOnce("picture folder \"" + folder + "\" asked for before it arrived");
        return std::make_shared<SpriteFolder>();
    }
    auto made = std::make_shared<SpriteFolder>();
    SpriteFolder& out = *made;
    const fs::path dir = fs::path(cache().root) / folder;
    std::error_code ec;
    // An empty folder means the root, but isSafePath refuses empty text, so "." stands in for it.
    if (!isSafePath(folder.empty() ? std::string(".") : folder)) {
        logWarningOnce("resource folder \"" + std::string(folderPath) + "\" is not a relative path inside the resources");
    } else if (!rootExists()) {  // said once for every folder
    } else if (!fs::is_directory(dir, ec)) {
        logWarningOnce("missing picture folder \"" + std::string(folderPath) + "\" (" + dir.string() + ")");
    } else {
        // Lists this folder only, not its subfolders; if it cannot be opened the loop does not
        // run.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
            const std::string name = entry.path().stem().string();
            // Must have the same form as the path given to load, or the two would not find each
            // other's sprites.
            const std::string key = folder.empty() ? name : folder + "/" + name;
            // Share one texture with pictures loaded one by one.
            if (auto known = cache().sprites.find(key); known != cache().sprites.end() && known->second.valid()) {
                out.emplace(name, known->second);
            } else if (auto sprite = loadFile(folder, name)) {
                out.emplace(name, *sprite);
                cache().sprites[key] = *sprite;
            } else {
                logWarningOnce("unreadable picture " + entry.path().string());
                // Keeps the name present in the map, so the folder does not count as empty below.
                out.emplace(name, placeholder(name));
            }
        }
        if (out.empty()) logWarningOnce("no pictures in folder \"" + std::string(folderPath) + "\" (" + dir.string() + ")");
    }
    folders.emplace(folder, made);
    return made;
}

void Resources::setRoot(std::string root) {
    // Kept absolute so every loader (pictures, sounds) resolves it the same way.
    std::error_code ec;
    // Resolved against the working directory at this moment; later changes of directory do not
    // affect it.
    const auto absolute = std::filesystem::absolute(root, ec);
    cache().root = ec ? std::move(root) : absolute.lexically_normal().string();
    // Cached keys are relative to the root, so old entries would otherwise answer for the new one.
    clearCache();
}

const std::string& Resources::root() { return cache().root; }

namespace {
constexpr int kPlaceholderPixels = 96;

const std::shared_ptr<Texture>& placeholderTexture() {
    // Made once and shared; isPlaceholder depends on every placeholder having this same texture.
    static const auto texture = Texture::solid(kPlaceholderPixels, kPlaceholderPixels, Resources::kPlaceholderColor);
    return texture;
}
}  // namespace

Sprite Resources::placeholder(const std::string& name) {
    return Sprite::fromTexture(placeholderTexture(), {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit, name);
}

// Compares texture pointers, so a copy still counts whatever its name, and an empty sprite does
// not.
bool Resources::isPlaceholder(const Sprite& sprite) { return sprite.texture() == placeholderTexture(); }

// Folder settings are not counted. Loading a folder of three readable pictures into an empty cache
// gives 4: three sprites and the folder.
std::size_t Resources::cachedCount() { return cache().sprites.size() + cache().folders.size(); }

void Resources::setArrivalCheck(ArrivalCheck check) { cache().arrival = std::move(check); }

// With no check set, everything counts as arrived.
bool Resources::arrived(std::string_view path) { return !cache().arrival || cache().arrival(path); }

// The root and the arrival check stay. Sprites already handed out keep their textures through
// shared ownership, but loading the same path again makes a new texture.
void Resources::clearCache() {
    auto& c = cache();
    c.sprites.clear();
    c.folders.clear();
    c.metas.clear();
}

}  // namespace platform
