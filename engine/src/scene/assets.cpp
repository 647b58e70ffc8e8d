#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/scene/asset.h"
#include "toy/scene/world.h"

namespace toy {

std::map<std::type_index, Assets::Loader>& Assets::loaders() {
    static std::map<std::type_index, Loader> map;
    return map;
}

std::shared_ptr<Asset> Assets::get(std::type_index type, const nlohmann::json& def) {
    const std::string key = def.is_string() ? def.get<std::string>() : def.dump();
    auto cached = cache_.find({type, key});
    if (cached != cache_.end()) return cached->second.asset;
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
    if (!asset) return nullptr;
    asset->setAssetName(key);
    cache_[{type, key}] = {asset};
    return asset;
}

size_t Assets::sceneChanged() {
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        Cached& c = it->second;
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
