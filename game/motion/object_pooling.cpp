/*
 * Stocks each accepted tag with inactive copies at start, then answers requests by scanning that
 * tag's list for a copy not active in the hierarchy. Handing a copy out marks nothing: until the
 * caller activates it, the next request can return the same object. The lists in poolDictionary
 * are shared by lookup, growth, mass deactivation and destruction, while poolTags serves only the
 * random draw.
 */
#include "motion/object_pooling.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ObjectPooling);

void ObjectPooling::Pool::describe(toy::Describe& d) {
    d.field("tag", tag).field("Prefab", Prefab).field("sinze", sinze);
}

void ObjectPooling::describe(toy::Describe& d) {
    d.field("objectParent", objectParent)
        .field("pools", pools)
        .field("CanSpawnNews", CanSpawnNews)
        .field("MaxSpawnersNews", MaxSpawnersNews);
    d.method("DeactiveAll", &ObjectPooling::DeactiveAll).method("DestroyAll", &ObjectPooling::DestroyAll);
}

void ObjectPooling::onStart() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // The first pool with a tag wins. Both checks come before any copy is made, so a skipped
        // pool leaves nothing in the scene.
        if (poolDictionary.contains(pool.tag)) {
            toy::log::error("ObjectPooling '", name(), "': a second pool with the tag '", pool.tag,
                            "' is skipped");
            continue;
        }
        if (!pool.Prefab) {
            toy::log::error("ObjectPooling '", name(), "': the pool '", pool.tag, "' has no Prefab");
            continue;
        }
        std::vector<toy::Ref<toy::SceneObject>> copies;
        // A sinze of zero or less makes no copies, but the tag is still filed, so GetObjPool knows
        // it and can grow it from the Prefab.
        for (int i = 0; i < pool.sinze; ++i) copies.emplace_back(makeCopy(*pool.Prefab));
        poolDictionary[pool.tag] = std::move(copies);
        poolTags.push_back(pool.tag);
    }
}

toy::SceneObject* ObjectPooling::GetObjPool(const std::string& tag) {
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        toy::log::error("Error pooling no contine", tag);
        return nullptr;
    }
    auto& copies = found->second;
    // A copy destroyed elsewhere is no longer one of ours, and no longer counts towards the limit.
    std::erase_if(copies,
                  [](const toy::Ref<toy::SceneObject>& copy) { return !copy || copy->isDestroyRequested(); });
    // The erase above leaves only live references, so they can be dereferenced here without a
    // check.
    for (const auto& copy : copies)
        if (!copy->activeInHierarchy()) return copy.get();
    // The limit counts all copies of the tag, the first stock included: with sinze 5 and
    // MaxSpawnersNews 8, three more can be added; with MaxSpawnersNews 5, none.
    if (CanSpawnNews && int(copies.size()) < MaxSpawnersNews) return grow(tag, copies);
    return nullptr;
}

toy::SceneObject* ObjectPooling::grow(const std::string& tag,
                                      std::vector<toy::Ref<toy::SceneObject>>& copies) {
    const toy::SceneObject* source = nullptr;
    // Growth happens only when no copy is free, so the one cloned here is in use and active;
    // makeCopy switches the clone off.
    if (!copies.empty()) {
        source = copies.front().get();
    } else {
        // Every copy is gone (or none was made): the template serves instead.
        const auto pool =
            std::find_if(pools.begin(), pools.end(), [&](const Pool& p) { return p.tag == tag; });
        if (pool != pools.end()) source = pool->Prefab.get();
    }
    if (!source) return nullptr;
    toy::SceneObject* copy = makeCopy(*source);
    copies.emplace_back(copy);
    return copy;
}

toy::SceneObject* ObjectPooling::makeCopy(const toy::SceneObject& source) {
    toy::SceneObject* copy = world().instantiate(source, &transform());
    copy->setActive(false);
    copy->transform().setParent(objectParent.get());
    return copy;
}

// References can be empty here, because dead copies are pruned only in GetObjPool.
void ObjectPooling::DeactiveAll() {
    for (auto& [tag, copies] : poolDictionary)
        for (const auto& copy : copies)
            if (copy) copy->setActive(false);
}

void ObjectPooling::DestroyAll() {
    for (auto& [tag, copies] : poolDictionary)
        for (const auto& copy : copies)
            if (copy) world().destroy(copy.get());
    // The lists go with the copies, so GetObjPool then finds no tag and returns null even with
    // CanSpawnNews set.
    poolDictionary.clear();
}

toy::SceneObject* ObjectPooling::GetAletoryObj() {
    if (poolTags.empty()) {
        toy::log::warning("ObjectPooling '", name(), "' has no pools to draw from");
        return nullptr;
    }
    // The draw is among tags, not copies, so a large pool is not favoured for its size. The draw
    // can still yield null when that tag is exhausted.
    return GetObjPool(poolTags[size_t(world().random().range(0, int(poolTags.size())))]);
}
