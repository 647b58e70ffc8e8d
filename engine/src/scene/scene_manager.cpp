#include "toy/scene/scene_manager.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "scene_loader.h"
#include "toy/core/json_depth.h"
#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/content_path.h"
#include "toy/storage/resources.h"

namespace toy {
namespace {

std::optional<nlohmann::json> readContentFile(const std::filesystem::path& path, const std::string& label) {
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, error)) in.open(path);
    if (!in.is_open()) {
        log::error("content error: ", label, ": file not found (", path.string(), ")");
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        log::error("content error: ", label, ": malformed JSON");
        return std::nullopt;
    }
    if (!jsonDepthWithin(doc)) {
        log::error("content error: ", label, ": nested deeper than ", kMaxJsonDepth, " levels; not loaded");
        return std::nullopt;
    }
    return doc;
}

// A scene or prefab name from content or the command line, refused when it would leave its
// folder ("../prefabs/x" as a scene).
std::optional<std::filesystem::path> contentFile(const std::filesystem::path& folder, const std::string& name,
                                                 const char* what) {
    return pathInside(folder, name + ".json", what);
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) { loadBuild(); }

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

bool SceneManager::load(const std::string& name) {
    const auto file = contentFile(world_.contentRoot() / "scenes", name, "scene");
    if (!file) return false;
    if (!std::filesystem::exists(*file)) {
        log::error("scene '", name, "' couldn't be loaded: it is not in content/scenes");
        return false;
    }
    if (pendingAsync_) pendingAsync_->done = true;  // superseded
    pendingAsync_.reset();
    pendingName_ = name;
    return true;
}

bool SceneManager::load(int index) {
    const std::string name = resolveName(index);
    return !name.empty() && load(name);
}

AsyncLoad SceneManager::loadAsync(const std::string& name) {
    if (!load(name)) return AsyncLoad(std::make_shared<AsyncLoad::State>(AsyncLoad::State{true, 1.0f}));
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
    // A background load shows progress for a frame before the scene replaces the old one.
    if (pendingAsync_ && !asyncWaitedFrame_) {
        asyncWaitedFrame_ = true;
        pendingAsync_->progress = 0.9f;
        return;
    }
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

bool SceneManager::replaceScene(const std::string& name) {
    const std::string label = "scenes/" + name + ".json";
    const auto file = contentFile(world_.contentRoot() / "scenes", name, "scene");
    auto doc = file ? readContentFile(*file, label) : std::nullopt;
    if (!doc) return false;
    world_.unloadSceneObjects();
    world_.setActiveSceneId(nextSceneId_++);
    activeName_ = name;
    SceneLoader loader(world_, *this, label);
    const auto roots = loader.buildScene(*doc, nullptr);
    world_.finishConstruction(roots);
    world_.assets().sceneChanged();
    sceneLoaded.invoke(name);
    return true;
}

SceneObject* SceneManager::prefab(const std::string& name) {
    for (const auto& [n, root] : prefabs_)
        if (n == name) return root;
    const std::string label = "prefabs/" + name + ".json";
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
    world_.markAsset(root);
    world_.finishConstruction({root});
    prefabs_.emplace_back(name, root);
    return root;
}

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
