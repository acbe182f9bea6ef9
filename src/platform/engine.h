// The engine: objects, scenes, prefabs, the clock, delayed calls, routines and the frame loop.
// Game code includes this header (and the other platform headers it needs), never a library's.
// The lifecycle and the frame order are documented in behaviour.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace platform {

// A backend's slots in the frame (see behaviour.h for where each runs).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame() {}             // input and interface events
    virtual void fixedStep(float /*dt*/) {}  // after fixedUpdate: physics step and its callbacks
    virtual void animate(float /*dt*/) {}    // after update, delayed calls and routines
    virtual void render() {}
    virtual void endFrame() {}
    virtual void applicationPause(bool /*paused*/) {}
    virtual void sceneLoading() {}  // the old scene is gone, the new one not built yet
};

class Engine {
public:
    using SceneLayout = std::function<void(Engine&)>;
    using PrefabBuilder = std::function<GameObject&(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine behaviours talk to; set by the constructor and by frame().
    static Engine* current();
    void makeCurrent();
    Clock& clock() { return clock_; }

    // Objects. New objects are roots of the current scene unless given a parent.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject* object);  // at the end of the frame; twice, or after it went, is harmless
    bool isAlive(const GameObject* object) const;
    void destroy(GameObject& object) { destroy(&object); }
    void dontDestroyOnLoad(GameObject& object);  // moves its root to the persistent root
    GameObject* find(std::string_view name) const;  // first active object of that name
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    template <class T>
    T* findObjectOfType() const {
        for (auto* root : roots())
            if (auto* t = root->getComponentInChildren<T>()) return t;
        return nullptr;
    }

    // Scenes: a registry from name to layout. loadScene takes effect at the end of the frame.
    void registerScene(std::string name, SceneLayout layout);
    bool hasScene(const std::string& name) const;
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);  // outside a frame only (start-up, tests)
    const std::string& activeSceneName() const { return activeScene_; }
    std::vector<std::string> sceneNames() const;

    // Prefabs: named builders; instantiate wakes the new tree before returning it.
    void registerPrefab(std::string name, PrefabBuilder builder);
    bool hasPrefab(const std::string& name) const;
    GameObject* instantiate(const std::string& name, GameObject* parent = nullptr);

    void addModule(EngineModule* module);
    void removeModule(EngineModule* module);

    // One frame of `realSeconds` of real time, in the order of behaviour.h.
    void frame(double realSeconds);
    void sendApplicationPause(bool paused);
    bool applicationPaused() const { return paused_; }

    // Destroys every object, persistent ones too (shutdown, tests).
    void destroyAll();

    // Builds objects with wake-up deferred until `build` returns (scene layouts, prefabs).
    void buildDeferred(const std::function<void()>& build);

    // Engine internals used by Behaviour.
    struct Invocation;
    struct RoutineEntry;
    void scheduleInvoke(Behaviour& owner, std::string name, std::function<void()> fn, double delay,
                        double interval);
    void cancelInvokes(const Behaviour& owner, const std::string* name);
    bool hasInvoke(const Behaviour& owner, const std::string* name) const;
    std::uint64_t startRoutine(Behaviour& owner, Routine routine);
    void stopRoutines(const Behaviour& owner, std::uint64_t id /* 0: all */);
    void behaviourAdded(Behaviour& behaviour);
    void activationChanged(GameObject& object, bool active);
    void behaviourEnabledChanged(Behaviour& behaviour);
    std::uint64_t nextObjectId() { return ++objectIds_; }
    GameObject& adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);
    bool building() const { return building_ > 0; }

private:
    void flushPending();
    void wake(Behaviour& b);
    void runStarts();
    void updateRunning(Behaviour& b);
    template <void (Behaviour::*Call)(), std::uint8_t Hook>
    void runPass();
    void runInvokes();
    void runRoutines(bool endOfFramePhase);
    bool routineReady(const RoutineEntry& entry, bool endOfFramePhase) const;
    void resumeRoutine(RoutineEntry& entry);
    void processDestroys();
    void processSceneLoad();
    void destroyTree(GameObject& object, std::vector<GameObject*>& dead);
    void freeDead(const std::vector<GameObject*>& dead);
    void compact();

    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_set<const GameObject*> live_;  // lets destroy() ignore objects already freed
    std::vector<Behaviour*> behaviours_;
    // What each pass calls (enabled, started, alive behaviours whose class has the hook), in the
    // order they joined. While a pass walks its list, `cursor` is the place of the next one and
    // `walked` the order of the one being called: the behaviours up to it are behind the walk.
    struct PassList {
        std::vector<Behaviour*> behaviours;
        std::size_t cursor = 0;
        std::uint64_t walked = 0;
    };
    PassList passes_[3];  // fixedUpdate, update, lateUpdate
    std::uint64_t behaviourOrder_ = 0;
    std::vector<Behaviour*> pending_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startingNow_;  // runStarts' batch
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::unique_ptr<Invocation>> invokes_;
    std::vector<std::unique_ptr<Invocation>> spareInvokes_;  // ran out, ready for reuse
    std::vector<Invocation*> dueInvokes_;  // this frame's, kept for its storage
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<EngineModule*> modules_;
    std::map<std::string, SceneLayout> scenes_;
    std::map<std::string, PrefabBuilder> prefabs_;
    std::string activeScene_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    bool paused_ = false;
    bool needsCompaction_ = false;
    int building_ = 0;
    std::uint64_t objectIds_ = 0;
    std::uint64_t routineIds_ = 0;
    std::uint64_t invokeSeq_ = 0;
};

}  // namespace platform
