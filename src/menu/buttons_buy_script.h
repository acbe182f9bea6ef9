// The action button under the carousel: a coin button with the price, a video button with the
// videos still needed, or the play button. At most one shows; a button just shown unrolls
// vertically in five frames.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class ButtonsBuyScript : public platform::Behaviour {
public:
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

private:
    static void writeNumber(platform::GameObject* button, int number);
};
