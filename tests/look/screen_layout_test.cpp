// Every screen of the screen tour at every phone shape, measured from the interface's own objects:
// what a player must read or tap (interactive buttons, texts as drawn, the banners texts sit on)
// lies inside the screen, no two of them overlap (nor a banner drawn over a button), and while walkers come nothing that can be tapped
// lies on their lane, nor on the character on the start screen. Decorations may overlap anything. Each failure names the screen, the shape
// and the two elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/ui.h"
#include "play/object_pooler.h"
#include "screen_tour.h"
#include "support/engine_fixture.h"

namespace look_tests {
namespace {

using platform::Vec2;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, bottom-left origin
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return width() < 1 || height() < 1; }
    // They share more than `slack` pixels each way.
    bool overlaps(const Box& o, float slack = 2) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    bool inside(const Box& o, float slack = 1) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool containsCentre(const Box& o) const {
        const float cx = (o.x0 + o.x1) / 2, cy = (o.y0 + o.y1) / 2;
        return cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
    }
    std::string describe() const {
        std::ostringstream s;
        s << "[" << std::lround(x0) << "," << std::lround(y0) << " – " << std::lround(x1) << "," << std::lround(y1) << "]";
        return s.str();
    }
};

struct Element {
    enum Kind { Button, Text, Banner };
    Kind kind = Text;
    std::string name;  // the object's path
    Box box;
    const platform::GameObject* object = nullptr;
    const platform::GameObject* button = nullptr;  // the button the element is part of
};

std::string pathOf(const platform::GameObject& o) {
    std::string path = o.name();
    for (const auto* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool isAncestor(const platform::GameObject* a, const platform::GameObject* of) {
    for (const auto* p = of ? of->parent() : nullptr; p; p = p->parent())
        if (p == a) return true;
    return false;
}

const platform::GameObject* buttonOf(const platform::GameObject& o) {
    for (const auto* p = &o; p; p = p->parent())
        if (p->getComponent<platform::Button>()) return p;
    return nullptr;
}

// Two elements a player must tell apart: neither inside the other's object, not a text on its own
// button. A button may stand on the edge of a banner (a close button on a card's corner): a text it
// covers is still caught.
bool mustStayApart(const Element& a, const Element& b) {
    if (a.object == b.object || isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) return false;
    if (a.button && a.button == b.button && (a.kind == Element::Button || b.kind == Element::Button)) return false;
    const auto kinds = std::minmax(a.kind, b.kind);
    return kinds != std::minmax(Element::Button, Element::Banner);
}

// A banner drawn after a button (the elements come in drawing order) hides what it lies on: a
// notice over a row of buttons. A button drawn on a banner's edge stays allowed.
bool coversButton(const Element& later, const Element& earlier) {
    return later.kind == Element::Banner && earlier.kind == Element::Button && !isAncestor(later.object, earlier.object) &&
           !isAncestor(earlier.object, later.object) && later.box.overlaps(earlier.box);
}

// Measures what the current frame shows.
class ScreenLayout {
public:
    std::vector<Element> measure() {
        struct Drawn {
            platform::SortKey canvas;
            std::size_t order;
            Element element;
            bool blocker;
        };
        std::vector<Drawn> drawn;
        platform::Canvas::followCameras();
        for (auto* canvas : platform::Canvas::all()) {
            if (!canvas->isVisible()) continue;
            platform::Camera* camera = canvas->effectiveCamera();
            if (!camera || camera->targetTexture()) continue;  // drawn into a picture, not the screen
            std::size_t order = 0;
            for (auto* g : canvas->graphicsInOrder()) {
                ++order;
                if (!g->isVisible() || g->effectiveColor().a < 0.1f) continue;
                Element e;
                e.object = &g->gameObject();
                e.name = pathOf(*e.object);
                e.button = buttonOf(*e.object);
                const auto* button = e.object->getComponent<platform::Button>();
                const auto* text = dynamic_cast<const platform::Text*>(g);
                if (text) {
                    if (text->text().find_first_not_of(" \n") == std::string::npos) continue;
                    e.kind = Element::Text;
                    e.box = drawnText(*text, *camera);
                } else if (button && button->isInteractive() && button->targetGraphic() == g &&
                           !coversScreen(onScreen(g->rectTransform(), g->rectTransform().rect(), *camera))) {
                    e.kind = Element::Button;
                    e.box = onScreen(g->rectTransform(), g->rectTransform().rect(), *camera);
                } else if (carriesText(*e.object)) {
                    e.kind = Element::Banner;
                    e.box = onScreen(g->rectTransform(), g->rectTransform().rect(), *camera);
                } else if ((g->raycastTarget() || button) && g->effectiveColor().a >= 0.3f) {
                    drawn.push_back({canvas->sortKey(), order, {Element::Banner, e.name,
                                      onScreen(g->rectTransform(), g->rectTransform().rect(), *camera), e.object, nullptr},
                                     true});
                    continue;
                } else {
                    continue;  // a decoration
                }
                if (!e.box.empty() && e.box.overlaps(screen(), 0)) drawn.push_back({canvas->sortKey(), order, e, false});
            }
        }
        std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
            if (a.canvas < b.canvas || b.canvas < a.canvas) return a.canvas < b.canvas;
            return a.order < b.order;
        });
        // A dimmer or dialog catching presses hides from the player what is drawn before it under it.
        std::vector<Element> shown;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].blocker) continue;
            bool hidden = false;
            for (std::size_t j = i + 1; j < drawn.size() && !hidden; ++j)
                hidden = drawn[j].blocker && !isAncestor(drawn[j].element.object, drawn[i].element.object) &&
                         drawn[j].element.box.containsCentre(drawn[i].element.box);
            if (!hidden) shown.push_back(drawn[i].element);
        }
        return shown;
    }

