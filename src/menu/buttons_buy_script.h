// The action button under the carousel (the shop's, and the upgrades screen's through
// ButtonsBuyStatsScript): a coin button with the price, a video button with the videos still
// needed, or the play button. At most one shows; a button just shown unrolls vertically in five
// frames.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class ButtonsBuyScript : public platform::Behaviour {
public:
    // Wired in the scene; the images are taken from the buttons when not given.
    platform::GameObject* buttonCoins = nullptr;
    platform::Image* imageButtonCoins = nullptr;
    platform::GameObject* buttonVideos = nullptr;
    platform::Image* imageButtonVideos = nullptr;
    platform::GameObject* buttonPlay = nullptr;
    platform::Image* imageButtonPlay = nullptr;

    void awake() override;
    void update() override;

    void activeButtonCoins(int coins);
    void activeButtonVideos(int videos);
    void activeButtonPlay();
    void desactiveTout();
    bool buttonPlayIsActive() const;
    void agrandit(platform::Image* image);
    void reduit(platform::Image* image);

protected:
    void takeImagesFromButtons();
    // Folds the button's image to nothing and hides the button.
    void hide(platform::GameObject* button, platform::Image* image);

private:
    static void writeNumber(platform::GameObject* button, int number);
};
