/*
 * Owns the object trees and drives each frame: fixed steps, updates, delayed calls, routines, late
 * updates, rendering, then destroys and scene loads. New behaviours wait in pending_ until
 * flushPending registers and wakes them; runStarts then starts them, and updateRunning puts them
 * in the pass lists that runPass walks. Callbacks may change these lists midway, so removal comes
 * in stages: entries are flagged and skipped, compact() drops them from the lists, and freeDead()
 * releases the objects. That order must hold, because the lists keep raw pointers to behaviours
 * that the objects own.
 */
#include "platform/engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/edge_tap.h"
#include "platform/input.h"

namespace platform {

// A delayed call; `due` is in game time. An entry that is cancelled or has run out is only
// flagged, since runInvokes may hold a pointer to it. compact() later moves it to the spare list.
struct Engine::Invocation {
    Behaviour* owner = nullptr;
    std::string name;
    double due = 0;
    double interval = -1;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
    std::uint64_t seq = 0;
};

// One started coroutine with its wait state. Entries sit behind unique_ptr, so the promise's
// pointer to `state` stays good while routines_ grows. `running` is true while the coroutine is
// being resumed; a stop in that time only sets `stopped`, and resumeRoutine finishes it
// afterwards.
struct Engine::RoutineEntry {
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    Routine::Handle top;
    RoutineState state;
    bool stopped = false;
    bool running = false;

    // Destroys the coroutine frame, so it must not be called from inside that coroutine. A second
    // call does no harm because the handle has been cleared; the destructor relies on this.
    void finish() {
        if (top) top.destroy();
        top = {};
        state.done = true;
    }
    ~RoutineEntry() { finish(); }
};

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine() { makeCurrent(); }

Engine::~Engine() {
    // Runs onDisable and onDestroy callbacks, which may still ask for the current engine, so the
    // global is cleared afterwards.
    destroyAll();
    // If another engine has become current, its pointer and clock are left alone.
    if (currentEngine == this) {
        currentEngine = nullptr;
        Clock::makeCurrent(nullptr);
    }
}

Engine* Engine::current() { return currentEngine; }

void Engine::makeCurrent() {
    currentEngine = this;
    Clock::makeCurrent(&clock_);
}

// ---- objects ----

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    live_.insert(&ref);
    // A dead parent is passed over and the object becomes a root, since the parent's children are
    // freed along with it.
    if (parent && !parent->dead_) {
        ref.parent_ = parent;
        // Copied here without a callback: the object has no components yet that would need
        // telling.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

// Takes ownership of an object as a root. live_ is not touched here or in releaseRoot, so moving
// an object between owners does not change whether it counts as alive.
GameObject& Engine::adoptRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    return ref;
}

std::unique_ptr<GameObject> Engine::releaseRoot(GameObject& object) {
    // Hands the object to the caller, or gives null when it is not a root. Dropping the result
    // frees the object and its children.
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// The set is searched by address before the object is read, so a pointer to an object already
// freed gives false instead of being followed.
bool Engine::isAlive(const GameObject* object) const { return object && live_.count(object) && !object->destroyed(); }

void Engine::destroy(GameObject* object) {
    if (!object || !live_.count(object) || object->destroyed()) return;
    // Only marks and queues. The object keeps its place in the tree until processDestroys runs at
    // the end of the frame.
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // loadSceneNow looks at this flag on roots alone, so marking the root keeps the whole tree,
    // siblings of `object` included.
    root->persistent_ = true;
}

namespace {

template <class Pred>
GameObject* findDepthFirst(GameObject& object, const Pred& pred) {
    // An inactive or destroyed object hides everything below it, so its children are not searched
    // either.
    if (object.destroyed() || !object.activeInHierarchy()) return nullptr;
    if (pred(object)) return &object;
    for (auto* c : object.children())
        if (auto* found = findDepthFirst(*c, pred)) return found;
    return nullptr;
}

template <class Pred>
void collectDepthFirst(GameObject& object, const Pred& pred, std::vector<GameObject*>& out) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    if (pred(object)) out.push_back(&object);
    for (auto* c : object.children()) collectDepthFirst(*c, pred, out);
}

}  // namespace

GameObject* Engine::find(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* f = findDepthFirst(*r, [&](GameObject& o) { return o.name() == name; })) return f;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& r : roots_)
        if (auto* f = findDepthFirst(*r, [&](GameObject& o) { return o.tag() == tag; })) return f;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) collectDepthFirst(*r, [&](GameObject& o) { return o.tag() == tag; }, out);
    return out;
}

