// The normal zombie: walks in on the walking line, loses its head to a strike in the zone (now and
// then its brain too), eats the character when it reaches him, and may end its salvo by leaving.
#pragma once

#include "play/walker_script.h"

class Zombie0Script : public WalkerScript {
public:
    int type = 0;  // 0–2 plain variants, 10 + stage for the special zombie; negated when struck

    void activation(int salve, bool disco, int layerOrder);
    void bam() override;

private:
    void bouffe() override;

protected:
    void preloadPictures() override;
};
