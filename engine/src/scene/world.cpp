/*
 * Owns the scene objects and drives the frame. step() runs input, starts, physics, updates, render
 * and cleanup in a fixed order, calling systems and behaviour hooks along the way. Requests to
 * destroy objects or change the scene are queued during the frame and carried out in cleanup(),
 * when no list of behaviours is being walked. A behaviour passes from componentAdded() or
 * onActivated() through enableBehaviour() to pendingStart_, then after onStart to pendingLive_ and
 * live_, the list callLive() walks in the order the behaviours were added.
 */
#include "toy/scene/world.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>

#include "delayed_calls.h"
#include "handle_table.h"
#include "routine_runner.h"
#include "safe_call.h"
#include "toy/core/background_worker.h"
#include "toy/core/log.h"
#include "toy/scene/run_static.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/storage/resources.h"
#include "toy/storage/user_folders.h"

namespace toy {
namespace {

World* currentWorld = nullptr;
std::vector<World*> liveWorlds;  // in the order they were made

// The live World, whose table new objects take their handles from.
void makeCurrent(World* world, HandleTable* handles) {
    currentWorld = world;
    HandleTable::makeCurrent(handles);
}
// A long stall (a breakpoint, a slow load) must not turn into a burst of steps.
constexpr float kMaxFrameDelta = 1.0f / 3.0f;

// Parents come before their children, an order that onActivated() uses going forward and
// destroyNow() in reverse.
void collectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collectTree(child->object(), out);
}

}  // namespace

World::World(WorldOptions options)
    : handles_(std::make_unique<HandleTable>()),
      contentRoot_(options.contentRoot.empty() ? Resources::defaultContentRoot() : options.contentRoot),
      photosFolder_(std::move(options.photosFolder)),
      random_(options.seed),
      assets_(*this),
      background_(std::make_unique<BackgroundWorker>(options.background)) {
    RunStatics::resetAll();
    liveWorlds.push_back(this);
    makeCurrent(this, handles_.get());
    prefs_ = std::make_unique<Preferences>(options.prefsFile.empty() ? Preferences::resolvePath(std::nullopt)
                                                                     : options.prefsFile);
    resources_ = std::make_unique<Resources>(contentRoot_);
    routines_ = std::make_unique<RoutineRunner>(*this);
    delayedCalls_ = std::make_unique<DelayedCalls>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

const std::filesystem::path& World::photosFolder() const {
    if (photosFolder_.empty()) photosFolder_ = UserFolders::photos();
    return photosFolder_;
}

World::~World() {
    // Its jobs work on data of their own; the one that runs ends before the World does.
    background_.reset();
    // Another World may be the current one; the hooks that run below have to see this one through
    // current().
    makeCurrent(this, handles_.get());
    forEachSystem([&](System& s) { s.sceneUnloading(*this); });
    std::vector<SceneObject*> all = roots_;
    all.insert(all.end(), assetRoots_.begin(), assetRoots_.end());
    for (SceneObject* root : all) destroyNow(root);
    routines_->clear();
    // Saved after the onDestroy hooks, so preferences they change are written too.
    prefs_->saveIfDirty();
    // Systems go after the objects: components talk to them while they are destroyed.
    systemOrder_.clear();
    systems_.clear();
    // A World made before this one and still alive is the live one again.
    liveWorlds.erase(std::remove(liveWorlds.begin(), liveWorlds.end(), this), liveWorlds.end());
    if (liveWorlds.empty())
        makeCurrent(nullptr, nullptr);
    else
        makeCurrent(liveWorlds.back(), liveWorlds.back()->handles_.get());
}

size_t World::runningRoutines() const { return routines_->count(); }

// Needs a live World; where there may be none, exists() has to be asked first.
World& World::current() { return *currentWorld; }
bool World::exists() { return currentWorld != nullptr; }

void World::step(float dt) {
    makeCurrent(this, handles_.get());
    // A dt of 2 seconds counts as a third of a second and a negative one as 0, so time_ never runs
    // backwards.
    frameDelta_ = std::clamp(dt, 0.0f, kMaxFrameDelta);
    deltaTime_ = frameDelta_;
    time_ += frameDelta_;
    ++frameCount_;

    input_.beginFrame();
    forEachSystem([&](System& s) { s.input(*this); });
    // Starts come before physics and updates, so a behaviour has had onStart before its first
    // onPhysicsStep or onUpdate.
    runStarts();
    using Clock = std::chrono::steady_clock;
    const auto physicsStart = Clock::now();
    runPhysicsSteps();
    const auto physicsEnd = Clock::now();
    phaseTimes_.physics = std::chrono::duration<double>(physicsEnd - physicsStart).count();
    forEachSystem([&](System& s) { s.pointer(*this); });
    forEachSystem([&](System& s) { s.touches(*this); });
    callLive(&Behaviour::onUpdate);
    routines_->resumeDue(RoutineRunner::Pass::Frame);
    delayedCalls_->runDue();
    forEachSystem([&](System& s) { s.advance(*this, deltaTime_); });
    callLive(&Behaviour::onLateUpdate);
    const auto renderStart = Clock::now();
    forEachSystem([&](System& s) { s.render(*this); });
    phaseTimes_.render = std::chrono::duration<double>(Clock::now() - renderStart).count();
    routines_->resumeDue(RoutineRunner::Pass::EndOfFrame);
    background_->runSlice();
    forEachSystem([&](System& s) { s.endOfFrame(*this); });
    cleanup();
}

// By index: a system made during a phase (world.system<T>() from a hook) joins the
// list and runs from the same phase on, without invalidating the walk.
void World::forEachSystem(const std::function<void(System&)>& call) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) call(*systemOrder_[i]);
}

