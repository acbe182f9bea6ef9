/*
 * Creates objects and components with the settings the layouts have in common. The builders keep
 * no state: each adds to the object it is given and returns the new part, so callers can adjust it
 * further. Sizes are in world units, with the screen one unit wide.
 */
#include "scenes/panel_builders.h"

#include "platform/input.h"
#include "platform/resources.h"

namespace scenes::panels {

using platform::Vec2;

// A 1080 by 1920 screen gives 0.889, which is also the answer while the width is zero, avoiding a
// division by zero.
float halfHeight() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    return w > 0 ? 0.5f * static_cast<float>(h) / static_cast<float>(w) : 0.889f;
}

// Takes the name without its folder.
platform::Sprite ui(const std::string& name) { return platform::Resources::load("UI/" + name); }

// The position is relative to the parent.
platform::GameObject& child(platform::Engine& engine, const std::string& name, platform::GameObject& parent,
                            platform::Vec3 local) {
    auto& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o;
}

platform::Canvas& addCanvas(platform::GameObject& object, const std::string& layer, int order) {
    auto& canvas = object.addComponent<platform::Canvas>();
    canvas.setSortingLayerName(layer);
    canvas.setSortingOrder(order);
    return canvas;
}

platform::Image& addImage(platform::GameObject& object, const platform::Sprite& sprite, Vec2 size,
                          platform::Color color) {
    auto& image = object.addComponent<platform::Image>();
    image.setSprite(sprite);
    image.rectTransform().setSizeDelta(size);
    image.setColor(color);
    return image;
}

// Sets a black outline; callers wanting another call setOutline again.
platform::Text& addText(platform::GameObject& object, const std::string& value, float px, Vec2 size,
                        platform::Color color) {
    auto& text = object.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta(size);
    text.setFontSize(px);
    text.setText(value);
    text.setColor(color);
    text.setOutline(true, platform::Color::black(), 6);
    return text;
}

// The image goes on the button's own object, where callers may look it up.
platform::Button& addButton(platform::GameObject& object, const platform::Sprite& sprite, Vec2 size,
                            std::function<void()> onClick) {
    addImage(object, sprite, size);
    auto& button = object.addComponent<platform::Button>();
    button.addListener(std::move(onClick));
    return button;
}

// A 300 by 150 picture at width 0.36 becomes 0.36 by 0.18. The fallback replaces both dimensions,
// width included.
Vec2 sizeAtWidth(const platform::Sprite& sprite, float width, Vec2 fallback) {
    if (!sprite.valid()) return fallback;
    const Vec2 native = sprite.size();
    return native.x > 0 ? Vec2{width, width * native.y / native.x} : fallback;
}

}  // namespace scenes::panels