private:
    static Box screen() { return {0, 0, static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())}; }

    // A dimmer that closes what it dims when tapped is a backdrop, not a button to aim at.
    static bool coversScreen(const Box& b) {
        return b.width() * b.height() > 0.6f * static_cast<float>(platform::Screen::width()) * platform::Screen::height();
    }

    // An image with a text of its own on it.
    static bool carriesText(const platform::GameObject& o) {
        for (const auto* child : o.children())
            if (auto* t = child->getComponent<platform::Text>(); t && child->activeInHierarchy() && !t->text().empty())
                return true;
        return false;
    }

    // A part of the element's own rectangle (its local units) on the screen, in pixels.
    static Box onScreen(const platform::RectTransform& rect, platform::Rect part, const platform::Camera& camera) {
        const auto& t = rect.gameObject().transform();
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 local : {Vec2{part.x, part.y}, Vec2{part.x, part.y + part.h}, Vec2{part.x + part.w, part.y},
                           Vec2{part.x + part.w, part.y + part.h}}) {
            const Vec2 w = t.transformPoint(local);
            const auto s = camera.worldToScreenPoint({w.x, w.y, 0});
            b.x0 = std::min(b.x0, s.x), b.x1 = std::max(b.x1, s.x);
            b.y0 = std::min(b.y0, s.y), b.y1 = std::max(b.y1, s.y);
        }
        return b;
    }

    // The letters' box as the renderer draws them: the text drawn at the screen's pixel size, its
    // inked part placed in the rectangle by the text's alignment.
    Box drawnText(const platform::Text& text, const platform::Camera& camera) {
        const float pixelsPerUnit = camera.pixelSize().y / (2 * camera.orthographicSize());
        const auto scale = text.transform().lossyScale();
        if (pixelsPerUnit <= 0 || scale.y == 0) return {};
        const platform::Rect rect = text.rectTransform().rect();
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * pixelsPerUnit / 1080)));
        const int wrapWidth = text.wrap() ? std::max(1, static_cast<int>(rect.w * pixelsPerUnit)) : 0;
        const int outline = text.outline() ? std::max(1, static_cast<int>(std::lround(text.outlineWidth() * pixelsPerUnit / 1080))) : 0;
        const auto key = std::make_tuple(text.text(), text.fontWeight(), pixelSize * 4 + static_cast<int>(text.alignment()) % 3,
                                         wrapWidth * 64 + outline);
        auto found = inks_.find(key);
        if (found == inks_.end()) found = inks_.emplace(key, ink(text, pixelSize, wrapWidth, outline)).first;
        const Ink& k = found->second;
        if (k.w == 0) return {};
        // The picture's place in the rectangle (world units of the text's own space).
        const Vec2 size{k.w / pixelsPerUnit, k.h / pixelsPerUnit};
        const int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
        const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - size.x) / 2 : rect.x + rect.w - size.x;
        const float y = row == 0 ? rect.y + rect.h - size.y : row == 1 ? rect.y + (rect.h - size.y) / 2 : rect.y;
        const platform::Rect inked{x + k.left / pixelsPerUnit, y + (k.h - k.bottom) / pixelsPerUnit,
                                   (k.right - k.left) / pixelsPerUnit, (k.bottom - k.top) / pixelsPerUnit};
        return onScreen(text.rectTransform(), inked, camera);
    }

    struct Ink {
        int w = 0, h = 0;                        // the picture
        int left = 0, top = 0, right = 0, bottom = 0;  // its inked part, pixels from the top-left
    };

    Ink ink(const platform::Text& text, int pixelSize, int wrapWidth, int outline) {
        platform::TextStyle style;
        style.weight = text.fontWeight();
        style.pixelSize = pixelSize;
        style.align = static_cast<int>(text.alignment()) % 3;
        style.lineSpacing = text.lineSpacing();
        style.wrapWidth = wrapWidth;
        style.outlinePixels = outline;
        const auto picture = rasterizer_.rasterize(text.text(), style);
        Ink k;
        if (!picture || picture->pixels().empty()) return k;
        k.w = picture->width(), k.h = picture->height();
        k.left = k.w, k.top = k.h;
        const auto& px = picture->pixels();
        for (int yy = 0; yy < k.h; ++yy)
            for (int xx = 0; xx < k.w; ++xx)
                if (px[(static_cast<std::size_t>(yy) * k.w + xx) * 4 + 3] > 64) {
                    k.left = std::min(k.left, xx), k.right = std::max(k.right, xx + 1);
                    k.top = std::min(k.top, yy), k.bottom = std::max(k.bottom, yy + 1);
                }
        if (k.right <= k.left) k.w = 0;
        return k;
    }

    std::map<std::tuple<std::string, std::string, int, int>, Ink> inks_;
    platform::SdlTextRasterizer rasterizer_;
};

