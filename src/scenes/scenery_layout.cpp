/*
 * Builds the scenery of all seven stages under one "Decors" object, each stage as an inactive
 * tree. For a stage, the JSON layout in its folder is read into a list of placements, and a
 * StageTree then creates the elements its layout function asks for by name, taking position,
 * sorting layer and order from that list. The code decides which elements exist, which scripts
 * they carry and in what sequence they are made; the layout decides where they stand. Faulty or
 * absent data costs an element or a stage's pictures and a log line, and the rest is still built.
 */
#include "scenes/scenery_layout.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "scenery/deco_root_scripts.h"
#include "scenery/decors_script.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::SpriteRenderer;

namespace {

// A coordinate a float holds (a larger number would turn into infinity and place the picture nowhere).
bool isCoordinate(const nlohmann::json& v) {
    // The comparison is made in double, before any narrowing: 3e38 passes, 1e39 does not.
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Returns the placement, or nothing with the reason in fault. Only the name is required: a key
// that is absent keeps the default of SceneryPlacement, while a key that is present with the wrong
// type rejects the whole element. In the returns below, the comma runs the assignment to fault
// first and then yields nullopt.
std::optional<SceneryPlacement> readPlacement(const nlohmann::json& entry, std::string& fault) {
    if (!entry.is_object()) return fault = "an element is not an object", std::nullopt;
    SceneryPlacement p;
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        return fault = "an element has no name", std::nullopt;
    p.name = name->get<std::string>();
    if (auto pos = entry.find("position"); pos != entry.end()) {
        // The array and size tests come first because the indexing after them relies on both; [1,
        // 2, 3] is refused, not cut to two numbers.
        if (!pos->is_array() || pos->size() != 2 || !isCoordinate((*pos)[0]) || !isCoordinate((*pos)[1]))
            return fault = "\"" + p.name + "\" has a bad position", std::nullopt;
        p.position = {(*pos)[0].get<float>(), (*pos)[1].get<float>()};
    }
    if (auto layer = entry.find("layer"); layer != entry.end()) {
        if (!layer->is_string()) return fault = "\"" + p.name + "\" has a bad layer", std::nullopt;
        p.layer = layer->get<std::string>();
    }
    if (auto order = entry.find("order"); order != entry.end()) {
        // A number written with a decimal point, such as 2.0, is not an integer to the JSON
        // library and is refused; 2 is accepted.
        if (!order->is_number_integer()) return fault = "\"" + p.name + "\" has a bad order", std::nullopt;
        p.order = order->get<int>();
    }
    return p;
}

}  // namespace

std::vector<SceneryPlacement> readSceneryLayout(std::string_view text, std::string_view source) {
    std::vector<SceneryPlacement> out;
    // The last argument turns parse exceptions off: malformed or empty text gives a discarded
    // value, which is not an object and so ends in the first warning below.
    const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const auto warn = [&source](const std::string& why) {
        platform::logWarningOnce("scenery layout " + std::string(source) + ": " + why);
    };
    if (!doc.is_object()) {
        warn("not a JSON object; no scenery");
        return out;
    }
    const auto elements = doc.find("elements");
    if (elements == doc.end() || !elements->is_array()) {
        warn("no \"elements\" list; no scenery");
        return out;
    }
    // Elements are judged one by one, so a bad one does not take its neighbours with it. The
    // file's order is kept and repeated names are not merged; the lookup in StageTree then takes
    // the first.
    for (const auto& entry : *elements) {
        std::string fault;
        if (auto p = readPlacement(entry, fault)) out.push_back(std::move(*p));
        else warn(fault + "; left out");
    }
    return out;
}

namespace {

std::string stageFolder(int stage) { return "Decors/Deco" + std::to_string(stage); }

std::vector<SceneryPlacement> loadLayout(int stage) {
    // For stage 3 this is the resource root followed by "/Decors/Deco3/_layout.json".
    const std::string path = platform::Resources::root() + "/" + stageFolder(stage) + "/_layout.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::logWarningOnce("scenery layout " + path + " is missing; stage " + std::to_string(stage) +
                                 " shows no scenery");
        // With an empty list the stage's root object and root script are still made, but each
        // element lookup fails and leaves its pointer null.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return readSceneryLayout(text.str(), path);
}

// Builds the objects of one stage tree, each where the stage's layout puts it. An element the
// layout does not place is left out (its root field stays empty), with one log line.
class StageTree {
public:
    StageTree(Engine& engine, GameObject& root, int stage)
        : engine_(engine), root_(root), stage_(stage), placements_(loadLayout(stage)) {}