void World::runStarts() {
    // Behaviours enabled while starts run (objects made in onStart) start next frame.
    std::vector<Ref<Behaviour>> starting;
    starting.swap(pendingStart_);
    for (const auto& ref : starting) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even when the start is skipped, so that a behaviour disabled before its start
        // can be queued again by the next enableBehaviour().
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        safeCall(*b, "onStart", [b] { b->onStart(); });
        if (b->live_) addLive(*b);
    }
    flushLive();
}

void World::runPhysicsSteps() {
    constexpr double kStep = fixedDeltaTime();
    // With a step of 0.02, say, a first frame of 0.05 runs two steps and leaves 0.01 for the next
    // frame. The small tolerance keeps rounding from putting off a step that is due exactly now.
    while (physicsTime_ + kStep <= time_ + 1e-6) {
        physicsTime_ += kStep;
        inPhysics_ = true;
        deltaTime_ = fixedDeltaTime();
        callLive(&Behaviour::onPhysicsStep);
        forEachSystem([&](System& s) { s.physicsStep(*this, fixedDeltaTime()); });
        inPhysics_ = false;
        deltaTime_ = frameDelta_;
    }
}

void World::callLive(void (Behaviour::*hook)()) {
    flushLive();
    // Walk by index: behaviours enabled meanwhile wait in pendingLive_,
    // disabled ones leave a hole; neither moves the list under our feet.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (!b) continue;
        // An exception costs only this call: it is logged, the behaviour stays in the list and the
        // walk goes on.
        try {
            (b->*hook)();
        } catch (const std::exception& e) {
            log::error("exception in ", b->typeName(), " on '", b->name(), "': ", e.what());
        }
    }
    flushLive();
}

void World::cleanup() {
    // Destroys requested by onDestroy or by a new scene's onCreate run in the same cleanup.
    for (int round = 0; round < 8; ++round) {
        // Swapped out because destroying can queue more, which waits for the next round. What is
        // left after the eighth round stays queued for the next cleanup().
        std::vector<Handle> queue;
        queue.swap(pendingDestroy_);
        for (Handle h : queue) {
            // Handles are queued instead of pointers, because an entry may already have gone with
            // its parent; it then matches neither cast and is skipped.
            Object* target = Object::resolve(h);
            if (auto* object = dynamic_cast<SceneObject*>(target))
                destroyNow(object);
            else if (auto* component = dynamic_cast<Component*>(target))
                destroyComponentNow(component);
        }
        scenes_->applyPending();
        if (pendingDestroy_.empty()) break;
    }
    flushLive();
    prefs_->saveIfDirty();
}

