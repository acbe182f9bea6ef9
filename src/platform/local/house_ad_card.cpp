/*
 * Shows a full-screen ad card with a countdown and a close button that stays hidden until the
 * reward is earned. The constructor builds the objects and hands the two callbacks to the card and
 * the close button. No clock runs here: showRemaining() has to be fed the time left, and
 * showClose() ends the countdown. Both do nothing once the engine has lost root_.
 */
#include "platform/local/house_ad_card.h"

#include <cmath>

#include "platform/resources.h"
#include "platform/ui.h"

namespace platform {
namespace {

// Above every canvas of the game, the pop-ups and the transition overlay included.
constexpr const char* kLayer = "AvantPlan1";
constexpr int kOrder = 30000;
constexpr Vec2 kCardSize{0.75f, 1.0f};  // the 900 × 1200 picture at 0.9
constexpr Vec3 kCardPosition{0, 0.03f, 0};

// No sprite is set here: the blocker stays a plain colour, while the card and the close button get
// their pictures from the caller.
Image& addImage(GameObject& object, Vec2 size, Color color) {
    object.addComponent<RectTransform>(size);
    auto& image = object.addComponent<Image>();
    image.setColor(color);
    return image;
}

}  // namespace

HouseAdCard::HouseAdCard(Engine& engine, bool testUnit, std::function<void()> onClicked,
                         std::function<void()> onClose)
    : engine_(engine) {
    root_ = &engine.createObject("HouseAd");
    engine.dontDestroyOnLoad(*root_);
    auto& canvas = root_->addComponent<Canvas>();
    canvas.setSortingLayerName(kLayer);
    canvas.setSortingOrder(kOrder);

    // Wide and tall enough for any phone shape; it keeps touches away from the game.
    auto& blocker = engine.createObject("HouseAdBlocker", root_);
    addImage(blocker, {4, 8}, {0.04f, 0.03f, 0.08f, 0.92f}).setRaycastTarget(true);

    auto& card = engine.createObject(kCardName, root_);
    card.transform().setLocalPosition(kCardPosition);
    addImage(card, kCardSize, Color::white()).setSprite(Resources::load("UI/houseAd"));
    auto& cardButton = card.addComponent<Button>();
    cardButton.setPressTint(false);
    cardButton.addListener(std::move(onClicked));

    // The card reaches from -0.47 to 0.53 in height, so this line, 0.08 high around -0.56, clears
    // it below, and the test label around 0.6 clears it above.
    auto* countdown = makeText(*root_, "HouseAdCountdown", {0, -0.56f, 0}, {0.9f, 0.08f}, 58);
    countdown_ = countdown->getComponent<Text>();

    if (testUnit) {
        auto* label = makeText(*root_, "HouseAdTest", {-0.3f, 0.6f, 0}, {0.3f, 0.06f}, 40);
        label->getComponent<Text>()->setColor({1, 0.85f, 0.1f, 1});
        label->getComponent<Text>()->setText("TEST AD");
    }

    close_ = &engine.createObject(kCloseButtonName, root_);
    close_->transform().setLocalPosition({0.34f, 0.56f, 0});
    addImage(*close_, {0.12f, 0.13f}, Color::white()).setSprite(Resources::load("UI/buttonRound"));
    close_->addComponent<Button>().addListener(std::move(onClose));
    auto* cross = makeText(*close_, "HouseAdCloseLabel", {0, 0.005f, 0}, {0.12f, 0.12f}, 64);
    cross->getComponent<Text>()->setText("X");
    // Hidden last, once its label is in place as a child, so that the button and its label appear
    // together in showClose().
    close_->setActive(false);
}

HouseAdCard::~HouseAdCard() {
    if (alive()) engine_.destroy(root_);
}

GameObject* HouseAdCard::makeText(GameObject& parent, const std::string& name, Vec3 position, Vec2 size,
                                  float fontPx) {
    auto& object = engine_.createObject(name, &parent);
    object.transform().setLocalPosition(position);
    object.addComponent<RectTransform>(size);
    auto& text = object.addComponent<Text>();
    text.setFontSize(fontPx);
    text.setColor(Color::white());
    text.setOutline(true, Color::black(), 4);
    return &object;
}

// The engine is asked before root_ is dereferenced, since the pointer can outlast the object.
bool HouseAdCard::alive() const { return root_ && engine_.isAlive(root_) && !root_->destroyed(); }

void HouseAdCard::showRemaining(float seconds) {
    if (!alive()) return;
    // Rounded up and held at 0 or more: 4.2 shows 5, 0.1 shows 1 and -0.3 shows 0. The text is set
    // only when this whole number changes, not on every call.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    countdown_->setText("Reward in " + std::to_string(whole));
}

void HouseAdCard::showClose() {
    if (!alive()) return;
    // showRemaining() writes to the same text, and its next new number would replace this one, so
    // the countdown has to be over first.
    countdown_->setText("Reward earned");
    close_->setActive(true);
}

}  // namespace platform
