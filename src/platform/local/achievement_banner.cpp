/*
 * Plays unlock banners one at a time from a queue. announce() starts one at once when nothing is
 * showing and otherwise leaves it waiting; step() drives the phases In, Hold and Out with clock_
 * and starts the next banner as the last slide ends. The objects are built on first use, reused
 * for later banners and built again if the engine has lost root_. banner_, badge_ and title_ hang
 * under root_, so root_ has to be checked before they are used.
 */
#include "platform/local/achievement_banner.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace platform {
namespace {

// Over the game's interface, under the service's screens and the house ad.
constexpr const char* kLayer = "AvantPlan1";
constexpr int kOrder = 28000;
const Color kInk{0.14f, 0.12f, 0.13f, 1};

// World units are screen widths here, so half the height is half of height over width: 1080 × 1920
// gives 0.889, the value also used while the screen has no width.
float halfHeight() {
    const int w = Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(Screen::height()) / static_cast<float>(w) : 0.889f;
}

// Fast at first and slow at the end: half the time covers 1 - 0.5 × 0.5 = 0.75 of the way.
float easeOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

AchievementBanner::AchievementBanner(Engine& engine) : engine_(engine) {}

AchievementBanner::~AchievementBanner() {
    if (root_ && engine_.isAlive(root_) && !root_->destroyed()) engine_.destroy(root_);
}

Vec2 AchievementBanner::restingPlace(float h) {
    // Right-aligned near the bottom edge, over the ground in front of the walkers: the score, the
    // stage bar and the hoop are all in the upper half.
    return {0.5f - 0.02f - kWidth / 2, -h + 0.04f + kHeight / 2};
}

GameObject* AchievementBanner::object() const { return showing() ? banner_ : nullptr; }

void AchievementBanner::announce(int index, const std::string& title) {
    waiting_.emplace_back(index, title);
    if (phase_ == Phase::Hidden) {
        // The pair is copied out before pop_front() destroys the original. While Hidden, the queue
        // holds only the entry just added.
        auto [i, t] = waiting_.front();
        waiting_.pop_front();
        begin(i, t);
    }
}

void AchievementBanner::build() {
    root_ = &engine_.createObject(kRootName);
    engine_.dontDestroyOnLoad(*root_);
    auto& canvas = root_->addComponent<Canvas>();
    canvas.setSortingLayerName(kLayer);
    canvas.setSortingOrder(kOrder);

    banner_ = &engine_.createObject("AchievementBannerCard", root_);
    banner_->addComponent<RectTransform>(Vec2{kWidth, kHeight});
    banner_->addComponent<Image>().setSprite(Resources::load("GameService/achievementBanner"));

    auto& badge = engine_.createObject("AchievementBannerBadge", banner_);
    badge.transform().setLocalPosition({-kWidth / 2 + kHeight / 2 + 0.005f, 0, 0});
    badge.addComponent<RectTransform>(Vec2{kHeight * 0.84f, kHeight * 0.84f});
    badge_ = &badge.addComponent<Image>();
    badge_->setPreserveAspect(true);

    const float textX = kHeight / 2 + 0.01f;
    auto& heading = engine_.createObject("AchievementBannerHeading", banner_);
    heading.transform().setLocalPosition({textX, 0.025f, 0});
    heading.addComponent<RectTransform>(Vec2{kWidth - kHeight - 0.04f, 0.04f});
    auto& headingText = heading.addComponent<Text>();
    headingText.setFontSize(30);
    headingText.setColor({1, 0.84f, 0.24f, 1});
    headingText.setOutline(true, kInk, 4);
    headingText.setText("ACHIEVEMENT UNLOCKED");

    auto& title = engine_.createObject("AchievementBannerTitle", banner_);
    title.transform().setLocalPosition({textX, -0.022f, 0});
    title.addComponent<RectTransform>(Vec2{kWidth - kHeight - 0.04f, 0.05f});
    title_ = &title.addComponent<Text>();
    title_->setFontSize(44);
    title_->setColor(Color::white());
    title_->setOutline(true, kInk, 5);
}

void AchievementBanner::begin(int index, const std::string& title) {
    if (!root_ || !engine_.isAlive(root_) || root_->destroyed()) build();
    badge_->setSprite(Resources::load("GameService/achievement" + std::to_string(index)));
    title_->setText(title);
    root_->setActive(true);
    phase_ = Phase::In;
    clock_ = 0;
    place(0);
}

void AchievementBanner::place(float shown) {
    const Vec2 rest = restingPlace(halfHeight());
    const float hiddenX = 0.5f + kWidth / 2 + 0.02f;
    banner_->transform().setLocalPosition({hiddenX + (rest.x - hiddenX) * shown, rest.y, 0});
}

void AchievementBanner::step(float seconds) {
    if (phase_ == Phase::Hidden) return;
    if (!root_ || !engine_.isAlive(root_) || root_->destroyed()) {
        // Taken away with everything else: the queue starts afresh.
        root_ = nullptr;
        waiting_.clear();
        phase_ = Phase::Hidden;
        return;
    }
    clock_ += seconds;
    switch (phase_) {
        case Phase::In:
            place(easeOut(std::min(clock_ / kSlideSeconds, 1.0f)));
            // Restarting the clock drops any overshoot, so one long step moves at most one phase
            // on. Hold does not call place(): the card stays where this last step, clamped to 1,
            // put it.
            if (clock_ >= kSlideSeconds) phase_ = Phase::Hold, clock_ = 0;
            break;
        case Phase::Hold:
            if (clock_ >= kHoldSeconds) phase_ = Phase::Out, clock_ = 0;
            break;
        case Phase::Out:
            place(1 - easeOut(std::min(clock_ / kSlideSeconds, 1.0f)));
            if (clock_ < kSlideSeconds) break;
            phase_ = Phase::Hidden;
            root_->setActive(false);
            if (!waiting_.empty()) {
                auto [i, t] = waiting_.front();
                waiting_.pop_front();
                // begin() replaces the Hidden just set and switches root_ on again, so the next
                // banner starts within the same step.
                begin(i, t);
            }
            break;
        case Phase::Hidden: break;
    }
}

}  // namespace platform
