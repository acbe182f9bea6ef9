#include "platform/animation_module.h"

#include <algorithm>

#include "platform/animation.h"

namespace platform {

void AnimationModule::animate(float dt) {
    // Events may create or destroy animators: walk a copy and skip those gone meanwhile.
    walking_.assign(Animator::all().begin(), Animator::all().end());
    for (auto* a : walking_) {
        const auto& live = Animator::all();
        if (std::find(live.begin(), live.end(), a) == live.end()) continue;
        if (&a->engine() != &engine_ || !a->isActiveAndEnabled() || a->gameObject().destroyed()) continue;
        a->advance(dt);
    }
}

}  // namespace platform
