#include "scenes/gift_layout.h"

#include "flow/pause_fond_script.h"
#include "play/coins_script.h"
#include "rewards/gift_coins_script.h"
#include "rewards/gift_script.h"
#include "rewards/time_manager.h"
#include "scenes/game_over_rows.h"
#include "scenes/panel_builders.h"

namespace scenes {

using namespace panels;
using platform::Color;
using platform::GameObject;
using platform::Vec3;

namespace {
// Above the pause panel (10) that darkens the screen; below the transition (1000) and pop-ups.
constexpr int kShowerOrder = 12;
constexpr Color kGold{1, 0.86f, 0.2f, 1};
constexpr Color kInk{0.14f, 0.12f, 0.13f, 1};
// The coin counter's icon, as the game scene and the game-over panel both place it.
constexpr float kCounterIconX = 0.43f, kCounterIconDown = 0.07f;
constexpr float kCoinSize = 100 / 1080.0f;
constexpr float kGiftX = -0.41f;
}  // namespace

GameObject& addGiftButton(platform::Engine& engine, GameObject& startScreen, float h) {
    // In the corner, over the pause button's place and left of the court's moon.
    auto& gift = child(engine, "ButtonGift", startScreen, {kGiftX, h - 0.12f, 0});
    const auto picture = ui("buttonGift");
    auto& script = gift.addComponent<GiftScript>();
    script.button = &addButton(gift, picture, sizeAtWidth(picture, 0.15f, {0.15f, 0.163f}), [&script] { script.clickGift(); });
    auto& label = child(engine, "TimeLabel", startScreen, {kGiftX, h - 0.235f, 0});
    auto& text = addText(label, "", 46, {0.26f, 0.06f}, kGold);
    text.setFontWeight("Black");
    text.setOutline(true, kInk, 7);
    script.timeLabel = &text;
    return gift;
}

void addTimeManager(platform::Engine& engine) { engine.createObject("TimeManager").addComponent<TimeManager>(); }

void addGiftShower(platform::Engine& engine, GameObject& pausePanel, float h) {
    auto& canvas = engine.createObject("CanvasGiftCoins");
    addCanvas(canvas, "UI", kShowerOrder);

    // Takes every press while the shower runs.
    auto& blocker = child(engine, "GiftBlocker", canvas);
    addImage(blocker, {}, {1.2f, 2 * h + 0.2f}, {0, 0, 0, 0}).setRaycastTarget(true);
    blocker.setActive(false);

    auto& layer = child(engine, "GiftCoinsLayer", canvas);
    auto& target = child(engine, "GiftCoinsTarget", canvas, {kCounterIconX - 0.06f, h - kCounterIconDown - 0.04f, 0});

    auto& amount = child(engine, "GiftAmount", canvas, {0, 0.02f, 0});
    auto& text = addText(amount, "", 190, {0.8f, 0.25f}, kGold);
    text.setFontWeight("Black");
    text.setOutline(true, kInk, 16);
    amount.transform().setLocalScale({0, 1, 1});
    amount.setActive(false);

    auto& shower = engine.createObject("GiftCoins").addComponent<GiftCoinsScript>();
    shower.pauseFondScript = pausePanel.childCount() > 0 ? pausePanel.child(0)->getComponent<PauseFondScript>() : nullptr;
    shower.textCoins = &text;
    shower.coinsUi = &target;
    shower.coinsLayer = &layer;
    shower.gameObjectText = &amount;
    shower.gameObjectButton = &blocker;
    // The double-coins amount keeps clear of the game-over buttons: the double-coins button has
    // gone and the restart button moved to the middle by then.
    const GameOverRows rows = gameOverRows(h);
    shower.doubleCoinsAmount = {{rows.besideRestartX, rows.restartRow, 0}, (kCardWidth - kRestartWidth) / 2 - 0.02f};
}

GameObject& buildShowerCoin(platform::Engine& engine) {
    auto& o = engine.createObject("Coins");
    o.setTag("Coins");
    addImage(o, {}, {kCoinSize, kCoinSize});
    o.addComponent<CoinsScript>();
    return o;
}

}  // namespace scenes