    // The builder holds only a reference to the root, so a layout function can return it after its
    // local StageTree is gone.
    GameObject& root() { return root_; }

    // Kind A: three layers drawn over one another, the mode layers off until their mode starts.
    template <class Script>
    Script* backdrop(const std::string& name) {
        GameObject* o = place(name);
        if (!o) return nullptr;
        auto& script = o->addComponent<Script>();
        // A non-null result from place() means the layout has this name, so placed() cannot return
        // null here; wireLayers and addRenderer use the pointer without checking it.
        wireLayers(*o, script, placed(name));
        return &script;
    }

    // Kind A without pictures of its own: each layer carries one of three loops.
    template <class Script, class LoopS, class LoopD, class LoopR>
    Script* moodLoops(const std::string& name) {
        GameObject* o = place(name);
        if (!o) return nullptr;
        auto& script = o->addComponent<Script>();
        wireLayers(*o, script, placed(name));
        // The loops go on the layer objects, reached through the renderers that wireLayers has
        // just stored, so wireLayers must run first. The template arguments come in the order S,
        // D, R, while the layers are created S, R, D.
        script.SpriteRendererPrincipal->gameObject().template addComponent<LoopS>();
        script.spriteRendererDisco->gameObject().template addComponent<LoopD>();
        script.spriteRendererRalenti->gameObject().template addComponent<LoopR>();
        return &script;
    }

    // Kinds B, C, F and G: one picture that the script changes.
    template <class Script>
    Script* sprite(const std::string& name) {
        GameObject* o = place(name);
        if (!o) return nullptr;
        // The renderer gets its layer and order here but no picture.
        addRenderer(*o, placed(name), 0);
        return &o->addComponent<Script>();
    }

    // One script type serves several glows: the same string finds the layout entry and tells the
    // script which glow it is.
    Deco6LueurScript* lueur(const char* quel) {
        GameObject* o = place(quel);
        if (!o) return nullptr;
        addRenderer(*o, placed(quel), 0);
        auto& script = o->addComponent<Deco6LueurScript>();
        script.quel = quel;
        return &script;
    }

    // Kinds D and E: the strip's two copies, the first at the layout's place.
    template <class Script>
    Script* drift(const std::string& name) {
        GameObject* o = place(name);
        if (!o) return nullptr;
        auto& script = o->addComponent<Script>();
        // The element itself has no renderer. Both copies are its children and get the same layer
        // and order, so the layout's position applies to the pair; no offset between them is set
        // here.
        script.brume0 = &engine_.createObject("brume0", o);
        script.brume1 = &engine_.createObject("brume1", o);
        addRenderer(*script.brume0, placed(name), 0);
        addRenderer(*script.brume1, placed(name), 0);
        return &script;
    }

private:
    // Names are compared whole and case-sensitively, and the first match wins, so a second entry
    // with the same name has no effect.
    const SceneryPlacement* placed(const std::string& name) const {
        for (const auto& p : placements_)
            if (p.name == name) return &p;
        return nullptr;
    }

    GameObject* place(const std::string& name) {
        const SceneryPlacement* p = placed(name);
        if (!p) {
            // The stage number keeps messages apart when stages share an element name, such as
            // "avantPlan" in stages 0, 1 and 3.
            platform::logWarningOnce("scenery layout of stage " + std::to_string(stage_) + " does not place \"" +
                                     name + "\"; left out");
            return nullptr;
        }
        auto& o = engine_.createObject(name, &root_);
        // Depth stays 0; what covers what is left to the sorting layer, the order and the creation
        // sequence.
        o.transform().setLocalPosition({p->position.x, p->position.y, 0});
        return &o;
    }

    // Needs a non-null placement. The value of above is added to the layout's order; the calls in
    // this class pass 0, so the renderers of one element tie.
    static SpriteRenderer& addRenderer(GameObject& o, const SceneryPlacement* p, int above) {
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSortingLayerName(p->layer);
        r.setSortingOrder(p->order + above);
        return r;
    }

    // Same order for the three layers: the creation sequence puts slow motion over the standard
    // picture and disco over both, as the stage backgrounds are.
    template <class Script>
    void wireLayers(GameObject& o, Script& script, const SceneryPlacement* p) {
        script.SpriteRendererPrincipal = &addRenderer(engine_.createObject("S", &o), p, 0);
        script.spriteRendererRalenti = &addRenderer(engine_.createObject("R", &o), p, 0);
        script.spriteRendererDisco = &addRenderer(engine_.createObject("D", &o), p, 0);
        // Only the renderers are switched off. The "R" and "D" objects stay active themselves, and
        // the loops added to them by moodLoops are not disabled here.
        script.spriteRendererRalenti->setEnabled(false);
        script.spriteRendererDisco->setEnabled(false);
    }

