// The fat zombie: takes three strikes. The first two stun it for six physics steps and slow it to a
// third of the speed (the first also starts the next salvo at once); the third knocks its head off.
#pragma once

#include "play/walker_script.h"

class Zombie1Script : public WalkerScript {
public:
    // state: 0 walking, 1 struck, 2 stunned, 10 eating
    int vies = 3;
    int chrono = 0;

    Zombie1Script() { tailleAnim = 12; }

    void fixedUpdate() override;

    void activation(int salve, bool disco, int layerOrder);
    void bam() override;

private:
    // Stunned, it can still be struck; only the eating and the headless one can't.
    bool canBeStruck() const override { return vies > 0 && state != 10; }
    void bouffe() override;
    void tropLoin() override;

protected:
    void preloadPictures() override;
};
