// The small "achievement unlocked" banner of the local game service: it slides in from the right
// edge, stays a moment and slides back out, one unlock after the other. It sits near the bottom
// edge, over the ground in front of the walkers, far from the score and the hoop. Stepped on real time, so pause
// and slow motion do not hold it on screen.
#pragma once

#include <deque>
#include <string>

#include "platform/engine.h"

namespace platform {

class Image;
class Text;

class AchievementBanner {
public:
    static constexpr const char* kRootName = "AchievementBanner";
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.5f;
    static constexpr float kWidth = 0.56f;
    static constexpr float kHeight = 0.13f;

    explicit AchievementBanner(Engine& engine);
    ~AchievementBanner();
    AchievementBanner(const AchievementBanner&) = delete;
    AchievementBanner& operator=(const AchievementBanner&) = delete;

    // Queues the banner of achievement `index`.
    void announce(int index, const std::string& title);
    // Moves the banner on by `seconds` of real time; nothing to do once every banner has gone.
    void step(float seconds);

    bool showing() const { return phase_ != Phase::Hidden; }
    // The banner's object while it is on screen (for tests), else nullptr.
    GameObject* object() const;

    // Where the banner rests, in world units of the field's centre, for a screen half `halfHeight` tall.
    static Vec2 restingPlace(float halfHeight);

private:
    enum class Phase { Hidden, In, Hold, Out };
    void build();
    void begin(int index, const std::string& title);
    void place(float shownFraction);

    Engine& engine_;
    GameObject* root_ = nullptr;
    GameObject* banner_ = nullptr;
    Image* badge_ = nullptr;
    Text* title_ = nullptr;
    std::deque<std::pair<int, std::string>> waiting_;
    Phase phase_ = Phase::Hidden;
    float clock_ = 0;
};

}  // namespace platform