// Returns a copy of the list, so callers can run callbacks that add or remove roots while they
// walk it.
std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->dead_) out.push_back(r.get());
    return out;
}

// ---- scenes and prefabs ----

void Engine::registerScene(std::string name, SceneLayout layout) { scenes_[std::move(name)] = std::move(layout); }
bool Engine::hasScene(const std::string& name) const { return scenes_.count(name) > 0; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : scenes_) out.push_back(name);
    return out;
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logError("no scene named \"" + name + "\"; staying in \"" + activeScene_ + "\"");
        return;
    }
    // The last valid request in a frame wins, as each one overwrites the name.
    pendingScene_ = name;
    sceneLoadPending_ = true;
}

void Engine::loadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        logError("no scene named \"" + name + "\"; staying in \"" + activeScene_ + "\"");
        return;
    }
    std::vector<GameObject*> dead;
    for (auto* root : roots())
        if (!root->persistent_) destroyTree(*root, dead);
    // Must come before freeDead: compact() reads dead_ through the raw behaviour pointers, which
    // dangle once the objects are freed.
    compact();
    freeDead(dead);
    activeScene_ = name;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->sceneLoading();
    Trace::event("scene", {{"name", name}});
    const SceneLayout layout = it->second;  // a layout may register scenes; keep our own copy
    buildDeferred([&] { layout(*this); });
}

void Engine::registerPrefab(std::string name, PrefabBuilder builder) { prefabs_[std::move(name)] = std::move(builder); }
bool Engine::hasPrefab(const std::string& name) const { return prefabs_.count(name) > 0; }

GameObject* Engine::instantiate(const std::string& name, GameObject* parent) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) {
        logError("no prefab named \"" + name + "\"");
        return nullptr;
    }
    // A copy, because the builder may register prefabs and so replace the stored function while it
    // is running.
    const PrefabBuilder builder = it->second;
    GameObject* root = nullptr;
    buildDeferred([&] {
        root = &builder(*this);
        // Set inside the deferred build, so behaviours first wake with their final parent and its
        // active state.
        if (parent) root->setParent(parent);
    });
    return root;
}

// Builds nest: a prefab made inside a scene layout takes building_ from 1 to 2 and back to 1, so
// nothing wakes until the layout itself returns and the count reaches 0.
void Engine::buildDeferred(const std::function<void()>& build) {
    ++building_;
    build();
    --building_;
    if (building_ == 0) flushPending();
}