SceneObject* World::createObject(const std::string& name, Transform* parent) {
    SceneObject* object = createConstructing(name, parent);
    finishConstruction({object});
    return object;
}

// The object belongs to objects_; parents, roots and callers hold plain pointers. constructing_
// holds back the hooks until finishConstruction(), so a whole tree can be put together first.
SceneObject* World::createConstructing(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject* object = owned.get();
    objects_.push_back(std::move(owned));
    object->constructing_ = true;
    object->sceneId_ = activeSceneId_;
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        // A child takes its parent's flags and scene id, so parts added to a template belong to
        // the template and parts added to a persistent object are marked persistent too.
        object->isAsset_ = parent->object().isAsset_;
        object->persistent_ = parent->object().persistent_;
        object->sceneId_ = parent->object().sceneId_;
    } else {
        rootAdded(object);
    }
    return object;
}

// constructing_ is cleared in all the trees before the first hook runs, because
// setHierarchyFlags() counts an object under construction as inactive. For assets that is all that
// happens; they are not activated.
void World::finishConstruction(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> tree;
    for (SceneObject* root : roots) collectTree(*root, tree);
    for (SceneObject* o : tree) o->constructing_ = false;
    for (SceneObject* root : roots) {
        if (root->isAsset_) continue;
        Transform* parent = root->transform_->parent_;
        setHierarchyFlags(*root, !parent || parent->object().activeInHierarchy_);
        if (root->activeInHierarchy_) onActivated(*root);
    }
}

// Moving a root to assetRoots_ takes it out of the searches and of unloadSceneObjects(), which
// walk roots_, so a template outlives the scene that first used it.
void World::markAsset(SceneObject* root) {
    std::vector<SceneObject*> tree;
    collectTree(*root, tree);
    for (SceneObject* o : tree) {
        o->isAsset_ = true;
        o->activeInHierarchy_ = false;
    }
    if (!root->transform_->parent_) {
        rootRemoved(root);
        assetRoots_.push_back(root);
    }
}

void World::rootAdded(SceneObject* object) { roots_.push_back(object); }

void World::rootRemoved(SceneObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
    auto asset = std::find(assetRoots_.begin(), assetRoots_.end(), object);
    if (asset != assetRoots_.end()) assetRoots_.erase(asset);
}

// The flag keeps a second request from queueing the object twice. The object itself lives on until
// cleanup().
void World::destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    pendingDestroy_.push_back(object->handle());
}

void World::destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        log::warning("a transform cannot be destroyed on its own; destroy its object ('", component->name(),
                     "')");
        return;
    }
    pendingDestroy_.push_back(component->handle());
}

// The whole tree is marked from its topmost parent, because unloadSceneObjects() looks at roots
// only: a persistent child under an ordinary root would go with it.
void World::makePersistent(SceneObject* object) {
    if (!object) return;
    Transform* root = object->transform_->root();
    std::vector<SceneObject*> tree;
    collectTree(root->object(), tree);
    for (SceneObject* o : tree) o->persistent_ = true;
}

