// The fast zombie: runs at twice the zombies' speed with its siren on, opens a salvo, and loses its
// head to one strike.
#pragma once

#include "play/walker_script.h"

class Zombie2Script : public WalkerScript {
public:
    void activation(int salve, bool disco, int layerOrder);
    void bam() override;

private:
    void bouffe() override;
    void tropLoin() override;

protected:
    void preloadPictures() override;
};