void Engine::addModule(EngineModule* module) {
    // Modules are not owned. Null and repeated modules are ignored, so none gets its frame slots
    // twice.
    if (module && std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::removeModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

// ---- lifecycle ----

void Engine::behaviourAdded(Behaviour& behaviour) { pending_.push_back(&behaviour); }

void Engine::flushPending() {
    // A build in progress flushes when its outermost level ends.
    if (building_ > 0) return;
    while (!pending_.empty()) {
        // Taking the batch first lets awake() and onEnable() add behaviours: they land in pending_
        // and the outer loop picks them up in a further round.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto* b : batch) {
            if (b->dead_) continue;
            b->registered_ = true;
            // Orders start at 1 and only grow, so 0 is free to mean "no walk" in PassList::walked.
            // The whole batch is registered before any of it wakes, so one behaviour's awake() can
            // switch on another from the same batch.
            b->order_ = ++behaviourOrder_;
            behaviours_.push_back(b);
        }
        // Room in each pass list for every behaviour, so switching them on and off never asks
        // the heap for more.
        for (auto& pass : passes_) pass.behaviours.reserve(behaviours_.capacity());
        for (auto* b : batch)
            if (!b->dead_) wake(*b);
    }
}

// Brings a behaviour as far as its flags allow: awake() once when its object is first active, even
// if the behaviour is disabled, then onEnable() each time it becomes enabled and active. It can be
// called again freely, since the flags stop repeats.
void Engine::wake(Behaviour& b) {
    if (b.dead_ || !b.registered_ || !b.gameObject().activeInHierarchy()) return;
    if (!b.awoken_) {
        // Set before the call, so a wake() reached from inside awake() does not run it twice.
        b.awoken_ = true;
        b.awake();
    }
    // Everything is checked again because awake() may have disabled the behaviour, deactivated its
    // object, or already led to onEnable() through a nested wake().
    if (b.dead_ || !b.gameObject().activeInHierarchy() || !b.enabled_ || b.enabledNotified_) return;
    b.enabledNotified_ = true;
    updateRunning(b);
    // startQueued_ keeps a behaviour that is switched off and on before its start from being
    // queued twice.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
    b.onEnable();
}

void Engine::activationChanged(GameObject& object, bool active) {
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (auto* b = c->asBehaviour()) {
            if (active) {
                wake(*b);
            } else {
                // Deactivating an object ends its routines for good, while delayed calls stay
                // scheduled. Disabling just the behaviour, in behaviourEnabledChanged, stops
                // neither.
                stopRoutines(*b, 0);
                if (b->enabledNotified_) {
                    b->enabledNotified_ = false;
                    updateRunning(*b);
                    b->onDisable();
                }
            }
        }
        if (!object.dead_) c->onActiveInHierarchyChanged(active);
        if (object.activeInHierarchy_ != active) return;  // a callback flipped it back
    }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    // Not yet flushed: flushPending will call wake(), which reads enabled_ then.
    if (!b.registered_) return;
    if (b.enabled_) {
        wake(b);
    } else if (b.enabledNotified_) {
        b.enabledNotified_ = false;
        updateRunning(b);
        b.onDisable();
    }
    b.onActiveInHierarchyChanged(b.isActiveAndEnabled());
}

void Engine::runStarts() {
    if (startQueue_.empty()) return;
    // Starts may queue more: those wait for the next call. The two lists trade places and keep
    // their storage.
    auto& queue = startingNow_;
    queue.swap(startQueue_);
    startQueue_.clear();
    for (auto* b : queue) {
        if (b->dead_) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enabledNotified_) continue;  // re-queued when enabled again
        // The flag goes up before start(), so the behaviour is in its pass lists by the time
        // start() runs and can take itself out again by disabling itself.
        b->started_ = true;
        updateRunning(*b);
        b->start();
    }
    queue.clear();
}

// Keeps the pass lists in step with a behaviour's flags, in the order behaviours joined.
void Engine::updateRunning(Behaviour& b) {
    constexpr std::uint8_t kHooks[3] = {Behaviour::kFixedUpdateHook, Behaviour::kUpdateHook, Behaviour::kLateUpdateHook};
    // Needs both onEnable and start to have been reached. A behaviour enabled during update is
    // therefore not in the lateUpdate list of that frame, as no starts run between the two.
    const bool running = b.enabledNotified_ && b.started_ && !b.dead_;
    for (int p = 0; p < 3; ++p) {
        const std::uint8_t hook = kHooks[p];
        const bool wanted = running && !(b.hooksMissing_ & hook);
        // inPasses_ records which lists hold the behaviour, so it is inserted once at most and
        // erased only where it is present.
        if (wanted == ((b.inPasses_ & hook) != 0)) continue;
        b.inPasses_ ^= hook;
        PassList& pass = passes_[p];
        auto byOrder = [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; };
        const auto at = std::lower_bound(pass.behaviours.begin(), pass.behaviours.end(), &b, byOrder);
        if (wanted)
            pass.behaviours.insert(at, &b);
        else
            pass.behaviours.erase(at);
        // Behind the walk (or the one being called): the walk's place moves with the change, so it
        // goes on with the same next behaviour. Ahead of it, the walk comes to the change.
        if (b.order_ <= pass.walked) {
            // Say orders 1, 2, 3 are listed and 2 is being called: cursor is 2. Switching off 1
            // moves 3 down to index 1, and cursor drops to 1 to match; left at 2, it would skip 3.
            if (wanted)
                ++pass.cursor;
            else
                --pass.cursor;
        }
    }
}

