// The info banner of the upgrades screen: decides which action button shows for the selected
// ability, and turns red with "FULL" when that is the play button; an ability with a level still to
// buy gives the banner back its own title and colours.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class ButtonsBuyStatsScript;

class BandeauInfosStatsScript : public platform::Behaviour {
public:
    static constexpr int kStart = 0;
    static constexpr int kBuyShown = 71;
    static constexpr int kPlayShown = 70;

    platform::Image* image = nullptr;  // its own image
    platform::Text* text = nullptr;    // its first child's text
    ButtonsBuyStatsScript* buttonsBuyStatsScript = nullptr;  // wired in the scene
    int ancienneAction = kStart;

    void awake() override;

    // The buy button for the selected ability's next level, or the play button when none is due
    // (shown again only if it was not the last choice).
    void gere();
    void changement();

private:
    void restoreTitle();
    platform::Color titleBanner_{1, 1, 1, 1};
    platform::Color titleColour_{1, 1, 1, 1};
    std::string title_;
};
