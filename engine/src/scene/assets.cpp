/*
 * Keeps loaded assets by type and definition, so that equal definitions share one object. get()
 * looks in the cache, then among the jobs made by prepare(), and only then calls the registered
 * loader. adoptPrepared() moves the results of finished jobs into the cache, and sceneChanged()
 * lets go of assets that have gone unused for long enough.
 */
#include <nlohmann/json.hpp>

#include "toy/core/background_job.h"
#include "toy/core/log.h"
#include "toy/scene/asset.h"
#include "toy/scene/world.h"

namespace toy {

// Built on first use, because loaders register from static initialisers, whose order across source
// files is not fixed.
std::map<std::type_index, Assets::Loader>& Assets::loaders() {
    static std::map<std::type_index, Loader> map;
    return map;
}

std::map<std::type_index, Assets::Preparer>& Assets::preparers() {
    static std::map<std::type_index, Preparer> map;
    return map;
}

namespace {

// A string is its own key and anything else is keyed by its JSON text. The key also becomes the
// asset's name.
std::string keyOf(const nlohmann::json& def) { return def.is_string() ? def.get<std::string>() : def.dump(); }

}  // namespace

std::shared_ptr<Asset> Assets::get(std::type_index type, const nlohmann::json& def) {
    const std::string key = keyOf(def);
    auto cached = cache_.find({type, key});
    if (cached != cache_.end()) return cached->second.asset;
    // Being prepared: its job's result (waited for, or made here), and its log lines.
    if (auto prepared = prepared_.find({type, key}); prepared != prepared_.end()) {
        // Taken out of the map first, so the entry is gone whatever the job yields. A job that
        // made nothing gives null here; the next get() then goes to the loader.
        const Prepared p = std::move(prepared->second);
        prepared_.erase(prepared);
        p.job->run();
        p.job->deliverLog();
        if (*p.result) adopt(type, key, *p.result);
        return *p.result;
    }
    auto loader = loaders().find(type);
    if (loader == loaders().end()) {
        log::error("no loader for assets of type ", type.name(), " (asset ", key, ")");
        return nullptr;
    }
    AssetContext ctx{world_, world_.contentRoot()};
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->second(def, ctx);
    } catch (const std::exception& e) {
        log::error("asset ", key, " could not be loaded: ", e.what());
    }
    // A failure is not cached, so the next request tries again.
    if (!asset) return nullptr;
    adopt(type, key, asset);
    return asset;
}

void Assets::adopt(std::type_index type, const std::string& key, std::shared_ptr<Asset> asset) {
    asset->setAssetName(key);
    cache_[{type, key}] = {std::move(asset)};
}

std::shared_ptr<BackgroundJob> Assets::prepare(std::type_index type, const nlohmann::json& def) {
    const std::string key = keyOf(def);
    if (auto cached = cache_.find({type, key}); cached != cache_.end())
        return cached->second.asset->prepare();
    if (auto prepared = prepared_.find({type, key}); prepared != prepared_.end()) return prepared->second.job;
    auto preparer = preparers().find(type);
    if (preparer == preparers().end()) return nullptr;
    // A slot shared by the job and the map entry: the job fills it, and it stays valid for the job
    // even if the entry is dropped.
    auto result = std::make_shared<std::shared_ptr<Asset>>();
    // The job works on its own copies; what it made is handed over on the frame's thread. A
    // sprite's pixels are made in the same job, after the sprite itself.
    auto job = std::make_shared<BackgroundJob>(
        "asset " + key, [load = preparer->second, def, root = world_.contentRoot(), result] {
            std::shared_ptr<Asset> asset = load(def, root);
            if (!asset) return;
            if (auto pixels = asset->prepare()) pixels->run();
            *result = std::move(asset);
        });
    prepared_[{type, key}] = {job, result};
    return job;
}

void Assets::adoptPrepared(bool dropUnfinished) {
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        const Prepared& p = it->second;
        if (!p.job->done()) {
            it = dropUnfinished ? prepared_.erase(it) : std::next(it);
            continue;
        }
        // One that failed is left for its load to report, as it would without preparing.
        if (*p.result) {
            p.job->deliverLog();
            // An asset already cached under this key stays, so its holders keep sharing one
            // object.
            if (!cache_.count(it->first)) adopt(it->first.first, it->first.second, *p.result);
        }
        it = prepared_.erase(it);
    }
}

size_t Assets::sceneChanged() {
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        Cached& c = it->second;
        // A count of 1 means that only the cache holds the asset. With kIdleScenes at n, it goes
        // at the change that finds it idle for the (n+1)th time in a row; any use in between
        // starts the count afresh.
        c.idleScenes = c.asset.use_count() == 1 ? c.idleScenes + 1 : 0;
        if (!c.kept && c.idleScenes > kIdleScenes) {
            it = cache_.erase(it);
            ++released;
        } else {
            c.asset->onSceneChanged();
            ++it;
        }
    }
    return released;
}

std::shared_ptr<Asset> Assets::load(std::type_index type, const std::string& name) {
    return get(type, nlohmann::json(name));
}

}  // namespace toy