// Passes call, in the order they joined, the behaviours known when they begin that are enabled
// and started when their turn comes; ones added meanwhile join the next pass.
template <void (Behaviour::*Call)(), std::uint8_t Hook>
void Engine::runPass() {
    PassList& pass = passes_[Hook == Behaviour::kFixedUpdateHook ? 0 : Hook == Behaviour::kUpdateHook ? 1 : 2];
    // Behaviours registered during the pass get higher orders. The list is sorted by order, so the
    // first one above this mark ends the walk.
    const std::uint64_t known = behaviourOrder_;
    for (pass.cursor = 0; pass.cursor < pass.behaviours.size();) {
        Behaviour* b = pass.behaviours[pass.cursor++];
        if (b->order_ > known) break;
        pass.walked = b->order_;
        (b->*Call)();
        // The call can reveal that the class lacks this hook. The behaviour then leaves the list,
        // and the cursor steps back with it.
        if (b->hooksMissing_ & Hook) updateRunning(*b);
    }
    // With walked at 0, list changes made between passes leave the cursor alone.
    pass.cursor = 0;
    pass.walked = 0;
}

void Engine::sendApplicationPause(bool paused) {
    if (auto* tap = edgeTap()) tap->pause(paused);
    paused_ = paused;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->applicationPause(paused);
    // The count is taken first, so behaviours added by these callbacks are not told. The index
    // loop allows the vector to grow meanwhile.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledNotified_) b->onApplicationPause(paused);
    }
}

// ---- delayed calls ----

void Engine::scheduleInvoke(Behaviour& owner, std::string name, std::function<void()> fn, double delay,
                            double interval) {
    if (owner.dead_ || !fn) return;
    // Entries that ran out are kept for the next call (their name keeps its storage).
    std::unique_ptr<Invocation> inv;
    if (spareInvokes_.empty()) {
        inv = std::make_unique<Invocation>();
    } else {
        inv = std::move(spareInvokes_.back());
        spareInvokes_.pop_back();
        inv->cancelled = false;
    }
    inv->owner = &owner;
    inv->name = std::move(name);
    // A negative delay counts as 0. A call scheduled from within a delayed call still waits for
    // the next frame, because runInvokes has already gathered its list.
    inv->due = Time::time() + std::max(0.0, delay);
    inv->interval = interval;
    inv->fn = std::move(fn);
    inv->seq = ++invokeSeq_;
    invokes_.push_back(std::move(inv));
}

// A null name cancels all of the owner's calls.
void Engine::cancelInvokes(const Behaviour& owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv->owner == &owner && (!name || inv->name == *name)) inv->cancelled = true;
    needsCompaction_ = true;
}

// A one-off call is flagged before it runs, so from inside itself it no longer counts here, while
// a repeating one does.
bool Engine::hasInvoke(const Behaviour& owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& inv) {
        return !inv->cancelled && inv->owner == &owner && (!name || inv->name == *name);
    });
}

void Engine::runInvokes() {
    if (invokes_.empty()) return;
    // Same tolerance as the fixed clock: sums of frame times drift by a few ulps.
    const double now = clock_.time + 1e-9;
    // Pointers stay good while calls schedule more, as each entry has its own allocation and
    // growing invokes_ moves only the owners.
    auto& due = dueInvokes_;
    due.clear();
    for (auto& inv : invokes_)
        if (!inv->cancelled && inv->due <= now) due.push_back(inv.get());
    // A stable insertion sort: a few entries, and no scratch buffer from the heap.
    for (std::size_t i = 1; i < due.size(); ++i)
        for (std::size_t j = i; j > 0 && due[j]->due < due[j - 1]->due; --j) std::swap(due[j], due[j - 1]);
    for (auto* inv : due) {
        // An earlier call in this same list may have cancelled this one.
        if (inv->cancelled || inv->owner->dead_) continue;
        if (inv->interval >= 0) {
            // Steps from the previous due time, not from now, so the rhythm does not drift. An
            // entry runs once a frame at most: due at 1.0 with interval 0.5, at time 2.2 it runs
            // once and is due at 1.5, so it runs again next frame. The minimum step keeps an
            // interval of 0 moving forward.
            inv->due += std::max(inv->interval, 1e-6);
        } else {
            inv->cancelled = true;
            needsCompaction_ = true;
        }
        auto fn = inv->fn;  // the call may cancel and reschedule its own entry
        fn();
    }
}

