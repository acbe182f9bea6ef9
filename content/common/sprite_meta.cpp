/*
 * Builds the JSON document in memory from the defaults and the overrides, both shaped by entry,
 * then writes it out in one go.
 */
#include "common/sprite_meta.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/png_writer.h"

namespace content {

namespace {
// Rounding keeps the file short and free of float noise such as 0.30000000000000004.
double tidy(double v) { return std::round(v * 1e5) / 1e5; }

// The inner pair of numbers becomes a JSON array, x before y. A pivot of 0.123456 is stored as
// 0.12346.
nlohmann::json entry(const SpriteInfo& info) {
    return nlohmann::json{{"ppu", tidy(info.ppu)}, {"pivot", {tidy(info.pivotX), tidy(info.pivotY)}}};
}
}  // namespace

void SpriteMeta::write(const std::filesystem::path& folder) const {
    nlohmann::json doc = nlohmann::json::object();
    doc["default"] = entry(defaults_);
    for (const auto& [name, info] : entries_) doc[name] = entry(info);
    makeFolders(folder);
    std::filesystem::path path = folder / "_sprites.json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Closing flushes the stream, so a late write error is visible to the test below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace content
