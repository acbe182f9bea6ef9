// The lifecycle contract of behaviour.h, pinned by recording behaviours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using platform::Behaviour;
using platform::GameObject;

// One log for every recording class in this file, so calls of different behaviours, modules and
// routines can be compared in a single order. LifecycleTest empties it before each case.
std::vector<std::string> calls;

// Logs each hook under its id, which is read at the moment of the call, so a changed id shows from
// the next call on.
class Recorder : public Behaviour {
public:
    std::string id = "r";
    void awake() override { calls.push_back(id + ".awake"); }
    void onEnable() override { calls.push_back(id + ".onEnable"); }
    void start() override { calls.push_back(id + ".start"); }
    void fixedUpdate() override { calls.push_back(id + ".fixedUpdate"); }
    void update() override {
        calls.push_back(id + ".update");
        // Runs inside the update pass, after the call is logged, so a case can switch, create or
        // destroy objects while the engine is walking its behaviours.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { calls.push_back(id + ".lateUpdate"); }
    void onDisable() override { calls.push_back(id + ".onDisable"); }
    void onDestroy() override { calls.push_back(id + ".onDestroy"); }
    std::function<void()> onUpdate;
};

// Stands in for the physics backend's slot and the other module slots.
class RecordingModule : public platform::EngineModule {
public:
    void beginFrame() override { calls.push_back("module.input"); }
    void fixedStep(float) override { calls.push_back("module.physics"); }
    void animate(float) override { calls.push_back("module.animate"); }
    void render() override { calls.push_back("module.render"); }
    void endFrame() override { calls.push_back("module.endFrame"); }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base set-up, so nothing logged before the case counts. The fixed step
        // then matches a frame at 60 frames per second, giving one fixedUpdate per step().
        calls.clear();
        platform::Time::setFixedDeltaTime(1.0f / 60.0f);
    }
    Recorder& make(const std::string& name, GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent);
        auto& r = o.addComponent<Recorder>();
        // The id is set after the component was added, yet awake is logged with it: outside a
        // frame, a new behaviour does not wake inside addComponent but later, when the engine
        // runs.
        r.id = name;
        return r;
    }
    // This and the next routine differ only in what they wait for, which shows where each kind of
    // wait resumes within a frame.
    platform::Routine tickingRoutine() {
        for (;;) {
            co_await platform::nextFrame();
            calls.push_back("routine");
        }
    }
    platform::Routine endOfFrameRoutine() {
        for (;;) {
            co_await platform::endOfFrame();
            calls.push_back("endOfFrame");
        }
    }
};