    Engine& engine_;
    GameObject& root_;
    int stage_;
    // Filled once by the constructor and not changed afterwards, so the pointers placed() gives
    // out stay valid as long as the builder lives.
    std::vector<SceneryPlacement> placements_;
};

GameObject& stageRootObject(Engine& engine, GameObject& parent, int stage) {
    auto& o = engine.createObject("Deco" + std::to_string(stage), &parent);
    // Switched off before any script or element is added, so the whole tree is assembled under an
    // inactive root.
    o.setActive(false);
    return o;
}

// As in the other stage functions, the sequence of calls matters: where layer and order tie, an
// element made later is drawn over the earlier ones. Moving a line can therefore change the
// picture.
GameObject& layoutDeco0(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 0), 0);
    auto& root = t.root().addComponent<Deco0Script>();
    root.deco0TerreScript = t.backdrop<Deco0TerreScript>("terre");
    root.deco0ToucanScript = t.sprite<Deco0ToucanScript>("Toucan");
    root.deco0SingeGScript = t.sprite<Deco0SingeGScript>("SingeG");
    root.deco0SingeDScript = t.sprite<Deco0SingeDScript>("SingeD");
    root.deco0CameleonDScript = t.sprite<Deco0CameleonDScript>("CameleonD");
    root.deco0CameleonGScript = t.sprite<Deco0CameleonGScript>("CameleonG");
    root.avantPlan = t.backdrop<Deco0AvantPlanScript>("avantPlan");
    return t.root();
}

GameObject& layoutDeco1(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 1), 1);
    auto& root = t.root().addComponent<Deco1Script>();
    root.deco1HublotScript =
        t.moodLoops<Deco1HublotScript, Deco1HublotSScript, Deco1HublotDScript, Deco1HublotRScript>("Hublot");
    root.deco1VentilateurScript =
        t.moodLoops<Deco1VentilateurScript, Deco1VentilateurSScript, Deco1VentilateurDScript, Deco1VentilateurRScript>(
            "Ventilateur");
    root.deco1TentaculesScript = t.sprite<Deco1TentaculesScript>("Tentacules");
    // The slash is simply part of the name the lookup compares. The root script receives no
    // pointer to these two strips, so it cannot reach them through its fields.
    t.drift<Deco1PetiteBrumeScript>("Brume/0");
    t.drift<Deco1GrosseBrumeScript>("Brume/1");
    root.avantPlan = t.backdrop<Deco1AvantPlanScript>("avantPlan");
    return t.root();
}

GameObject& layoutDeco2(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 2), 2);
    auto& root = t.root().addComponent<Deco2Script>();
    root.deco2CielScript = t.backdrop<Deco2CielScript>("ciel");
    root.deco2NuagesPScript = t.drift<Deco2NuagesPScript>("nuagesP");
    root.deco2NuagesGScript = t.drift<Deco2NuagesGScript>("nuagesG");
    root.deco2EauScript = t.backdrop<Deco2EauScript>("eau");
    // The reflection and the three ripples are also left out of the root script's fields; whatever
    // they do comes from their own scripts.
    t.drift<Deco2RefletEauScript>("refletEau");
    t.sprite<Deco2Onde0Script>("onde0");
    t.sprite<Deco2Onde1Script>("onde1");
    t.sprite<Deco2Onde2Script>("onde2");
    root.deco2GrenouilleScript = t.sprite<Deco2GrenouilleScript>("Grenouille");
    root.deco2MouetteCouveuseScript = t.sprite<Deco2MouetteCouveuseScript>("mouetteCouveuse");
    root.deco2MouetteAssiseScript = t.sprite<Deco2MouetteAssiseScript>("mouetteAssise");
    root.deco2MouettePicoreuseScript = t.sprite<Deco2MouettePicoreuseScript>("mouettePicoreuse");
    return t.root();
}

GameObject& layoutDeco3(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 3), 3);
    auto& root = t.root().addComponent<Deco3Script>();
    root.deco3HorizonScript = t.backdrop<Deco3HorizonScript>("horizon");
    // "brumeR" is made before the animals and "brumeL" after them, so on equal order one mist lies
    // behind them and the other in front.
    root.deco3BrumeRScript = t.drift<Deco3BrumeRScript>("brumeR");
    root.deco3ChouetteScript = t.sprite<Deco3ChouetteScript>("Chouette");
    root.deco3LapinScript = t.sprite<Deco3LapinScript>("Lapin");
    root.deco3LapereauScript = t.sprite<Deco3LapereauScript>("Lapereau");
    root.deco3BrumeLScript = t.drift<Deco3BrumeLScript>("brumeL");
    root.deco3AvantPlanScript = t.backdrop<Deco3AvantPlanScript>("avantPlan");
    return t.root();
}

