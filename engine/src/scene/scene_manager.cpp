/*
 * Turns scene and prefab files into objects and decides when one scene gives way to the next. A
 * load only checks the file and records its name; applyPending(), called from World::cleanup(),
 * replaces the scene once the assets being prepared are ready, while loadNow() replaces it at
 * once. Both end in replaceScene(), which builds the objects first and then lets
 * World::finishConstruction() run their hooks. Prefab templates are built on first request and
 * kept by name.
 */
#include "toy/scene/scene_manager.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "content_file.h"
#include "scene_loader.h"
#include "scene_preparation.h"
#include "toy/core/background_worker.h"
#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/content_path.h"
#include "toy/storage/resources.h"

namespace toy {
namespace {

std::optional<nlohmann::json> readContentFile(const std::filesystem::path& path, const std::string& label) {
    return content_file::read(path, label);
}

// A scene or prefab name from content or the command line, refused when it would leave its
// folder ("../prefabs/x" as a scene).
std::optional<std::filesystem::path> contentFile(const std::filesystem::path& folder, const std::string& name,
                                                 const char* what) {
    return content_file::path(folder, name, what);
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) { loadBuild(); }

SceneManager::~SceneManager() = default;

// The file is optional: without it the list stays empty and nothing is logged. A build index is a
// position in build_, so a skipped entry moves the later ones up: ["a", 5, "b"] gives "b" index 1.
bool SceneManager::loadBuild() {
    const auto path = world_.contentRoot() / "build.json";
    if (!std::filesystem::exists(path)) return false;
    auto doc = readContentFile(path, "build.json");
    if (!doc) return false;
    if (!doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        log::error("content error: build.json: expected {\"scenes\": [names...]}");
        return false;
    }
    for (const auto& name : (*doc)["scenes"])
        if (name.is_string())
            build_.push_back(name.get<std::string>());
        else
            log::error("content error: build.json: scene names are strings, got ", name.dump());
    return true;
}

int SceneManager::buildIndex(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    return -1;
}

std::string SceneManager::sceneName(int index) const {
    return index >= 0 && index < int(build_.size()) ? build_[index] : std::string();
}

std::string SceneManager::resolveName(int index) const {
    const std::string name = sceneName(index);
    if (name.empty()) log::error("scene with build index ", index, " is not in the build");
    return name;
}

// Refusals come before any state changes, so a bad name leaves an already queued load, its async
// state and its preparation as they were.
bool SceneManager::load(const std::string& name) {
    const auto file = contentFile(world_.contentRoot() / "scenes", name, "scene");
    if (!file) return false;
    if (!std::filesystem::exists(*file)) {
        log::error("scene '", name, "' couldn't be loaded: it is not in content/scenes");
        return false;
    }
    if (pendingAsync_) pendingAsync_->done = true;  // superseded
    pendingAsync_.reset();
    if (preparing() != name) dropPreparation();
    pendingName_ = name;
    return true;
}

// A file that can't be read just leaves no preparation; replaceScene() reads it again and reports
// what is wrong.
void SceneManager::prepare(const std::string& name) {
    if (!prepareScenes_ || preparing() == name) return;
    dropPreparation();
    const auto file = content_file::path(world_.contentRoot() / "scenes", name, "scene", true);
    const auto doc = file ? content_file::read(*file, name, true) : std::nullopt;
    if (!doc) return;
    const ScenePreparation::PrefabReader readPrefab =
        [this](const std::string& prefab) -> std::optional<nlohmann::json> {
        const auto path = content_file::path(world_.contentRoot() / "prefabs", prefab, "prefab", true);
        return path ? content_file::read(*path, prefab, true) : std::nullopt;
    };
    preparation_ = std::make_unique<ScenePreparation>(world_, name, *doc, readPrefab);
}

std::string SceneManager::preparing() const { return preparation_ ? preparation_->scene() : std::string(); }

void SceneManager::dropPreparation() {
    if (!preparation_) return;
    world_.background().clear();
    world_.assets().adoptPrepared(true);
    preparation_.reset();
}

bool SceneManager::load(int index) {
    const std::string name = resolveName(index);
    return !name.empty() && load(name);
}

// load() has to come first, because it ends the previous async load and clears pendingAsync_,
// which is then set for this one. A refused name gets a state that is already done, so a caller
// waiting on it isn't left waiting.
AsyncLoad SceneManager::loadAsync(const std::string& name) {
    if (!load(name)) return AsyncLoad(std::make_shared<AsyncLoad::State>(AsyncLoad::State{true, 1.0f}));
    prepare(name);
    pendingAsync_ = std::make_shared<AsyncLoad::State>();
    asyncWaitedFrame_ = false;
    return AsyncLoad(pendingAsync_);
}

AsyncLoad SceneManager::loadAsync(int index) {
    const std::string name = resolveName(index);
    if (name.empty()) return AsyncLoad(std::make_shared<AsyncLoad::State>(AsyncLoad::State{true, 1.0f}));
    return loadAsync(name);
}

void SceneManager::applyPending() {
    if (pendingName_.empty()) return;
    // A background load shows progress for a frame at least before the scene replaces the
    // old one; in a window's run every change being prepared waits until its assets are ready.
    const bool waitForAssets = preparation_ && !preparation_->done();
    if ((pendingAsync_ && !asyncWaitedFrame_) || waitForAssets) {
        // The last tenth is kept for the replacement itself: half the jobs done shows 0.45, all of
        // them 0.9, and 1 comes only after replaceScene().
        if (pendingAsync_) pendingAsync_->progress = 0.9f * (preparation_ ? preparation_->progress() : 1.0f);
        asyncWaitedFrame_ = true;
        return;
    }
    // The name is taken out before the scene is built, so a load() made from a hook during
    // replaceScene() stays queued for a later call.
    const std::string name = std::exchange(pendingName_, {});
    replaceScene(name);
    if (pendingAsync_) {
        pendingAsync_->progress = 1.0f;
        pendingAsync_->done = true;
        pendingAsync_.reset();
    }
}

bool SceneManager::loadNow(const std::string& name) {
    pendingName_.clear();
    return replaceScene(name);
}

// The file is read and parsed before anything is torn down, so a missing or broken one returns
// false with the old scene still running.
bool SceneManager::replaceScene(const std::string& name) {
    const std::string label = "scenes/" + name + ".json";
    const auto file = contentFile(world_.contentRoot() / "scenes", name, "scene");
    auto doc = file ? readContentFile(*file, label) : std::nullopt;
    if (!doc) return false;
    // What was made ready for this scene goes into the cache before the scene asks for it.
    if (preparation_ && preparation_->scene() == name) {
        preparation_->finish();
        world_.assets().adoptPrepared(false);
        preparation_.reset();
    }
    dropPreparation();
    world_.unloadSceneObjects();
    // New objects are stamped with the active scene id as they are created, so the id has to
    // change before the loader runs.
    world_.setActiveSceneId(nextSceneId_++);
    activeName_ = name;
    SceneLoader loader(world_, *this, label);
    const auto roots = loader.buildScene(*doc, nullptr);
    // Hooks start only here, once the loader has built the objects and read their fields. onStart
    // comes later still, from World::runStarts().
    world_.finishConstruction(roots);
    world_.assets().sceneChanged();
    sceneLoaded.invoke(name);
    return true;
}

// A failed build isn't stored, so the next request reads the file and logs the error again.
SceneObject* SceneManager::prefab(const std::string& name) {
    for (const auto& [n, root] : prefabs_)
        if (n == name) return root;
    const std::string label = "prefabs/" + name + ".json";
    // prefabsLoading_ is the chain of prefabs being built. If A places B and B places A, the chain
    // is A, B when A is asked for again, and the null returned here ends the recursion.
    if (std::find(prefabsLoading_.begin(), prefabsLoading_.end(), name) != prefabsLoading_.end()) {
        log::error("content error: ", label, ": the prefab contains itself");
        return nullptr;
    }
    const auto file = contentFile(world_.contentRoot() / "prefabs", name, "content error: prefab");
    auto doc = file ? readContentFile(*file, label) : std::nullopt;
    if (!doc) return nullptr;
    prefabsLoading_.push_back(name);
    SceneLoader loader(world_, *this, label);
    SceneObject* root = loader.buildPrefab(*doc, nullptr);
    prefabsLoading_.pop_back();
    if (!root) return nullptr;
    // Marking comes before finishing: finishConstruction() doesn't activate assets, so the
    // template's onCreate and onEnable don't run.
    world_.markAsset(root);
    world_.finishConstruction({root});
    prefabs_.emplace_back(name, root);
    return root;
}

// Unlike prefab(), this keeps nothing by name: each call reads the file again and builds live
// objects. A failure gives an empty list.
std::vector<SceneObject*> SceneManager::instantiateFile(const std::string& relativePath, Transform* parent) {
    const auto file = pathInside(world_.contentRoot(), relativePath, "content error: file");
    auto doc = file ? readContentFile(*file, relativePath) : std::nullopt;
    if (!doc) return {};
    SceneLoader loader(world_, *this, relativePath);
    std::vector<SceneObject*> roots;
    if (doc->contains("objects"))
        roots = loader.buildScene(*doc, parent);
    else if (SceneObject* root = loader.buildPrefab(*doc, parent))
        roots.push_back(root);
    world_.finishConstruction(roots);
    return roots;
}

}  // namespace toy