TEST_F(LifecycleTest, FrameOrderOverTwoFrames) {
    RecordingModule module;
    // The engine is given the address of a local variable, so the module must be removed before
    // the test returns. The fixture is torn down only after that variable is gone.
    engine.addModule(&module);
    auto& a = make("a");
    bool routinesStarted = false;
    a.onUpdate = [&] {
        // update runs in both frames, so without this guard frame 1 would start a second set of
        // routines and another delayed call.
        if (routinesStarted) return;
        routinesStarted = true;
        a.startRoutine(tickingRoutine());
        a.startRoutine(endOfFrameRoutine());
        // With no delay the call still runs in frame 0, right after the update pass. The ticking
        // routine started in the same update first resumes in frame 1, while the end-of-frame one
        // already resumes in frame 0.
        a.invoke("delayed", [] { calls.push_back("invoke"); }, 0.0f);
    };
    step(2);
    engine.removeModule(&module);
    const std::vector<std::string> expected = {
        // frame 0: wakes, starts, one fixed step
        "a.awake", "a.onEnable", "module.input", "a.start", "a.fixedUpdate", "module.physics", "a.update",
        "invoke", "module.animate", "a.lateUpdate", "module.render", "endOfFrame", "module.endFrame",
        // frame 1
        "module.input", "a.fixedUpdate", "module.physics", "a.update", "routine", "module.animate",
        "a.lateUpdate", "module.render", "endOfFrame", "module.endFrame"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdate) {
    make("a");
    step(3);
    // One start over three frames shows that it is not repeated. It also makes sure that the
    // search below finds an entry.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.start"), 1);
    auto start = std::find(calls.begin(), calls.end(), "a.start");
    auto update = std::find(calls.begin(), calls.end(), "a.update");
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, ChildOfInactiveParentGetsNoCallsUntilActivated) {
    auto& parent = engine.createObject("parent");
    // The parent goes inactive before the child exists, so the child never has an active moment in
    // which it could wake.
    parent.setActive(false);
    auto& child = make("child", &parent);
    step(2);
    EXPECT_TRUE(calls.empty());
    // The child's own switch stays on. Only the state that takes its parents into account is off.
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());

    // The log is checked with no step in between: waking and enabling happen inside setActive, not
    // at the next frame.
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.awake", "child.onEnable"}));
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
    calls.clear();
    parent.setActive(false);
    // Deactivating calls onDisable alone: the child is not destroyed and can be activated again.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.onDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    auto& a = make("a");
    auto& b = make("b");
    step();
    calls.clear();
    // The address is taken while b exists, because a's update goes on passing it to destroy in the
    // later step, when the object is gone.
    GameObject* bObject = &b.gameObject();
    // Twice in one frame, and again on later frames after it went: all harmless.
    a.onUpdate = [&] { engine.destroy(bObject); engine.destroy(bObject); };
    step();
    // b still updates and late-updates in the frame it was destroyed, then goes.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.lateUpdate"), calls.end());
    // Destruction is the last thing logged in the frame, after the late updates, so other
    // behaviours can still use b until then.
    EXPECT_EQ(calls.back(), "b.onDestroy");
    EXPECT_EQ(engine.find("b"), nullptr);
    calls.clear();
    step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.update"), 0);
}

TEST_F(LifecycleTest, DeactivatingDuringOwnUpdateStopsFurtherCalls) {
    auto& a = make("a");
    step();
    calls.clear();
    a.onUpdate = [&] { a.gameObject().setActive(false); };
    step();
    // The physics pass came before the switch and stays in the log. onDisable follows at once,
    // inside the update, and the late update of the same frame is already left out.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.onDisable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAPassJoinTheNextOne) {
    auto& a = make("a");
    bool made = false;
    // The new object wakes in the frame that creates it but gets no update until the next one, so
    // the pass never runs over behaviours added while it is under way. The flag keeps later frames
    // from creating more.
    a.onUpdate = [&] {
        if (!made) {
            made = true;
            make("late");
        }
    };
    step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.update"), 0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late.awake"), calls.end());
    calls.clear();
    step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.update"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotRun) {
    auto& o = engine.createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.id = "o";
    // Disabled before its first frame, while the object stays active. Waking depends on the object
    // alone, but onEnable and start wait until the behaviour itself is enabled.
    r.setEnabled(false);
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.awake"}));
    calls.clear();
    // onEnable runs inside this call and so leads the log. start was held back over the two
    // disabled frames and comes in the next step.
    r.setEnabled(true);
    step();
    EXPECT_EQ(calls.front(), "o.onEnable");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "o.start"), calls.end());
}

// Switches made by b's update while the update pass walks a, b, c, d (made in that order): the
// pass still calls each behaviour in the order they joined, once at most, when it is enabled at
// its turn; those behind the walk wait for the next frame.
struct SwitchDuringPass {
    // Also used as the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // Gets the recorders in creation order, so r[0] is a and r[3] is d. It runs inside b's update:
    // a has had its turn, c and d have not.
    std::function<void(std::vector<Recorder*>&)> switches;
    std::vector<std::string> updates;      // this frame
    std::vector<std::string> nextUpdates;  // the frame after
};

// Adds the parameter to the lifecycle fixture, so each case starts with an empty log and one
// physics step per frame.
class SwitchDuringPassTest : public LifecycleTest, public testing::WithParamInterface<SwitchDuringPass> {};

