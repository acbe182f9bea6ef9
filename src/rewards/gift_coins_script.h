// The coin shower that follows a payout, for the timed gift and for the double-coins reward after
// a game over: coins pop up over a darkened screen, the amount grows in the middle, the coins
// fly into the coin counter, the amount shrinks and the screen clears. The coins come from the
// pool ("Coins") and are shown on the shower's own layer, above the darkened screen.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

class PauseFondScript;

namespace platform {
class Text;
}

class GiftCoinsScript : public platform::Behaviour {
public:
    static GiftCoinsScript* instance;
    static int combien;  // coins in the shower

    static constexpr int kGiftShowerCoins = 40;

    int state = 0;  // 0 idle, 1 coins pop up, 2 amount grows, 3 coins fly, 4 amount shrinks, 5 end, 6 done
    int pret = 0;   // coins that finished the current phase
    std::vector<platform::GameObject*> coins;
    std::vector<int> tempsTop;  // per coin, a delay in physics steps
    PauseFondScript* pauseFondScript = nullptr;
    platform::Text* textCoins = nullptr;             // the amount in the middle
    platform::GameObject* coinsUi = nullptr;         // the coin counter the coins fly to
    platform::GameObject* coinsLayer = nullptr;      // where the shower's coins are shown
    platform::GameObject* gameObjectText = nullptr;  // the amount's group
    platform::GameObject* gameObjectButton = nullptr;  // the full-screen blocker
    platform::Vec3 objectif{};
    float vitesse0 = 0.1f;
    int quelReward = 0;   // 1 the timed gift, 2 the double-coins reward
    int coinsPartie = 0;  // the amount paid by a double-coins reward

    // Where the amount shows, and how wide its text may run: in the middle for the gift; for the
    // double-coins reward, in the room the double-coins button leaves beside the restart button.
    struct AmountSpot {
        platform::Vec3 at{0, 0.02f, 0};
        float width = 0.8f;
    };
    AmountSpot giftAmount, doubleCoinsAmount;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void go();
    void goDoubleCoins();

    nlohmann::ordered_json dumpState() const;

private:
    void begin();
    void popUp();
    void growAmount();
    void fly();
    void shrinkAmount();
    void end();
    int amountPaid() const;
};
