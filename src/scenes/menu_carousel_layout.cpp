// The card carousel of "MenuScene": twelve pages of cards on a strip, the touch zone over the
// cards, the page dots' pool and the blink clock of the highlights.
#include <algorithm>

#include "menu/cartes_characters_fond_script.h"
#include "menu/cartes_characters_script.h"
#include "menu/cartes_weapon_fond_script.h"
#include "menu/cartes_weapons_script.h"
#include "menu/carousel_script.h"
#include "menu/clignote_script.h"
#include "menu/menu_control.h"
#include "menu/menu_pages.h"
#include "menu/page_script.h"
#include "menu/selected_character_script.h"
#include "menu/selected_weapon_script.h"
#include "platform/keyboard_focus.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/object_pooler.h"
#include "scenes/menu_layout.h"
#include "scenes/panel_builders.h"

namespace scenes::menu {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Cards in a full row; a fifth card of the same kind starts a new row.
constexpr int kColumns = 4;
// The highlight reaches 0.0096 past a card's sides and 0.012 past its top and bottom, less than
// the gaps of 0.012 and 0.016, so it doesn't touch the next card.
constexpr float kHighlightGrow = 1.16f;

// Card centres on a page, row by row from the top, each row centred; the collection pages put
// their characters on one row and their weapons on the next.
std::vector<Vec2> cardPositions(const std::vector<menu_pages::Card>& cards) {
    // Each row holds indices into cards, so the result can be written back in the order of the
    // input.
    std::vector<std::vector<std::size_t>> rows;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool newKind = i > 0 && cards[i].weapon != cards[i - 1].weapon;
        // Five characters followed by one weapon give rows of 4, 1 and 1: the first break comes
        // from the full row, the second from the change of kind.
        if (rows.empty() || rows.back().size() == kColumns || newKind) rows.emplace_back();
        rows.back().push_back(i);
    }
    std::vector<Vec2> at(cards.size());
    const float pitchX = kCardWidth + kCardGapX, pitchY = kCardHeight + kCardGapY;
    // Height of the first row when there are three: -0.115 + 0.166 = 0.051.
    const float top = kGridCentreLocal + pitchY * (3 - 1) * 0.5f;
    // Moves fewer rows down by half a pitch for each one missing, which keeps the block centred on
    // kGridCentreLocal. Two rows shift by 0.083 and land at -0.032 and -0.198; a single row lands
    // at -0.115.
    const float firstRowOffset = pitchY * (3 - static_cast<float>(rows.size())) * 0.5f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Four cards start at -0.198 and step by 0.132 to 0.198; a lone card sits at 0.
        const float left = -pitchX * (static_cast<float>(rows[r].size()) - 1) * 0.5f;
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            at[rows[r][c]] = {left + pitchX * static_cast<float>(c), top - firstRowOffset - pitchY * static_cast<float>(r)};
    }
    return at;
}

// Builds the three layers shared by both kinds of card: background on the card itself, then face
// and highlight as children. Each layer's script is told which character or weapon it stands for.
template <class Fond, class Face, class Selected>
void fillCard(Engine& engine, GameObject& card, int index) {
    panels::addImage(card, {}, {kCardWidth, kCardHeight});
    card.addComponent<Fond>().quelle = index;
    auto& face = panels::child(engine, "Face", card);
    panels::addImage(face, {}, {kCardWidth, kCardHeight});
    face.addComponent<Face>().quelle = index;
    auto& highlight = panels::child(engine, "Highlight", card);
    panels::addImage(highlight, platform::Resources::load("Shop/cardHighlight"),
                     {kCardWidth * kHighlightGrow, kCardHeight * kHighlightGrow});
    // Zero scale keeps the highlight invisible until something scales it up.
    highlight.transform().setLocalScale({0, 0, 0});
    auto& selected = highlight.addComponent<Selected>();
    // The two scripts name their index field differently. The branch not taken is discarded at
    // compile time, so each type needs only its own field.
    if constexpr (std::is_same_v<Selected, SelectedCharacterScript>) selected.quelCarte = index;
    else selected.quelleCarte = index;
}

