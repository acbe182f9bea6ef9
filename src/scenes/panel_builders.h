// Small builders the game-over, pause and pop-up layouts share: objects placed under a parent,
// canvases, images sized in world units, outlined texts and buttons with their click.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace scenes::panels {

// Half the visible height in world units (the field is one unit wide).
float halfHeight();

platform::Sprite ui(const std::string& name);

platform::GameObject& child(platform::Engine& engine, const std::string& name, platform::GameObject& parent,
                            platform::Vec3 local = {});
platform::Canvas& addCanvas(platform::GameObject& object, const std::string& layer, int order);
platform::Image& addImage(platform::GameObject& object, const platform::Sprite& sprite, platform::Vec2 size,
                          platform::Color color = platform::Color::white());
platform::Text& addText(platform::GameObject& object, const std::string& value, float px, platform::Vec2 size,
                        platform::Color color = platform::Color::white());
// An image that is a button: the picture at `size`, calling `onClick`.
platform::Button& addButton(platform::GameObject& object, const platform::Sprite& sprite, platform::Vec2 size,
                            std::function<void()> onClick);
// A picture's size at `width` world units, keeping its proportions (`fallback` without content).
platform::Vec2 sizeAtWidth(const platform::Sprite& sprite, float width, platform::Vec2 fallback);

}  // namespace scenes::panels
