// World: everything of one run: scene objects, the clock, input, the random
// source, preferences, resources, assets, scenes, routines and the engine
// systems. The program has one; every test makes its own. Making a World resets
// the run's static state (RunStatic). World::current() is the live one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "toy/core/background_mode.h"
#include "toy/scene/asset.h"
#include "toy/scene/input.h"
#include "toy/scene/random.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/screen.h"
#include "toy/scene/system.h"

namespace toy {

class BackgroundWorker;
class Behaviour;
class HandleTable;
class Preferences;
class Resources;
class RoutineRunner;
class DelayedCalls;
class SceneManager;

struct WorldOptions {
    std::filesystem::path contentRoot;   // empty: the default content folder
    std::filesystem::path prefsFile;     // empty: the default preference file
    std::filesystem::path photosFolder;  // empty: UserFolders::photos(), looked up when asked
    uint64_t seed = 1;
    // How jobs run off the frame: a thread of their own, or slices of each frame.
    BackgroundMode background = kDefaultBackgroundMode;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // One frame of `dt` seconds, in the order of docs/architecture.md.
    void step(float dt);

    // The clock. time() is the time at this frame's start; deltaTime() is the
    // frame time, or the fixed step while physics steps run.
    float time() const { return float(time_); }
    double preciseTime() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return frameDelta_; }
    static constexpr float fixedDeltaTime() { return 0.02f; }
    uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysics_; }
    // Wall-clock seconds the last frame spent in its physics steps and in its render
    // phase (drawing and showing the frame), for frame reports.
    struct PhaseTimes {
        double physics = 0;
        double render = 0;
    };
    const PhaseTimes& lastPhaseTimes() const { return phaseTimes_; }

    // Screen pixels (origin bottom left) to the world through the main camera,
    // once a camera module has said how; none before.
    void setScreenToWorld(std::function<std::optional<Vec3>(Vec2)> map) { screenToWorld_ = std::move(map); }
    std::optional<Vec3> screenToWorld(Vec2 screen) const {
        return screenToWorld_ ? screenToWorld_(screen) : std::nullopt;
    }

    // Asks the program to end after this frame, as a game's own "quit".
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Preferences& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    Assets& assets() { return assets_; }
    // Runs jobs off the frame (a scene's assets made ready before it shows).
    BackgroundWorker& background() { return *background_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineRunner& routines() { return *routines_; }
    size_t runningRoutines() const;
    DelayedCalls& delayedCalls() { return *delayedCalls_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    // Where photos the game takes are kept (the folder is made only when one is saved).
    const std::filesystem::path& photosFolder() const;

    template <class S>
    S& system() {
        auto it = systems_.find(std::type_index(typeid(S)));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto created = std::make_unique<S>();
        S& s = *created;
        systemOrder_.push_back(created.get());
        systems_[std::type_index(typeid(S))] = std::move(created);
        return s;
    }
    template <class S>
    S* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Objects. A new object belongs to the active scene and is active.
    SceneObject* createObject(const std::string& name, Transform* parent = nullptr);
    // Clones a tree (fields through their descriptions); references inside the
    // tree point at the clones. Without a parent the clone keeps the source's
    // world placement; with one it keeps the source's local values under it.
    SceneObject* instantiate(const SceneObject& source, Transform* parent = nullptr);
    SceneObject* instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void destroy(SceneObject* object);
    void destroy(Component* component);
    void makePersistent(SceneObject* object);

    // Finds over active objects of the scene (and persistent ones), in tree order.
    SceneObject* findObject(const std::string& name) const;
    SceneObject* findByPath(const std::string& path) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](SceneObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Visits objects in tree order until `visit` returns false.
    void forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Enabled, started behaviours in update order (the overlay pass walks them).
    const std::vector<Behaviour*>& liveBehaviours() const { return live_; }
    size_t objectCount() const { return objects_.size(); }

    // Used by the scene loader and the clone: objects built inside a
    // construction get their lifecycle calls when it finishes.
    SceneObject* createConstructing(const std::string& name, Transform* parent);
    // A copy of `source`'s tree, still under construction.
    SceneObject* cloneTree(const SceneObject& source, Transform* parent);
    void finishConstruction(const std::vector<SceneObject*>& roots);
    // Templates of prefabs: kept apart from every scene.
    void markAsset(SceneObject* root);

    // Called by SceneManager at a scene change: destroys every object that is
    // not persistent, at once.
    void unloadSceneObjects();
    void setActiveSceneId(uint64_t id) { activeSceneId_ = id; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;

    void forEachSystem(const std::function<void(System&)>& call);
    void runPhysicsSteps();
    void runStarts();
    void callLive(void (Behaviour::*hook)());
    void cleanup();
    void destroyNow(SceneObject* object);
    void destroyComponentNow(Component* component);

    // Lifecycle.
    void onActivated(SceneObject& root);
    void onDeactivated(SceneObject& root);
    void setHierarchyFlags(SceneObject& object, bool parentActive);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void componentAdded(SceneObject& object, Component& component);
    void addLive(Behaviour& b);
    void removeLive(Behaviour& b);
    void flushLive();
    void reindexLive();
    void rootAdded(SceneObject* object);
    void rootRemoved(SceneObject* object);

    // First in, last out: every object of this World holds a handle into it.
    std::unique_ptr<HandleTable> handles_;
    std::filesystem::path contentRoot_;
    mutable std::filesystem::path photosFolder_;
    double time_ = 0;
    double physicsTime_ = 0;
    float deltaTime_ = 0;
    float frameDelta_ = 0;
    uint64_t frameCount_ = 0;
    bool inPhysics_ = false;
    bool quitRequested_ = false;
    PhaseTimes phaseTimes_;

    Random random_;
    Input input_;
    Screen screen_;
    Assets assets_;
    std::unique_ptr<BackgroundWorker> background_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<DelayedCalls> delayedCalls_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> assetRoots_;
    std::vector<Behaviour*> live_;         // sorted by sequence; null = removed
    std::vector<Behaviour*> pendingLive_;  // enabled while a list was walked
    bool liveHasHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Handle> pendingDestroy_;
    uint64_t nextSequence_ = 1;
    uint64_t activeSceneId_ = 1;
    int constructionDepth_ = 0;

    std::function<std::optional<Vec3>(Vec2)> screenToWorld_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
};

// Short forms for the live World.
inline World& world() { return World::current(); }

}  // namespace toy