// The index is unique only within its kind, so the name carries the kind as well.
void addCard(Engine& engine, GameObject& page, const menu_pages::Card& item, Vec2 at, MenuControl& control) {
    const std::string name = (item.weapon ? "CardWeapon" : "CardCharacter") + std::to_string(item.index);
    auto& card = panels::child(engine, name, page, {at.x, at.y, 0});
    if (item.weapon) fillCard<CartesWeaponFondScript, CartesWeaponsScript, SelectedWeaponScript>(engine, card, item.index);
    else fillCard<CartesCharactersFondScript, CartesCharactersScript, SelectedCharacterScript>(engine, card, item.index);
    // The card already has its image from fillCard, so only the button is added; panels::addButton
    // would add a second image.
    auto& button = card.addComponent<platform::Button>();
    // Copied because item refers to an element of a list that is gone once addPages moves on,
    // while the click comes much later.
    const int index = item.index;
    if (item.weapon) button.addListener([&control, index] { control.buttonWeaponClicked(index); });
    else button.addListener([&control, index] { control.buttonAvatarClicked(index); });
}

// Pages stand side by side, kPageSpace apart: page 3 is at x = 2.34. The carousel script gets the
// same spacing and page count, so these must stay in step.
void addPages(Engine& engine, GameObject& strip, MenuControl& control) {
    for (int p = 0; p < menu_pages::kPageCount; ++p) {
        auto& page = panels::child(engine, "Page" + std::to_string(p), strip, {kPageSpace * static_cast<float>(p), 0, 0});
        page.addComponent<PageScript>();
        const auto cards = menu_pages::cardsOf(p);
        const auto at = cardPositions(cards);
        // Positions come back in the order of the cards, so one index serves both lists.
        for (std::size_t i = 0; i < cards.size(); ++i) addCard(engine, page, cards[i], at[i], control);
    }
}

// Makes one dot for the pool; it is given no position here.
GameObject& buildDot(Engine& engine) {
    auto& dot = engine.createObject("Dot");
    dot.setTag("Dot");
    auto& sprite = dot.addComponent<platform::SpriteRenderer>(platform::Resources::load("UI/pageDot"));
    sprite.setSortingLayerName("UI");
    dot.transform().setLocalScale({0.6f, 0.6f, 1});
    return dot;
}

void addDotPool(Engine& engine) {
    // The pool entry below refers to this prefab by name, so the two "Dot" strings must match.
    engine.registerPrefab("Dot", [](Engine& e) -> GameObject& { return buildDot(e); });
    auto& pool = engine.createObject("ObjectPooler").addComponent<ObjectPooler>();
    pool.itemsToPool = {{"Dot", kDotsInPool, true}};
}

// The draggable area: the width of the screen over the cards' rows.
void addTouchZone(Engine& engine, GameObject& canvas, const Geometry& g) {
    // Three rows are 0.482 high before scaling, whatever the number of rows on the current page.
    const float rows = 3 * kCardHeight + 2 * kCardGapY;
    auto& zone = panels::child(engine, CarouselScript::kTouchZone, canvas, {0, g.gridCentre, 0});
    // The zone hangs on the unscaled canvas, so the fit is multiplied in here. At scale 1 its
    // height is 0.522, including a margin of 0.02 above and below.
    zone.addComponent<platform::BoxCollider2D>(Vec2{1.0f, rows * g.scale + 0.04f});
}

}  // namespace

// Control must outlive the cards, whose clicks refer to it.
CarouselScript& addCarousel(Engine& engine, const Geometry& g, MenuControl& control) {
    addDotPool(engine);
    engine.createObject("Clignote").addComponent<ClignoteScript>();

    auto& canvas = engine.createObject("CanvasCarousel");
    panels::addCanvas(canvas, "UI", 1);
    addTouchZone(engine, canvas, g);
    auto& carousel = panels::child(engine, "Carousel", canvas, {0, g.carouselY, 0});
    // Created before the focus group, whose edge handler captures it: moving the focus past the
    // edge asks this script to turn the page.
    auto& script = carousel.addComponent<CarouselScript>();
    carousel.addComponent<platform::FocusGroup>().atEdge = [&script](platform::Direction d) { return script.tournePageVers(d); };
    auto& strip = panels::child(engine, "BaseCarousel", carousel);
    addPages(engine, strip, control);
    // The strip is handed over with its pages already in place.
    script.baseCarousel = &strip;
    script.pageCount = menu_pages::kPageCount;
    script.pageSpace = kPageSpace;
    return script;
}

}  // namespace scenes::menu
