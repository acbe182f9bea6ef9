// The coin counter: always shows the purse.
#pragma once

#include "platform/engine.h"

namespace platform {
class Text;
}

class CoinUIscript : public platform::Behaviour {
public:
    platform::Text* textCoins = nullptr;

    void update() override;
};
