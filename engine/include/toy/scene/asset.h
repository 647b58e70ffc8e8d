// Assets: things content names that are not scene objects (sprites, audio clips,
// fonts, puppets...). Each asset type registers a loader; a World caches loaded
// assets by their definition, which is a name ("sprites/star") or an inline
// JSON object describing a placeholder. The cache lets go of what the scenes that
// used it no longer need (see sceneChanged), so a long run holds the assets of the
// scene on screen and the one before it, not of every scene it has visited.
// Types whose loading needs nothing of the World (sprites, sound clips) also register a
// preparer: prepare() then loads them off the frame, and get() takes the result.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace toy {

class BackgroundJob;
class World;

class Asset {
public:
    virtual ~Asset() = default;
    // The definition it was loaded from: a name, or the inline JSON as text.
    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }
    // Called by the cache at each scene change while it keeps the asset (a prefab template or
    // a persistent object may hold it for the whole run): the asset may let go of what it can
    // make again and did not need while the scene just left was on screen.
    virtual void onSceneChanged() {}
    // Work its first use would do on the frame (a shape's pixels), as a job to run before;
    // none when there is nothing to make.
    virtual std::shared_ptr<BackgroundJob> prepare() { return nullptr; }

private:
    std::string assetName_;
};

struct AssetContext {
    World& world;
    std::filesystem::path contentRoot;
};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const nlohmann::json& def, AssetContext&)>;

    explicit Assets(World& world) : world_(world) {}

    // A loader logs its own failures and returns null.
    template <class T>
    static void addLoader(std::function<std::shared_ptr<T>(const nlohmann::json&, AssetContext&)> load) {
        loaders()[std::type_index(typeid(T))] = [load](const nlohmann::json& def, AssetContext& ctx) {
            return std::static_pointer_cast<Asset>(load(def, ctx));
        };
    }
    static bool hasLoader(std::type_index type) { return loaders().count(type) > 0; }

    // A loader that may run on another thread: it reads files and `def` only, and logs.
    using Preparer = std::function<std::shared_ptr<Asset>(const nlohmann::json& def,
                                                          const std::filesystem::path& contentRoot)>;
    template <class T>
    static void addPreparer(
        std::function<std::shared_ptr<T>(const nlohmann::json&, const std::filesystem::path&)> load) {
        preparers()[std::type_index(typeid(T))] = [load](const nlohmann::json& def,
                                                         const std::filesystem::path& root) {
            return std::static_pointer_cast<Asset>(load(def, root));
        };
    }
    // The job that gets `def` ready before it is asked for: its loading when it is not cached
    // (and its type has a preparer), else what its first use would make (Asset::prepare).
    // None when there is nothing to do. The frame's thread only, like the cache.
    std::shared_ptr<BackgroundJob> prepare(std::type_index type, const nlohmann::json& def);
    // Prepared assets that are ready go into the cache; the jobs not yet done are dropped
    // with `dropUnfinished` (a load replaced by another), else left for get() to wait for.
    void adoptPrepared(bool dropUnfinished);
    size_t preparing() const { return prepared_.size(); }

    template <class T>
    std::shared_ptr<T> get(const nlohmann::json& def) {
        return std::static_pointer_cast<T>(get(std::type_index(typeid(T)), def));
    }
    template <class T>
    std::shared_ptr<T> load(const std::string& name) {
        return std::static_pointer_cast<T>(load(std::type_index(typeid(T)), name));
    }
    std::shared_ptr<Asset> get(std::type_index type, const nlohmann::json& def);
    std::shared_ptr<Asset> load(std::type_index type, const std::string& name);
    // Puts an asset made in code under a name, so content and code can share it.
    // It stays for the whole run.
    template <class T>
    void put(const std::string& name, std::shared_ptr<T> asset) {
        asset->setAssetName(name);
        cache_[{std::type_index(typeid(T)), name}] = {asset, 0, true};
    }
    void clear() {
        cache_.clear();
        prepared_.clear();
    }

    // Scene changes an asset stays cached with nothing but the cache holding it, so that
    // going back to the scene just left (the menu between two games) finds it loaded.
    static constexpr int kIdleScenes = 1;
    // Called after each scene change, once the new scene holds what it uses: an asset that
    // nothing else has held for more than kIdleScenes changes is let go, the others are told
    // (onSceneChanged). Returns how many were let go.
    size_t sceneChanged();
    size_t size() const { return cache_.size(); }

private:
    static std::map<std::type_index, Loader>& loaders();
    static std::map<std::type_index, Preparer>& preparers();
    void adopt(std::type_index type, const std::string& key, std::shared_ptr<Asset> asset);
    World& world_;
    struct Cached {
        std::shared_ptr<Asset> asset;
        int idleScenes = 0;  // scene changes in a row that found it held by the cache alone
        bool kept = false;   // put by code: never let go
    };
    std::map<std::pair<std::type_index, std::string>, Cached> cache_;
    struct Prepared {
        std::shared_ptr<BackgroundJob> job;
        std::shared_ptr<std::shared_ptr<Asset>> result;  // written by the job
    };
    std::map<std::pair<std::type_index, std::string>, Prepared> prepared_;
};

}  // namespace toy
