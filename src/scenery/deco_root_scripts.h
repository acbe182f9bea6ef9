// The root script of each stage's scenery tree: passes the disco and slow-motion switches on to
// the stage's elements, in the order of its fields. Elements missing from the tree are skipped.
#pragma once

#include <tuple>

#include "platform/engine.h"
#include "scenery/scenery_elements.h"

namespace decor {

// The end of slow motion is spelled two ways among the elements; the root calls whichever it has.
template <class Element>
void finRalenti(Element& e) {
    // The requires test is settled at compile time for each element type, so only the branch that
    // exists for that type is compiled. An element with neither spelling stops the build.
    if constexpr (requires { e.desactivationRalenti(); }) e.desactivationRalenti();
    else e.descativationRalenti();
}

// The four relays, written once; `Racine::elements()` lists the fields in relay order.
template <class Racine>
class RelaisDecor : public platform::Behaviour {
public:
    // Every type listed in elements() must offer this call. Loops and drifting pairs have it only
    // when their parameters turn the tint on, so listing one without the tint would not compile.
    void activationDisco() {
        chacun([](auto& e) { e.activationDisco(); });
    }
    void desactivationDisco() {
        chacun([](auto& e) { e.desactivationDisco(); });
    }
    void activationRalenti() {
        chacun([](auto& e) { e.activationRalenti(); });
    }
    // DecorsScript calls the root by this exact spelling, so renaming it means changing that call
    // too.
    void descativationRalenti() {
        chacun([](auto& e) { finRalenti(e); });
    }

private:
    // Runs op on each element that is present. The cast to Racine reaches the derived class's
    // elements() without a virtual call, which is why each root must pass itself as the template
    // argument. The comma fold runs strictly left to right, so tuple order is call order, and a
    // null pointer becomes an empty step.
    template <class Op>
    void chacun(Op op) {
        std::apply([&op](auto*... e) { ((e ? op(*e) : void()), ...); }, static_cast<Racine&>(*this).elements());
    }
};

}  // namespace decor

// DecorsScript looks this type up on the root object when the current stage is 0, then calls one
// of the inherited relays.
class Deco0Script : public decor::RelaisDecor<Deco0Script> {
public:
    Deco0AvantPlanScript* avantPlan = nullptr;
    Deco0TerreScript* deco0TerreScript = nullptr;
    Deco0SingeGScript* deco0SingeGScript = nullptr;
    Deco0SingeDScript* deco0SingeDScript = nullptr;
    Deco0CameleonGScript* deco0CameleonGScript = nullptr;
    Deco0CameleonDScript* deco0CameleonDScript = nullptr;
    Deco0ToucanScript* deco0ToucanScript = nullptr;

    // A new element needs both a field and an entry here: a field left out of the tuple still
    // compiles but never hears of a mode change.
    auto elements() {
        return std::tuple{avantPlan,         deco0TerreScript,     deco0SingeGScript, deco0SingeDScript,
                          deco0CameleonGScript, deco0CameleonDScript, deco0ToucanScript};
    }
};

class Deco1Script : public decor::RelaisDecor<Deco1Script> {
public:
    Deco1AvantPlanScript* avantPlan = nullptr;
    Deco1TentaculesScript* deco1TentaculesScript = nullptr;
    Deco1HublotScript* deco1HublotScript = nullptr;
    Deco1VentilateurScript* deco1VentilateurScript = nullptr;

    // The tuple is rebuilt from the fields at each relay, so a pointer assigned between two calls
    // is used by the next one.
    auto elements() { return std::tuple{avantPlan, deco1TentaculesScript, deco1HublotScript, deco1VentilateurScript}; }
};

// With deco2EauScript null, for example, the sky is told first, the water is skipped and the
// clouds still get the call.
class Deco2Script : public decor::RelaisDecor<Deco2Script> {
public:
    Deco2CielScript* deco2CielScript = nullptr;
    Deco2EauScript* deco2EauScript = nullptr;
    Deco2NuagesGScript* deco2NuagesGScript = nullptr;
    Deco2NuagesPScript* deco2NuagesPScript = nullptr;
    Deco2GrenouilleScript* deco2GrenouilleScript = nullptr;
    Deco2MouetteCouveuseScript* deco2MouetteCouveuseScript = nullptr;
    Deco2MouetteAssiseScript* deco2MouetteAssiseScript = nullptr;
    Deco2MouettePicoreuseScript* deco2MouettePicoreuseScript = nullptr;

    auto elements() {
        return std::tuple{deco2CielScript,       deco2EauScript,           deco2NuagesGScript,
                          deco2NuagesPScript,    deco2GrenouilleScript,    deco2MouetteCouveuseScript,
                          deco2MouetteAssiseScript, deco2MouettePicoreuseScript};
    }
};

