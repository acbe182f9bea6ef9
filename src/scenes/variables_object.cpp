/*
 * Creates an object named "Variables" and attaches the Variables component to it.
 */
#include "scenes/variables_object.h"

#include "state/variables.h"

namespace scenes {

void addVariablesObject(platform::Engine& engine) {
    auto& object = engine.createObject("Variables");
    object.addComponent<Variables>();
}

}  // namespace scenes