// The band the walkers fill, from the left edge to the character: the drawn walkers of the pool
// where they walk, and at least the height of an ordinary zombie.
Box walkerLane(const platform::Camera& camera) {
    float bottom = -0.34f, top = -0.09f;
    if (ObjectPooler::instance)
        for (auto* o : ObjectPooler::instance->pooledObjects) {
            if (!o->activeInHierarchy() || std::abs(o->transform().position().y + 0.177f) > 0.05f) continue;
            if (!(o->compareTag("Zombie0") || o->compareTag("Zombie1") || o->compareTag("Zombie2") || o->compareTag("Girl")))
                continue;
            for (auto* sprite : o->getComponentsInChildren<platform::SpriteRenderer>()) {
                if (!sprite->isVisible()) continue;
                const auto b = sprite->bounds();
                bottom = std::min(bottom, b.y), top = std::max(top, b.y + b.h);
            }
        }
    const float x = camera.transform().position().x, y = camera.transform().position().y;
    const auto lo = camera.worldToScreenPoint({x - 0.5f, y + bottom, 0});
    const auto hi = camera.worldToScreenPoint({x + 0.3f, y + top, 0});
    return {lo.x, lo.y, hi.x, hi.y};
}

// The character as drawn on the court (its body and weapon), or an empty box without one.
Box characterFigure(const platform::Camera& camera) {
    auto* engine = platform::Engine::current();
    const platform::GameObject* character = engine ? engine->find("Character") : nullptr;
    if (!character || !character->activeInHierarchy()) return {};
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto* sprite : character->getComponentsInChildren<platform::SpriteRenderer>()) {
        if (!sprite->isVisible()) continue;
        const auto b = sprite->bounds();
        const auto lo = camera.worldToScreenPoint({b.x, b.y, 0}), hi = camera.worldToScreenPoint({b.x + b.w, b.y + b.h, 0});
        box = {std::min(box.x0, lo.x), std::min(box.y0, lo.y), std::max(box.x1, hi.x), std::max(box.y1, hi.y)};
    }
    return box.x1 > box.x0 ? box : Box{};
}