GameObject& layoutDeco4(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 4), 4);
    auto& root = t.root().addComponent<Deco4Script>();
    root.deco4HorizonScript = t.backdrop<Deco4HorizonScript>("horizon");
    // Strip 1 is made before strip 0, here and for "brumeBas" below, so on equal order 0 covers 1.
    root.deco4BrumeH1 = t.drift<Deco4BrumeH1>("brumeHaut1");
    root.deco4BrumeH0 = t.drift<Deco4BrumeH0>("brumeHaut0");
    root.deco4NuagesScript = t.drift<Deco4NuagesScript>("nuages");
    root.deco4Lumiere = t.sprite<Deco4Lumiere>("lumiere");
    root.deco4PandaDeboutScript = t.sprite<Deco4PandaDeboutScript>("PandaDebout");
    root.deco4PandaPepereScript = t.sprite<Deco4PandaPepereScript>("PandaPepere");
    root.deco4BrumeB1Script = t.drift<Deco4BrumeB1Script>("brumeBas1");
    root.deco4BrumeB0Script = t.drift<Deco4BrumeB0Script>("brumeBas0");
    return t.root();
}

// The plainest stage: seven elements with one renderer each, no mode layers and no drifting
// strips.
GameObject& layoutDeco5(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 5), 5);
    auto& root = t.root().addComponent<Decor5Script>();
    root.deco5OtarieScript = t.sprite<Deco5OtarieScript>("Otarie");
    root.deco5BallonScript = t.sprite<Deco5BallonScript>("Ballon");
    root.deco5CerceauScript = t.sprite<Deco5CerceauScript>("Cerceau");
    root.deco5LapinScript = t.sprite<Deco5LapinScript>("Lapin");
    root.deco5CrabeScript = t.sprite<Deco5CrabeScript>("Crabe");
    root.deco5VaguesScript = t.sprite<Deco5VaguesScript>("Vagues");
    root.deco5PoissonScript = t.sprite<Deco5PoissonScript>("Poisson");
    return t.root();
}

GameObject& layoutDeco6(Engine& engine, GameObject& parent) {
    StageTree t(engine, stageRootObject(engine, parent, 6), 6);
    auto& root = t.root().addComponent<Decor6Script>();
    root.deco6NuagesBackScript = t.drift<Deco6NuagesBackScript>("nuagesBack");
    root.deco6BackScript = t.backdrop<Deco6BackScript>("back");
    // The list in decor:: supplies both the layout name and the script's value, so its entries
    // must match the names in this stage's layout.
    root.deco6LueurScript = t.lueur(decor::kQuelsLueur[0]);
    root.deco6NuagesFrontScript = t.drift<Deco6NuagesFrontScript>("nuagesFront");
    root.deco6BrumeHautScript = t.drift<Deco6BrumeHautScript>("brumeHaut");
    // Layout names and fields do not line up here: "front" fills the middle script, and "avant"
    // further down fills the front one.
    root.deco6MiddleScript = t.backdrop<Deco6MiddleScript>("front");
    root.deco6Lueur1Script = t.lueur(decor::kQuelsLueur[1]);
    root.deco6CorbeauG = t.sprite<Deco6CorbeauG>("corbeauG");
    root.deco6CorbeauD = t.sprite<Deco6CorbeauD>("corbeauD");
    root.deco6BrumeBasScript = t.drift<Deco6BrumeBasScript>("brumeBas");
    root.deco6FrontScript = t.backdrop<Deco6FrontScript>("avant");
    root.deco6Lueur2Script = t.lueur(decor::kQuelsLueur[2]);
    return t.root();
}

}  // namespace

// All seven stages are built at once and stay inactive, so showing one later needs no layout to be
// read. These fields are set from references and are never null, unlike the element pointers
// inside each stage.
DecorsScript& addScenery(Engine& engine, GameObject& stageRoot) {
    auto& o = engine.createObject("Decors", &stageRoot);
    auto& decors = o.addComponent<DecorsScript>();
    decors.deco0 = &layoutDeco0(engine, o);
    decors.deco1 = &layoutDeco1(engine, o);
    decors.deco2 = &layoutDeco2(engine, o);
    decors.deco3 = &layoutDeco3(engine, o);
    decors.deco4 = &layoutDeco4(engine, o);
    decors.deco5 = &layoutDeco5(engine, o);
    decors.deco6 = &layoutDeco6(engine, o);
    return decors;
}

}  // namespace scenes