TEST_P(SwitchDuringPassTest, KeepsTheOrderBehaviourJoinedIn) {
    // The elements of a braced list are evaluated from left to right, so the four are created, and
    // join the passes, in the order a, b, c, d.
    std::vector<Recorder*> r{&make("a"), &make("b"), &make("c"), &make("d")};
    // Lets all four wake and start first, so the measured frames show nothing but the effect of
    // the switches.
    step();
    bool switched = false;
    r[1]->onUpdate = [&] {
        // The switches happen in the first measured frame only. The second one then shows the
        // lasting result of a single round.
        if (switched) return;
        switched = true;
        GetParam().switches(r);
    };
    // Reduces the log to the letters of the behaviours that were updated. The suffix of 7
    // characters includes the dot, so ".fixedUpdate" and ".lateUpdate" do not match, and one
    // letter is enough because the names have only one.
    auto updatesOf = [] {
        std::vector<std::string> out;
        for (const auto& call : calls)
            if (call.size() > 7 && call.compare(call.size() - 7, 7, ".update") == 0) out.push_back(call.substr(0, 1));
        return out;
    };
    calls.clear();
    step();
    EXPECT_EQ(updatesOf(), GetParam().updates);
    calls.clear();
    step();
    EXPECT_EQ(updatesOf(), GetParam().nextUpdates);
}

