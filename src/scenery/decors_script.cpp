#include "scenery/decors_script.h"

#include "state/variables.h"

void DecorsScript::awake() {
    if (platform::GameObject* root = currentRoot()) root->setActive(true);
}

platform::GameObject* DecorsScript::currentRoot() const {
    const int stage = Variables::instance ? Variables::instance->quelleDeco : -1;
    if (stage < 0 || stage > 6) return nullptr;
    return roots()[static_cast<std::size_t>(stage)];
}

// The stage root scripts that pass each switch on to their elements come with the animated
// scenery; until the stage trees carry them, a switch has nothing further to reach.
void DecorsScript::activationDisco() {}
void DecorsScript::desactivationDisco() {}
void DecorsScript::activationRalenti() {}
void DecorsScript::descativationRalenti() {}
