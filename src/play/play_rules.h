// Small rules shared by the play behaviours: what counts as a tap, the strike zone, and the
// helpers every walker uses for its sprite sheet, its exit from the screen and its walk cycle.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render.h"
#include "platform/resources.h"

namespace platform {
class Rigidbody2D;
}

namespace play {

inline constexpr float kStartX = -0.7f;        // where walkers enter
inline constexpr float kWalkingLine = -0.177f;  // their reference point walks on this line
inline constexpr float kZoneMin = 0.1f;         // strike zone, both ends excluded
inline constexpr float kZoneMax = 0.3f;
inline constexpr float kArrival = 0.3f;         // a walker at or past this has reached the character

// Every picture of a resource folder by name, shared with the resource cache (copying a sheet
// copies a handle, so a walker taking its sheet on activation asks the heap for nothing).
class SpriteSheet {
public:
    using Pictures = platform::Resources::SpriteFolder;
    SpriteSheet() = default;
    explicit SpriteSheet(std::shared_ptr<const Pictures> pictures) : pictures_(std::move(pictures)) {}
    Pictures::const_iterator find(const std::string& name) const { return pictures().find(name); }
    Pictures::const_iterator begin() const { return pictures().begin(); }
    Pictures::const_iterator end() const { return pictures().end(); }
    bool empty() const { return pictures().empty(); }

private:
    const Pictures& pictures() const;
    std::shared_ptr<const Pictures> pictures_;
};

// The primary pointer went down this frame.
bool tapped();
// ... and no interface control is selected (a press on a button is not a swing).
bool tappedInPlay();
// The transition overlay takes taps (a scene without one always does).
bool overlayAcceptsTaps();

inline bool inStrikeZone(float x) { return x > kZoneMin && x < kZoneMax; }

// Every picture of a resource folder by name.
SpriteSheet loadSheet(std::string_view folder);
// Asks for every picture of the sheet ahead of its first draw (decoded on a worker in a window).
void preloadSheet(const SpriteSheet& sheet);
// Joins the parts of a folder name into storage reused from call to call; the text stays valid
// until the next call.
std::string_view folderName(std::initializer_list<std::string_view> parts);
// Shows a picture of the sheet; a missing name leaves the renderer as it is (logged once).
void show(platform::SpriteRenderer& renderer, const SpriteSheet& sheet, const std::string& name);

// Left the field: past the right edge by half the sprite, or below the bottom by half the sprite.
bool beyondRightOrBottom(const platform::SpriteRenderer& renderer, platform::Vec2 position, float halfHeight);

// The walking body: kinematic, upright, at the entry point, moving right at `speed`.
void startWalking(platform::Rigidbody2D& body, float speed);
// The body thrown up and back by a strike: dynamic, random velocity and spin.
void throwStruck(platform::Rigidbody2D& body);

// Opacity of a body falling off the bottom of the screen: 1 − 3 × (depth into the fade band).
// Returns false outside the band (−y between h − top and h − bottom).
bool fadeAlpha(float y, float halfHeight, float top, float bottom, float& alpha);

}  // namespace play