// Works in passes over the tree: flags go down and live behaviours are disabled, then created
// behaviours get onDestroy, and only then is memory freed. Hooks can therefore still reach the
// other objects of the tree.
void World::destroyNow(SceneObject* object) {
    std::vector<SceneObject*> tree;
    collectTree(*object, tree);
    if (object->activeInHierarchy_) {
        for (SceneObject* o : tree) o->activeInHierarchy_ = false;
        for (SceneObject* o : tree)
            for (auto& c : o->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) disableBehaviour(*b);
    }
    for (SceneObject* o : tree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            routines_->stopAll(*b);
            delayedCalls_->cancelAll(*b);
            // A behaviour that never had onCreate gets no onDestroy either, as in templates and
            // objects that were never active.
            if (b->created_) safeCall(*b, "onDestroy", [b] { b->onDestroy(); });
        }
    }
    object->transform_->detachFromParent();
    rootRemoved(object);
    // Children go before their parents, so nothing points at freed memory.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = *it;
        auto owned =
            std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        if (owned == objects_.end()) continue;
        // The last entry fills the gap, so the order of objects_ carries no meaning. doomed frees
        // the object at the end of this pass of the loop, when it is already out of the list.
        std::unique_ptr<SceneObject> doomed = std::move(*owned);
        *owned = std::move(objects_.back());
        objects_.pop_back();
    }
}

void World::destroyComponentNow(Component* component) {
    SceneObject& object = component->object();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->live_) disableBehaviour(*b);
        routines_->stopAll(*b);
        delayedCalls_->cancelAll(*b);
        if (b->created_) safeCall(*b, "onDestroy", [b] { b->onDestroy(); });
    }
    auto& list = object.components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

// Persistent roots and templates stay. The systems are told first, while the objects still exist,
// and the roots are copied out because destroyNow() changes roots_.
void World::unloadSceneObjects() {
    forEachSystem([&](System& s) { s.sceneUnloading(*this); });
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_)
        if (!root->persistent_) doomed.push_back(root);
    for (SceneObject* root : doomed) destroyNow(root);
}

// Only sets flags and runs no hooks; the caller follows with onActivated(). One inactive object
// turns off everything below it, whatever activeSelf_ says there.
void World::setHierarchyFlags(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ =
        parentActive && object.activeSelf_ && !object.constructing_ && !object.isAsset_;
    for (Transform* child : object.transform_->children())
        setHierarchyFlags(child->object(), object.activeInHierarchy_);
}

void World::onActivated(SceneObject& root) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    for (SceneObject* o : tree) {
        // By index, because onCreate may add components to this object; such a component gets its
        // hooks from componentAdded(), and its created_ and live_ flags keep them from running
        // twice.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            // onCreate may deactivate its own object or a parent: then stop here.
            if (!b || !o->activeInHierarchy_) continue;
            if (!b->created_) {
                b->created_ = true;
                safeCall(*b, "onCreate", [b] { b->onCreate(); });
            }
            if (b->enabled_ && !b->live_ && o->activeInHierarchy_) enableBehaviour(*b);
        }
    }
}

// Routines stop even for behaviours that weren't live. Delayed calls are left alone here, unlike
// in destroyNow().
void World::onDeactivated(SceneObject& root) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            if (b->live_) disableBehaviour(*b);
            routines_->stopAll(*b);
        }
    }
}

// A behaviour that has started goes back to the walk directly; a new one waits for runStarts().
// startQueued_ keeps it from being queued twice when it is switched off and on before then.
void World::enableBehaviour(Behaviour& b) {
    b.live_ = true;
    if (b.started_)
        addLive(b);
    else if (!b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.push_back(&b);
    }
    safeCall(b, "onEnable", [&b] { b.onEnable(); });
}

void World::disableBehaviour(Behaviour& b) {
    b.live_ = false;
    removeLive(b);
    safeCall(b, "onDisable", [&b] { b.onDisable(); });
}

// The sequence number fixes the place in live_, so hooks follow the order in which components were
// added and not enabled. On an object under construction or inactive, the rest is left to
// onActivated().
void World::componentAdded(SceneObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    b->sequence_ = nextSequence_++;
    if (object.constructing_ || !object.activeInHierarchy_) return;
    b->created_ = true;
    safeCall(*b, "onCreate", [b] { b->onCreate(); });
    if (b->enabled_ && !b->live_ && object.activeInHierarchy_) enableBehaviour(*b);
}

void World::addLive(Behaviour& b) { pendingLive_.push_back(&b); }

