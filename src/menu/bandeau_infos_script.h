// The info banner under the carousel: it counts the unlocked characters or weapons (or tells what
// a collection page holds), and decides which action button shows for the page and the card
// selected.
#pragma once

#include <string>

#include "platform/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class ButtonsBuyScript;

class BandeauInfosScript : public platform::Behaviour {
public:
    platform::Image* image = nullptr;
    platform::Text* text = nullptr;  // its first child's text
    ButtonsBuyScript* buttonsBuyScript = nullptr;
    int quellePage = -1;      // the page it last drew
    int ancienneAction = -1;  // the last play-button decision (see gere)

    void awake() override;
    void update() override;

    void gere();
    void changement();

    // The caption of a collection page (8–11).
    static std::string legendeCollection(int page);
};