// ---- routines ----

std::uint64_t Engine::startRoutine(Behaviour& owner, Routine routine) {
    // An id of 0 means nothing was started; real ids begin at 1, which leaves 0 free to mean "all"
    // in stopRoutines.
    if (!routine.valid()) return 0;
    if (owner.dead_ || !owner.gameObject().activeInHierarchy()) {
        logWarning("a routine cannot start on the inactive object \"" + owner.gameObject().name() + "\"");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->id = ++routineIds_;
    entry->top = routine.release();
    entry->top.promise().state = &entry->state;
    entry->state.current = entry->top;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Runs the routine at once up to its first wait. It may even end here, but the entry stays in
    // routines_ until compact(), so its id can still be read.
    resumeRoutine(*raw);
    return raw->id;
}

void Engine::stopRoutines(const Behaviour& owner, std::uint64_t id) {
    for (auto& e : routines_) {
        if (e->owner != &owner || e->state.done || (id != 0 && e->id != id)) continue;
        e->stopped = true;
        // A routine that stops itself is still executing, and destroying its frame now would pull
        // it from under the call. resumeRoutine does it after control returns.
        if (!e->running) e->finish();
        needsCompaction_ = true;
    }
}

bool Engine::routineReady(const RoutineEntry& e, bool endOfFramePhase) const {
    const RoutineState& s = e.state;
    // End-of-frame waits are answered only in the phase after render, and the other kinds only in
    // the phase after the delayed calls, so no wait is met in both.
    if (s.wait == WaitKind::EndOfFrame) return endOfFramePhase && clock_.frameCount >= s.resumeFrame;
    if (endOfFramePhase || clock_.frameCount < s.resumeFrame) return false;
    switch (s.wait) {
        case WaitKind::Seconds: return clock_.time + 1e-9 >= s.resumeAt;
        case WaitKind::RealSeconds: return clock_.unscaledTime + 1e-9 >= s.resumeAt;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return !s.predicate || s.predicate();
        default: return true;
    }
}

void Engine::resumeRoutine(RoutineEntry& e) {
    e.running = true;
    // Cleared before resuming, so the old wait does not carry over and the next one the routine
    // sets stands.
    e.state.wait = WaitKind::None;
    e.state.current.resume();
    e.running = false;
    if (e.state.done || e.stopped) {
        e.finish();
        needsCompaction_ = true;
    }
}

void Engine::runRoutines(bool endOfFramePhase) {
    // Routines started during the walk have already run their first stretch, so they are left for
    // a later call.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->state.done || e->owner->dead_) continue;
        if (routineReady(*e, endOfFramePhase)) resumeRoutine(*e);
    }
}

// ---- destroys ----

void Engine::destroyTree(GameObject& object, std::vector<GameObject*>& dead) {
    // Ends an object and then its children, parents first in `dead`. Marking it at once means an
    // object queued along with its own parent is handled only once.
    if (object.dead_) return;
    object.dead_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = object.components_[i]->asBehaviour()) {
            stopRoutines(*b, 0);
            cancelInvokes(*b, nullptr);
            if (b->enabledNotified_) {
                b->enabledNotified_ = false;
                updateRunning(*b);
                b->onDisable();
            }
            if (b->awoken_) b->onDestroy();
            b->dead_ = true;
            // onDestroy() may have switched the behaviour on again. With dead_ set, this takes it
            // out of every pass list, so none keeps a pointer to it after the free.
            updateRunning(*b);
        }
    }
    // A separate loop, so every behaviour on the object has had its onDestroy() before any
    // component is prepared for freeing.
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->onBeforeFree();
    dead.push_back(&object);
    for (auto* c : object.children()) destroyTree(*c, dead);
}