// An entry in live_ is set to null and not erased, because callLive() may be walking the list. A
// behaviour that hasn't started is in neither list, and nothing happens.
void World::removeLive(Behaviour& b) {
    auto pending = std::find(pendingLive_.begin(), pendingLive_.end(), &b);
    if (pending != pendingLive_.end()) {
        pendingLive_.erase(pending);
        return;
    }
    if (b.liveIndex_ < live_.size() && live_[b.liveIndex_] == &b) {
        live_[b.liveIndex_] = nullptr;
        liveHasHoles_ = true;
    }
}

void World::flushLive() {
    if (liveHasHoles_) {
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        liveHasHoles_ = false;
        if (pendingLive_.empty()) reindexLive();
    }
    if (pendingLive_.empty()) return;
    auto bySequence = [](Behaviour* a, Behaviour* b) { return a->sequence_ < b->sequence_; };
    std::sort(pendingLive_.begin(), pendingLive_.end(), bySequence);
    const size_t middle = live_.size();
    live_.insert(live_.end(), pendingLive_.begin(), pendingLive_.end());
    pendingLive_.clear();
    // Both halves are sorted, so one merge is enough: live 1, 4, 7 with pending 5, 2 becomes 1, 2,
    // 4, 5, 7. The indexes are renewed afterwards, or removeLive() would miss its slot.
    std::inplace_merge(live_.begin(), live_.begin() + middle, live_.end(), bySequence);
    reindexLive();
}

void World::reindexLive() {
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
}

// Goes depth first in the order of roots and children, which is why both are pushed in reverse. An
// inactive object hides its whole subtree unless includeInactive is set, and visit ends the walk
// by returning false.
void World::forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (!visit(*o)) return;
        const auto& children = o->transform_->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

namespace {

// Whether `o` ends the path `names` (its last name is the object's own): its parents
// carry the names before, nearest first; `anchored` asks the first name to be a root's.
bool endsPath(const SceneObject& o, const std::vector<std::string_view>& names, bool anchored) {
    // For the names A, B the loop climbs from the object B to its parent A and leaves t at A's
    // parent, which must be null when anchored.
    const Transform* t = &o.transform();
    for (auto name = names.rbegin(); name != names.rend(); ++name, t = t->parent())
        if (!t || t->object().name() != *name) return false;
    return !anchored || !t;
}

// A path of active objects: "/A/B" from a root; "A/B" from a root, else the first object
// named B whose parent is named A, at any depth (a prefab's parts inside the object it
// was placed under).
SceneObject* findActiveByPath(const World& world, const std::string& path) {
    const bool anchored = path.starts_with("/");
    std::vector<std::string_view> names;
    std::string_view rest(path);
    if (anchored) rest.remove_prefix(1);
    for (size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1))
        names.push_back(rest.substr(0, slash));
    names.push_back(rest);
    SceneObject* found = nullptr;
    const auto search = [&](bool fromRoot) {
        world.forEachObject(false, [&](SceneObject& o) {
            if (o.name() == names.back() && endsPath(o, names, fromRoot)) found = &o;
            return found == nullptr;
        });
        return found != nullptr;
    };
    // The pass from the roots goes first for both forms, so a root's A/B wins over a deeper one
    // met earlier in the walk.
    if (!search(true) && !anchored) search(false);
    return found;
}

}  // namespace

SceneObject* World::findObject(const std::string& name) const {
    if (name.find('/') != std::string::npos) return findActiveByPath(*this, name);
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

// Unlike findObject(), accepts inactive roots and starts only at roots. "/A/B/C" asks each root
// named A for "B/C"; one without it doesn't end the search, so roots may share a name.
SceneObject* World::findByPath(const std::string& path) const {
    const std::string trimmed = path.starts_with("/") ? path.substr(1) : path;
    const auto slash = trimmed.find('/');
    const std::string rootName = trimmed.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().find(trimmed.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

SceneObject* World::findWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

// Returning true keeps the walk going, so the active matches are collected in hierarchy order.
std::vector<SceneObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    forEachObject(false, [&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

}  // namespace toy
