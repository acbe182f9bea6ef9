// The house ad's full-screen card: a dimmed screen that catches every touch, the "MORE GAMES"
// card, a count-down label and, once the count-down is over, a close button. It lives under the
// persistent root so a scene change behind it does not take it away.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace platform {

class Text;

class HouseAdCard {
public:
    static constexpr const char* kCloseButtonName = "HouseAdClose";
    static constexpr const char* kCardName = "HouseAdCard";

    HouseAdCard(Engine& engine, bool testUnit, std::function<void()> onClicked, std::function<void()> onClose);
    ~HouseAdCard();
    HouseAdCard(const HouseAdCard&) = delete;
    HouseAdCard& operator=(const HouseAdCard&) = delete;

    // Seconds left before the reward, shown rounded up.
    void showRemaining(float seconds);
    // The count-down is over: the reward is earned and the card may be closed.
    void showClose();

    bool alive() const;

private:
    GameObject* makeText(GameObject& parent, const std::string& name, Vec3 position, Vec2 size, float fontPx);

    Engine& engine_;
    GameObject* root_ = nullptr;
    GameObject* close_ = nullptr;
    Text* countdown_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace platform
