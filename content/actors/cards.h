#pragma once
// The card pictures of the menu carousel (face and background, locked and owned) and the
// offer picture shown on the polaroid card.
#include "actors/character_look.h"
#include "actors/weapon_shape.h"
#include "common/drawing.h"

namespace content::actors {

inline constexpr int kCardWidth = 256;
inline constexpr int kCardHeight = 320;
inline constexpr int kOfferSize = 512;

// The item on its own, cropped to its outline: the standing character or the weapon.
Canvas characterFigure(const CharacterLook& look);
Canvas weaponFigure(const WeaponShape& weapon, double angleDegrees = -38);

// Card face: the figure fitted to the card; `locked` turns it into a dark silhouette.
Canvas cardFace(const Canvas& figure, bool locked, bool standing);
// Card background: the owned one in the item's colour, the locked one grey with a padlock.
Canvas cardBackground(const Colour& itemColour, bool locked, uint64_t seed);
// The offer picture: the figure large on a burst of its colour, opaque.
Canvas offerPicture(const Canvas& figure, const Colour& itemColour, bool standing);

Colour cardColour(const CharacterLook& look);
Colour cardColour(const WeaponShape& weapon);

}  // namespace content::actors
