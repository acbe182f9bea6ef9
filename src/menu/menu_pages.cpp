/*
 * Turns a page number into its cards or its banner title from fixed tables. cardsOf builds a fresh
 * list on each call from inclusive index ranges, while titleOf hands out a pointer into one shared
 * table. Both take any integer: a page they don't know gives an empty list or a null pointer.
 */
#include "menu/menu_pages.h"

#include <array>

namespace menu_pages {
namespace {

platform::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Both ends are included, so 0 to 11 adds twelve cards; characters and weapons are numbered
// separately.
void addRange(std::vector<Card>& cards, bool weapon, int first, int last) {
    for (int i = first; i <= last; ++i) cards.push_back({weapon, i});
}

const std::array<Title, kPageCount>& titles() {
    // Built on the first call and kept until the program ends, so the pointers from titleOf stay
    // valid.
    static const std::array<Title, kPageCount> list{{
        {"GET FOR COINS", rgb(255, 235, 0), rgb(255, 127, 0)},
        {"GET FOR COINS", rgb(255, 235, 0), rgb(255, 127, 0)},
        {"GET FOR COINS", rgb(255, 235, 0), rgb(255, 127, 0)},
        {"WATCH VIDEOS", rgb(0, 0, 0), rgb(255, 127, 0)},
        {"GET FOR COINS", rgb(255, 235, 0), rgb(175, 0, 255)},
        {"GET FOR COINS", rgb(255, 235, 0), rgb(175, 0, 255)},
        {"GET FOR COINS", rgb(255, 235, 0), rgb(175, 0, 255)},
        {"WATCH VIDEOS", rgb(0, 0, 0), rgb(175, 0, 255)},
        {"ARSENAL", rgb(0, 0, 0), rgb(255, 255, 255)},
        {"ROYAL COURT", rgb(255, 0, 0), rgb(255, 235, 0)},
        {"SPACE LAB", rgb(0, 255, 255), rgb(0, 180, 255)},
        {"CIRCUS NIGHT", rgb(255, 235, 0), rgb(255, 0, 0)},
    }};
    return list;
}

}  // namespace

std::vector<Card> cardsOf(int page) {
    std::vector<Card> cards;
    switch (page) {
        case 0: addRange(cards, false, 0, 11); break;
        case 1: addRange(cards, false, 12, 23); break;
        // The range gives eleven cards; character 58 fills the twelfth place and must stay out of
        // page 11's range.
        case 2: addRange(cards, false, 24, 34); cards.push_back({false, 58}); break;
        case 3: addRange(cards, false, 35, 46); break;
        case 4: addRange(cards, true, 0, 11); break;
        case 5: addRange(cards, true, 12, 23); break;
        case 6: addRange(cards, true, 24, 35); break;
        case 7: addRange(cards, true, 36, 47); break;
        case 8: addRange(cards, true, 48, 53); break;
        case 9: addRange(cards, false, 47, 50); addRange(cards, true, 54, 55); break;
        case 10: addRange(cards, false, 51, 54); addRange(cards, true, 56, 57); break;
        case 11: addRange(cards, false, 55, 57); addRange(cards, true, 58, 60); break;
        default: break;
    }
    return cards;
}

const Title* titleOf(int page) {
    // Checked before the cast, as -1 would become a huge index.
    if (page < 0 || page >= kPageCount) return nullptr;
    return &titles()[static_cast<std::size_t>(page)];
}

}  // namespace menu_pages
