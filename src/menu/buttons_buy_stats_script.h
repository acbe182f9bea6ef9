// The action button of the upgrades screen: a coin button with the next level's price, a video
// button with the videos still needed, or the play button once the selected ability is full. At
// most one shows; a button just shown unrolls vertically in five frames.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class ButtonsBuyStatsScript : public platform::Behaviour {
public:
    static constexpr float kUnrollStep = 0.2f;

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
    // Hides the coin and video buttons; the play button keeps the scene's state.
    void desactiveIntro();
    bool buttonPlayIsActive() const;

private:
    static void show(platform::GameObject* button, int number);
    static void agrandit(platform::Image* image);
    static void reduit(platform::GameObject* button, platform::Image* image);
};
