// The shop's twelve pages: which cards each holds, and the title on the banner above them.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace menu_pages {

inline constexpr int kPageCount = 12;

struct Card {
    bool weapon;
    int index;
};

struct Title {
    std::string text;
    platform::Color textColour;
    platform::Color banner;
};

// In page order: characters 0–34 and 58 for coins (0–2), 35–46 for videos (3), weapons 0–35 for
// coins (4–6), 36–47 for videos (7), then the four collection pages (8–11) of free items.
std::vector<Card> cardsOf(int page);
// The banner's title, its colour and the banner's colour; pages outside 0–11 have none.
const Title* titleOf(int page);

}  // namespace menu_pages