// A switch on a behaviour behind b shows only in the second list, since its update has already
// run: with a off, this frame is still a, b, c, d and the next is b, c, d. A switch ahead of b
// counts at once.
INSTANTIATE_TEST_SUITE_P(
    Passes, SwitchDuringPassTest,
    testing::Values(
        SwitchDuringPass{"OneBehindOff", [](auto& r) { r[0]->setEnabled(false); }, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        SwitchDuringPass{"OneAheadOff", [](auto& r) { r[3]->setEnabled(false); }, {"a", "b", "c"}, {"a", "b", "c"}},
        SwitchDuringPass{"ItselfOff", [](auto& r) { r[1]->setEnabled(false); }, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        SwitchDuringPass{"BehindOffAndOnAgain",
                         [](auto& r) {
                             // Goes through the object rather than the component, so a leaves and
                             // rejoins along the other path. It must neither run twice in this
                             // frame nor move behind d in the next.
                             r[0]->gameObject().setActive(false);
                             r[0]->gameObject().setActive(true);
                         },
                         {"a", "b", "c", "d"},
                         {"a", "b", "c", "d"}},
        SwitchDuringPass{"AheadOffAndOnAgain",
                         [](auto& r) {
                             // c rejoins before the walk reaches it, so it still runs this frame,
                             // once and in its old place before d.
                             r[2]->setEnabled(false);
                             r[2]->setEnabled(true);
                         },
                         {"a", "b", "c", "d"},
                         {"a", "b", "c", "d"}},
        SwitchDuringPass{"ManyBehindAndAhead",
                         [](auto& r) {
                             // Traced: a and b have already been updated, c follows and d is off
                             // before its turn, so this frame gives a, b, c. In the next, a is
                             // back on while b and d are off, which leaves a, c.
                             r[0]->setEnabled(false);
                             r[1]->setEnabled(false);
                             r[3]->setEnabled(false);
                             r[0]->setEnabled(true);
                         },
                         {"a", "b", "c"},
                         {"a", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A behaviour whose class has only some of the hooks gets those, in its turn among the others,
// and gets them again after it was switched off and on.
class LateOnly : public Behaviour {
public:
    std::string id;
    void lateUpdate() override { calls.push_back(id + ".lateUpdate"); }
};

class UpdateOnly : public Behaviour {
public:
    std::string id;
    void update() override { calls.push_back(id + ".update"); }
};

TEST_F(LifecycleTest, BehaviourWithSomeHooksKeepsItsTurnInTheirPasses) {
    // Created first but without an update hook. It must be missing from the update pass and still
    // come before "full" in the late pass.
    auto& late = engine.createObject("late").addComponent<LateOnly>();
    late.id = "late";
    make("full");
    auto& upd = engine.createObject("upd").addComponent<UpdateOnly>();
    upd.id = "upd";
    const std::vector<std::string> frame{"full.fixedUpdate", "full.update", "upd.update", "late.lateUpdate",
                                         "full.lateUpdate"};
    // The second round starts after both were switched off and on again, so it fails if rejoining
    // puts a behaviour at the end of its pass.
    for (int round = 0; round < 2; ++round) {
        // This frame takes in the starts of the first round and the re-enabling before the second.
        // The log is cleared after it, so only an ordinary frame is compared.
        step();
        calls.clear();
        step();
        EXPECT_EQ(calls, frame) << "round " << round;
        // One is switched off through its component, the other through its object, and both have
        // to leave their passes.
        late.setEnabled(false);
        upd.gameObject().setActive(false);
        calls.clear();
        step();
        EXPECT_EQ(calls, (std::vector<std::string>{"full.fixedUpdate", "full.update", "full.lateUpdate"}));
        late.setEnabled(true);
        upd.gameObject().setActive(true);
    }
}

// ---- scenes ----

class Singleton : public Behaviour {
public:
    // Outlives a single test because it is static, so onDestroy has to reset it before another
    // case can begin with no instance.
    static inline Singleton* instance = nullptr;
    int value = 0;
    void awake() override {
        // A later copy removes its own object and returns before it can claim the instance or be
        // marked persistent. The first one stays in charge.
        if (instance && instance != this) {
            engine().destroy(gameObject());
            return;
        }
        instance = this;
        engine().dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        // The copy is destroyed too, and without this comparison its end would clear the pointer
        // to the instance still in use.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(LifecycleTest, PersistentObjectSurvivesTwoSceneLoadsOthersDie) {
    int layouts = 0;
    engine.registerScene("A", [&](platform::Engine& e) {
        ++layouts;
        e.createObject("keeper").addComponent<Singleton>();
        e.createObject("scenery");
    });
    engine.loadSceneNow("A");
    step();
    ASSERT_NE(Singleton::instance, nullptr);
    Singleton* first = Singleton::instance;
    // The mark shows that the same object lived on with its state, which the address alone would
    // not prove, since a new object could be placed there.
    first->value = 42;
    for (int i = 0; i < 2; ++i) {
        // This load is only requested here and carried out during the step, unlike loadSceneNow
        // above. With the first load, the layout runs three times.
        engine.loadScene("A");
        step();
    }
    EXPECT_EQ(layouts, 3);
    EXPECT_EQ(Singleton::instance, first);  // the second instance destroyed its own object
    EXPECT_EQ(first->value, 42);
    // A copy that had not removed itself would make this three.
    EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 2u);  // one keeper, one scenery
    // Persistent objects go as well, which runs onDestroy and leaves the static pointer null for
    // whatever test comes next.
    engine.destroyAll();
    EXPECT_EQ(Singleton::instance, nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndCurrentSceneKept) {
    engine.registerScene("A", [](platform::Engine& e) { e.createObject("thing"); });
    engine.loadSceneNow("A");
    engine.loadScene("Nowhere");
    step();
    EXPECT_EQ(engine.activeSceneName(), "A");
    EXPECT_NE(engine.find("thing"), nullptr);
    ASSERT_EQ(platform::Trace::recorded("error").size(), 1u);
}

TEST_F(LifecycleTest, PrefabWakesBeforeInstantiateReturns) {
    // The return type has to be written out: without it the lambda would deduce a plain GameObject
    // and try to return a copy.
    engine.registerPrefab("P", [](platform::Engine& e) -> GameObject& {
        auto& o = e.createObject("P");
        o.setTag("Head");
        o.addComponent<Recorder>().id = "p";
        return o;
    });
    auto* o = engine.instantiate("P");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Head");
    // No step has run, so waking happened inside instantiate. The id "p" in the log shows that it
    // came after the builder had finished setting up the object.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.onEnable"}));
    // An unregistered name gives null, so callers have to check the result before using it.
    EXPECT_EQ(engine.instantiate("missing"), nullptr);
}

}  // namespace