// The elements need no common base beyond what the relays call, since the operation is compiled
// separately for each pointer type in the tuple.
class Deco3Script : public decor::RelaisDecor<Deco3Script> {
public:
    Deco3HorizonScript* deco3HorizonScript = nullptr;
    Deco3BrumeRScript* deco3BrumeRScript = nullptr;
    Deco3BrumeLScript* deco3BrumeLScript = nullptr;
    Deco3AvantPlanScript* deco3AvantPlanScript = nullptr;
    Deco3ChouetteScript* deco3ChouetteScript = nullptr;
    Deco3LapereauScript* deco3LapereauScript = nullptr;
    Deco3LapinScript* deco3LapinScript = nullptr;

    auto elements() {
        return std::tuple{deco3HorizonScript,  deco3BrumeRScript,   deco3BrumeLScript, deco3AvantPlanScript,
                          deco3ChouetteScript, deco3LapereauScript, deco3LapinScript};
    }
};

// No mode is remembered here: an element assigned after a mode was switched on learns nothing of
// it until the next relay.
class Deco4Script : public decor::RelaisDecor<Deco4Script> {
public:
    Deco4HorizonScript* deco4HorizonScript = nullptr;
    Deco4BrumeH0* deco4BrumeH0 = nullptr;
    Deco4BrumeH1* deco4BrumeH1 = nullptr;
    Deco4BrumeB0Script* deco4BrumeB0Script = nullptr;
    Deco4BrumeB1Script* deco4BrumeB1Script = nullptr;
    Deco4NuagesScript* deco4NuagesScript = nullptr;
    Deco4Lumiere* deco4Lumiere = nullptr;
    Deco4PandaDeboutScript* deco4PandaDeboutScript = nullptr;
    Deco4PandaPepereScript* deco4PandaPepereScript = nullptr;

    auto elements() {
        return std::tuple{deco4HorizonScript, deco4BrumeH0,      deco4BrumeH1,           deco4BrumeB0Script,
                          deco4BrumeB1Script, deco4NuagesScript, deco4Lumiere,           deco4PandaDeboutScript,
                          deco4PandaPepereScript};
    }
};

// The class name starts with Decor, unlike those of stages 0 to 4, and DecorsScript asks for it by
// that name at stage 5.
class Decor5Script : public decor::RelaisDecor<Decor5Script> {
public:
    Deco5VaguesScript* deco5VaguesScript = nullptr;
    Deco5CerceauScript* deco5CerceauScript = nullptr;
    Deco5BallonScript* deco5BallonScript = nullptr;
    Deco5OtarieScript* deco5OtarieScript = nullptr;
    Deco5CrabeScript* deco5CrabeScript = nullptr;
    Deco5LapinScript* deco5LapinScript = nullptr;
    Deco5PoissonScript* deco5PoissonScript = nullptr;

    auto elements() {
        return std::tuple{deco5VaguesScript, deco5CerceauScript, deco5BallonScript, deco5OtarieScript,
                          deco5CrabeScript,  deco5LapinScript,   deco5PoissonScript};
    }
};

// Serves stage 6, the highest that DecorsScript::currentRoot() accepts. A further stage would need
// its own root class, a case in DecorsScript::relay() and a wider bound there.
class Decor6Script : public decor::RelaisDecor<Decor6Script> {
public:
    Deco6BackScript* deco6BackScript = nullptr;
    Deco6MiddleScript* deco6MiddleScript = nullptr;
    Deco6FrontScript* deco6FrontScript = nullptr;
    Deco6NuagesBackScript* deco6NuagesBackScript = nullptr;
    Deco6NuagesFrontScript* deco6NuagesFrontScript = nullptr;
    Deco6BrumeBasScript* deco6BrumeBasScript = nullptr;
    Deco6BrumeHautScript* deco6BrumeHautScript = nullptr;
    // This field and the next two share one script type, so only the field tells the glows apart;
    // each has its own tint and flicker deadline.
    Deco6LueurScript* deco6LueurScript = nullptr;
    Deco6LueurScript* deco6Lueur1Script = nullptr;
    Deco6LueurScript* deco6Lueur2Script = nullptr;
    Deco6CorbeauG* deco6CorbeauG = nullptr;
    Deco6CorbeauD* deco6CorbeauD = nullptr;

    // All three glows are listed separately, because the relay reaches objects through these
    // pointers and not by type.
    auto elements() {
        return std::tuple{deco6BackScript,      deco6MiddleScript,      deco6FrontScript,  deco6NuagesBackScript,
                          deco6NuagesFrontScript, deco6BrumeBasScript,  deco6BrumeHautScript, deco6LueurScript,
                          deco6Lueur1Script,    deco6Lueur2Script,      deco6CorbeauG,     deco6CorbeauD};
    }
};
