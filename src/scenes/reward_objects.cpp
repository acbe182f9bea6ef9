/*
 * Only creates the objects, one after another; it wires none of them together and returns nothing.
 */
#include "scenes/reward_objects.h"

#include "rewards/ads_control.h"
#include "scenes/gift_layout.h"
#include "scenes/popup_layout.h"

namespace scenes {

void addRewardObjects(platform::Engine& engine) {
    engine.createObject("AdsControl").addComponent<AdsControl>();
    addPopUpDialog(engine);
    addTimeManager(engine);
}

}  // namespace scenes
