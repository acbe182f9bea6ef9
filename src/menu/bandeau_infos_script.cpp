/*
 * Two separate jobs share the current page. update() notices that the page differs from the one
 * last drawn and has changement() repaint the colours and the caption. gere() instead looks at the
 * selected card and asks ButtonsBuyScript for the coin, video or play button. Pages 0 to 7 sell
 * the items listed in kOffers; pages 8 to 11 are collections, which get the play button alone.
 */
#include "menu/bandeau_infos_script.h"

#include <array>

#include "menu/buttons_buy_script.h"
#include "menu/menu_control.h"
#include "platform/ui.h"
#include "state/variables.h"

namespace {

platform::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// What each page sells: the kind of item, the cards it holds and whether it asks for coins.
struct PageOffer {
    bool weapons;
    int first, last;   // the cards of the page; a character page may hold one more card
    int extra;         // -1 when none
    bool videos;
    // Codes that gere() keeps in ancienneAction.
    int buyAction, playAction;
};

// The row index is the page number, so the order matters: page 2 holds characters 24 to 34 plus
// card 58.
constexpr std::array<PageOffer, 8> kOffers{{
    {false, 0, 11, -1, false, 1, 0},
    {false, 12, 23, -1, false, 1, 0},
    {false, 24, 34, 58, false, 1, 0},
    {false, 35, 46, -1, true, 1, 0},
    {true, 0, 11, -1, false, 11, 10},
    {true, 12, 23, -1, false, 11, 10},
    {true, 24, 35, -1, false, 11, 10},
    {true, 36, 47, -1, true, 11, 10},
}};

struct Look {
    platform::Color banner, text;
};

// Expects a page from 0 to 11, which changement() checks first, so the default case is page 11.
Look lookOf(int page) {
    if (page <= 3) return {rgb(255, 128, 0), rgb(255, 210, 128)};
    if (page <= 7) return {rgb(175, 0, 255), rgb(255, 128, 255)};
    switch (page) {
        case 8: return {rgb(255, 255, 255), rgb(0, 0, 0)};
        case 9: return {rgb(255, 235, 0), rgb(255, 0, 0)};
        case 10: return {rgb(0, 180, 255), rgb(0, 255, 255)};
        default: return {rgb(255, 0, 0), rgb(255, 235, 0)};
    }
}

}  // namespace

std::string BandeauInfosScript::legendeCollection(int page) {
    switch (page) {
        case 8: return "Six trusty weapons,\nyours from the start";
        case 9: return "The royal court,\nfree for every player";
        case 10: return "The lab crew,\nfree for every player";
        case 11: return "Circus night,\nfree for every player";
        default: return {};
    }
}

void BandeauInfosScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    if (!text && gameObject().childCount() > 0) text = gameObject().child(0)->getComponent<platform::Text>();
}

void BandeauInfosScript::update() {
    // The counts are read again only when the page changes; after an unlock on the same page,
    // changement() has to be called directly.
    if (!Variables::instance || Variables::instance->quellePage == quellePage) return;
    quellePage = Variables::instance->quellePage;
    changement();
}

void BandeauInfosScript::gere() {
    auto* vars = Variables::instance;
    auto* menu = MenuControl::instance;
    if (!vars || !menu || !buttonsBuyScript) return;
    const int p = vars->quellePage;
    if (p < 0 || p > 11) return;
    // Page 8 gives 30, page 9 gives 40, page 11 gives 60; on the selling pages the row's own code
    // replaces this value below.
    int playAction = 30 + 10 * (p - 8);
    if (p < 8) {
        const PageOffer& offer = kOffers[static_cast<std::size_t>(p)];
        const int card = offer.weapons ? menu->weapClicked : menu->characterClicked;
        // A card selected on another page does not count: with character 40 selected, page 2 shows
        // the play button.
        const bool onPage = (card >= offer.first && card <= offer.last) || card == offer.extra;
        const int price = offer.weapons ? vars->getWeaponPrice(card) : vars->getCharacterPrice(card);
        if (onPage && price > 0) {
            // Buy buttons are asked for on every call, as the price can differ between cards with
            // the same code.
            ancienneAction = offer.buyAction;
            if (offer.videos) buttonsBuyScript->activeButtonVideos(price);
            else buttonsBuyScript->activeButtonCoins(price);
            return;
        }
        playAction = offer.playAction;
    }
    // The play button carries no number, so a repeated choice is skipped. Pages 0 to 3 share code
    // 0, and moving between them does not unroll the button again.
    if (ancienneAction == playAction) return;
    ancienneAction = playAction;
    buttonsBuyScript->activeButtonPlay();
}

void BandeauInfosScript::changement() {
    auto* vars = Variables::instance;
    if (!vars) return;
    const int p = vars->quellePage;
    if (p < 0 || p > 11) return;
    const Look look = lookOf(p);
    if (image) image->setColor(look.banner);
    if (!text) return;
    text->setColor(look.text);
    if (p <= 3)
        text->setText(std::to_string(vars->combienCharactersUnlocked()) + "/" + std::to_string(vars->combienCharacters()) +
                      " characters\nunlocked");
    else if (p <= 7)
        text->setText(std::to_string(vars->combienWeaponsUnlocked()) + "/" + std::to_string(vars->combienWeapons()) +
                      " weapons\nunlocked");
    else
        text->setText(legendeCollection(p));
}
