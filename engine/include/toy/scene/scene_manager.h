// Scenes: content/scenes/<name>.json files; content/build.json lists them in
// build order (index 0 the intro, 1 "MainMenu"). A load replaces the current
// scene at the end of the frame; a background load one frame later at the soonest.
// With prepareScenes (a window's run), a background load, or a load that prepare()
// announced (a fade covering the screen first), first makes the new scene's assets ready
// off the frame (ScenePreparation: sounds made, shapes drawn; their share is the load's
// progress), and the scene is replaced once they are ready; a load of another scene drops
// the work not started. Without it (fixed-step runs and tests, which must play the same
// every time and draw little) scenes load on the frame, as they always did.
// sceneLoaded is invoked after the new scene's objects were created and enabled, before
// their first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/scene/event.h"

namespace toy {

class ScenePreparation;
class SceneObject;
class Transform;
class World;

class AsyncLoad {
public:
    struct State {
        bool done = false;
        float progress = 0;
    };
    AsyncLoad() = default;
    explicit AsyncLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool isDone() const { return state_ && state_->done; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool valid() const { return state_ != nullptr; }

private:
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // False (and one log line) when the scene is not in the build.
    bool load(const std::string& name);
    bool load(int buildIndex);
    AsyncLoad loadAsync(const std::string& name);
    AsyncLoad loadAsync(int buildIndex);
    // Replaces the scene at once (program start, tests).
    bool loadNow(const std::string& name);
    // Starts making the scene's assets ready, for a load to come (a fade that covers the
    // screen first). Quiet about a scene that is missing or broken: its load says so.
    void prepare(const std::string& name);
    void setPrepareScenes(bool prepare) { prepareScenes_ = prepare; }
    // The scene whose assets are being made ready, or empty.
    std::string preparing() const;

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return buildIndex(activeName_); }
    int buildIndex(const std::string& name) const;
    const std::vector<std::string>& buildScenes() const { return build_; }
    std::string sceneName(int buildIndex) const;

    Event<const std::string&> sceneLoaded;

    // A prefab's template (content/prefabs/<name>.json), loaded on first use.
    SceneObject* prefab(const std::string& name);
    // Builds objects from a content file under `parent`; returns the roots made.
    std::vector<SceneObject*> instantiateFile(const std::string& relativePath, Transform* parent = nullptr);

    // Frame cleanup: a requested change happens here.
    void applyPending();
    bool hasPending() const { return !pendingName_.empty(); }

private:
    bool loadBuild();
    bool replaceScene(const std::string& name);
    std::string resolveName(int buildIndex) const;
    void dropPreparation();

    World& world_;
    std::vector<std::string> build_;
    std::string activeName_;
    std::string pendingName_;
    std::shared_ptr<AsyncLoad::State> pendingAsync_;
    bool asyncWaitedFrame_ = false;
    bool prepareScenes_ = false;
    std::unique_ptr<ScenePreparation> preparation_;
    std::vector<std::pair<std::string, SceneObject*>> prefabs_;
    std::vector<std::string> prefabsLoading_;  // the chain of prefabs being built, to stop cycles
    uint64_t nextSceneId_ = 2;
};

}  // namespace toy
