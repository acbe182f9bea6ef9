#include "scenery/decors_script.h"

#include "platform/picture_preloader.h"
#include "scenery/deco_root_scripts.h"
#include "scenery/scenery_elements.h"
#include "state/variables.h"

namespace {

int currentStage() { return Variables::instance ? Variables::instance->quelleDeco : -1; }

// A run carried on with its disco bar past half way (full: disco comes with the first salvo).
bool discoComing() {
    const Variables* vars = Variables::instance;
    return vars && vars->levelDisco > 0 &&
           static_cast<float>(vars->energieDisco) >= DecorsScript::kDiscoComingFill * vars->levelDisco;
}

}  // namespace

void DecorsScript::awake() {
    if (platform::GameObject* root = currentRoot()) root->setActive(true);
    // A window decodes the stage's pictures on a worker meanwhile, its disco and slow-motion ones
    // when those moods are coming.
    if (platform::PicturePreloader::instance().enabled()) decor::prechargeDecor(currentStage());
    if (discoComing()) discoBientot();
}

void DecorsScript::discoBientot() const {
    decor::prechargeAmbiance(currentStage(), decor::Ambiance::disco);
}

void DecorsScript::ralentiBientot() const {
    decor::prechargeAmbiance(currentStage(), decor::Ambiance::ralenti);
}

platform::GameObject* DecorsScript::currentRoot() const {
    const int stage = currentStage();
    if (stage < 0 || stage > 6) return nullptr;
    return roots()[static_cast<std::size_t>(stage)];
}

// Reaches the root script of the current stage's tree, whichever stage that is.
template <class Op>
void DecorsScript::relay(Op op) const {
    platform::GameObject* root = currentRoot();
    if (!root) return;
    auto call = [&op](auto* script) {
        if (script) op(*script);
    };
    switch (currentStage()) {
        case 0: call(root->getComponent<Deco0Script>()); break;
        case 1: call(root->getComponent<Deco1Script>()); break;
        case 2: call(root->getComponent<Deco2Script>()); break;
        case 3: call(root->getComponent<Deco3Script>()); break;
        case 4: call(root->getComponent<Deco4Script>()); break;
        case 5: call(root->getComponent<Decor5Script>()); break;
        case 6: call(root->getComponent<Decor6Script>()); break;
        default: break;
    }
}

void DecorsScript::activationDisco() {
    discoBientot();
    relay([](auto& root) { root.activationDisco(); });
}
void DecorsScript::desactivationDisco() {
    relay([](auto& root) { root.desactivationDisco(); });
}
void DecorsScript::activationRalenti() {
    ralentiBientot();
    relay([](auto& root) { root.activationRalenti(); });
}
void DecorsScript::descativationRalenti() {
    relay([](auto& root) { root.descativationRalenti(); });
}