void Engine::freeDead(const std::vector<GameObject*>& dead) {
    if (dead.empty()) return;
    const std::unordered_set<GameObject*> deadSet(dead.begin(), dead.end());
    for (auto* o : dead) live_.erase(o);
    // An object that was queued but died by another route, such as a scene load, would otherwise
    // be read after it is freed.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](GameObject* o) { return deadSet.count(o) > 0; }),
                        destroyQueue_.end());
    // Free only the tops of dead subtrees; their children go with them.
    std::vector<GameObject*> tops;
    // If A and its child B are both dead, only A is a top. All tops are found before any is freed,
    // because this test reads parent_ from objects that the next loop releases.
    for (auto* o : dead)
        if (!o->parent_ || !o->parent_->dead_) tops.push_back(o);
    for (auto* o : tops) {
        if (o->parent_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == o; }),
                           siblings.end());
        } else {
            // The returned owner is dropped on the spot, which frees the tree.
            releaseRoot(*o);
        }
    }
}

void Engine::compact() {
    auto isDead = [](Behaviour* b) { return b->dead_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), isDead), behaviours_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isDead), pending_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), isDead), startQueue_.end());
    // Kept entries slide to the front in their existing order, so calls due at the same time still
    // run in the order they were scheduled.
    std::size_t kept = 0;
    for (auto& inv : invokes_) {
        if (!inv->cancelled && !inv->owner->dead_) {
            invokes_[kept++] = std::move(inv);
        } else {
            inv->fn = nullptr;  // lets go of what the call held
            spareInvokes_.push_back(std::move(inv));
        }
    }
    invokes_.resize(kept);
    // A routine that is still executing is kept, as erasing its entry would destroy its frame.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& e) { return !e->running && (e->state.done || e->owner->dead_); }),
                    routines_.end());
    needsCompaction_ = false;
}

void Engine::processDestroys() {
    // onDisable() and onDestroy() may destroy further objects; the loop goes on until a round
    // queues nothing new.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> dead;
        for (auto* o : queue) destroyTree(*o, dead);
        compact();
        freeDead(dead);
    }
}

void Engine::processSceneLoad() {
    if (!sceneLoadPending_) return;
    // Lowered first, so a loadScene made while the new scene is built raises it again and takes
    // effect at the end of the next frame.
    sceneLoadPending_ = false;
    loadSceneNow(pendingScene_);
}

void Engine::destroyAll() {
    std::vector<GameObject*> dead;
    for (auto* root : roots()) destroyTree(*root, dead);
    compact();
    freeDead(dead);
    destroyQueue_.clear();
    invokes_.clear();
    routines_.clear();
}

// ---- the frame ----

void Engine::frame(double realSeconds) {
    makeCurrent();
    clock_.inFrame = true;
    Trace::setFrame(clock_.frameCount);
    clock_.beginFrame(realSeconds);
    InputState::beginFrame();
    // Each flush before a phase wakes whatever earlier callbacks created, so those objects take
    // part from that phase on.
    flushPending();

    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->beginFrame();
    flushPending();

    clock_.inFixedStep = true;
    // Depending on the time gathered, this runs no step, one or several. Starts run inside each
    // step, so a behaviour has started before its first fixedUpdate.
    while (clock_.nextFixedStep()) {
        flushPending();
        runStarts();
        runPass<&Behaviour::fixedUpdate, Behaviour::kFixedUpdateHook>();
        for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->fixedStep(clock_.fixedDeltaTime);
    }
    clock_.inFixedStep = false;

    flushPending();
    runStarts();
    runPass<&Behaviour::update, Behaviour::kUpdateHook>();

    flushPending();
    runInvokes();
    runRoutines(false);

    flushPending();
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->animate(static_cast<float>(clock_.deltaTime));
    runPass<&Behaviour::lateUpdate, Behaviour::kLateUpdateHook>();

    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->render();
    // Second routine phase, after render, for end-of-frame waits only.
    runRoutines(true);
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->endFrame();

    // Destroys come before the scene load, so objects the game destroyed are gone before the old
    // scene's remaining roots are taken down.
    processDestroys();
    processSceneLoad();
    if (needsCompaction_) compact();
    // Raised last, so every phase above, both routine phases included, sees the same frame number.
    ++clock_.frameCount;
    clock_.inFrame = false;
}

}  // namespace platform