std::string kindName(Element::Kind k) { return k == Element::Button ? "button" : k == Element::Text ? "text" : "banner"; }
std::string named(const Element& e) { return kindName(e.kind) + " " + e.name + " " + e.box.describe(); }

// Every fault on the current frame, one line each.
std::vector<std::string> layoutFaults(ScreenLayout& layout, const screens::Stop& stop, const screens::Shape& shape) {
    std::vector<std::string> faults;
    const auto elements = layout.measure();
    const Box screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    if (stop.settled)
        for (const auto& e : elements)
            if (!e.box.inside(screen)) faults.push_back(named(e) + " reaches outside the screen");
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            if (mustStayApart(elements[i], elements[j]) && elements[i].box.overlaps(elements[j].box))
                faults.push_back(named(elements[i]) + " overlaps " + named(elements[j]));
            else if (coversButton(elements[j], elements[i]))
                faults.push_back(named(elements[j]) + " is drawn over " + named(elements[i]));
    // On the start screen the player looks at their character: nothing to read or tap stands on it.
    if (stop.label == "start" || stop.label.rfind("start,", 0) == 0) {
        if (const auto* camera = platform::Camera::main()) {
            const Box figure = characterFigure(*camera);
            for (const auto& e : elements)
                if (!figure.empty() && e.kind != Element::Banner && e.box.overlaps(figure))
                    faults.push_back(named(e) + " stands on the character " + figure.describe());
        }
    }
    if (stop.playing) {
        if (const auto* camera = platform::Camera::main()) {
            const Box lane = walkerLane(*camera);
            for (const auto& e : elements)
                if (e.kind == Element::Button && e.box.overlaps(lane))
                    faults.push_back(named(e) + " lies on the walkers' lane " + lane.describe());
        }
    }
    return faults;
}

struct Case {
    screens::Shape shape;
    std::string leg;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "the leg \"" << c.leg << "\" at " << c.shape.name; }

class ScreenLayoutTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { platform::setLogQuiet(true); }
    void TearDown() override { platform::setLogQuiet(false); }
    testing_support::TempFolder data;
};

TEST_P(ScreenLayoutTest, WhatAPlayerReadsOrTapsIsOnScreenAndClearOfTheRest) {
    const Case& c = GetParam();
    ScreenLayout layout;
    int stops = 0;
    {
        screens::ScreenTour tour(c.shape, data.path(), false);
        tour.runLeg(c.leg, [&](const screens::Stop& stop) {
            ++stops;
            const auto faults = layoutFaults(layout, stop, c.shape);
            EXPECT_FALSE(layout.measure().empty()) << "\"" << stop.label << "\" at " << c.shape.name << " shows nothing to read or tap";
            for (const auto& f : faults) ADD_FAILURE() << "\"" << stop.label << "\" at " << c.shape.name << ": " << f;
        });
    }
    EXPECT_GT(stops, 0) << "the leg " << c.leg << " stopped nowhere";
}

std::vector<Case> everyShapeAndLeg() {
    std::vector<Case> cases;
    for (const auto& shape : screens::phoneShapes())
        for (const auto& leg : screens::ScreenTour::legNames()) cases.push_back({shape, leg});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayoutTest, ::testing::ValuesIn(everyShapeAndLeg()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.leg + "_" + info.param.shape.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace look_tests
