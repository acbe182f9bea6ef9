#pragma once
// The looks of every walker the game loads: the three plain zombies, the special zombie of each
// stage, the fat and the fast zombie, and the six innocents.
#include "world/walker_look.h"

namespace world {

WalkerLook plainZombieLook(int type);   // 0, 1, 2
WalkerLook specialZombieLook(int stage);  // 0..6
WalkerLook fatZombieLook();
WalkerLook fastZombieLook();
WalkerLook innocentLook(int type);  // 0..5 (0 and 3 are girls)

}  // namespace world
