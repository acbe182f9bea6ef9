// A bare engine with the state object on a chosen stage, the generated pictures, and helpers that
// put one scenery element on a fresh object the way the game scene does.
#pragma once

#include <string>

#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace scenery_tests {

// The elements that take the disco and slow-motion switches.
template <class T>
concept HasModeSwitches = requires(T& s) {
    s.activationDisco();
    s.activationRalenti();
};

class SceneryFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Resources::setRoot(testing_support::resourcesDir());
        scenes::addVariablesObject(engine);
        step(12);  // real time past the loops' first frame length
    }

    void onStage(int stage) { Variables::instance->quelleDeco = stage; }

    // An object built inactive, as in a stage tree; the helpers below switch it on and run one
    // frame, in which its behaviours wake and take their first update.
    platform::GameObject& inactive(const std::string& name) {
        auto& o = engine.createObject(name);
        o.setActive(false);
        return o;
    }

    // An element with its own renderer (kinds B, C, F, G).
    template <class Script>
    Script& single(int stage) {
        onStage(stage);
        auto& o = inactive("Element");
        o.addComponent<platform::SpriteRenderer>();
        auto& s = o.addComponent<Script>();
        o.setActive(true);
        step();
        return s;
    }

    // A three-layer backdrop, the mode layers off as the scene leaves them.
    template <class Script>
    Script& backdrop(int stage) {
        onStage(stage);
        auto& o = inactive("Backdrop");
        auto& s = o.addComponent<Script>();
        s.SpriteRendererPrincipal = &engine.createObject("S", &o).addComponent<platform::SpriteRenderer>();
        s.spriteRendererRalenti = &engine.createObject("R", &o).addComponent<platform::SpriteRenderer>();
        s.spriteRendererDisco = &engine.createObject("D", &o).addComponent<platform::SpriteRenderer>();
        s.spriteRendererRalenti->setEnabled(false);
        s.spriteRendererDisco->setEnabled(false);
        o.setActive(true);
        step();
        return s;
    }

    // A drifting pair, its first copy at x.
    template <class Script>
    Script& drift(int stage, float x = 0, float y = 0.3f) {
        onStage(stage);
        auto& o = inactive("Drift");
        o.transform().setLocalPosition({x, y, 0});
        auto& s = o.addComponent<Script>();
        s.brume0 = &engine.createObject("brume0", &o);
        s.brume1 = &engine.createObject("brume1", &o);
        s.brume0->template addComponent<platform::SpriteRenderer>();
        s.brume1->template addComponent<platform::SpriteRenderer>();
        o.setActive(true);
        step();
        return s;
    }
};

}  // namespace scenery_tests
