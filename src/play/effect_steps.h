// The one rule every fade and gauge of the play effects follows: move by a fixed step towards the
// target and, when the next step would reach or pass it, land on the target exactly.
#pragma once

namespace play {

// Moves `value` one `step` towards `target`; true once it stands on the target.
inline bool stepTowards(float& value, float target, float step) {
    if (value < target) {
        if (value + step >= target) value = target;
        else value += step;
    } else if (value > target) {
        if (value - step <= target) value = target;
        else value -= step;
    }
    return value == target;
}

}  // namespace play
