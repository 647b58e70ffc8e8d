// ScenePreparation: the assets a scene file names, made ready off the frame before the scene
// replaces the old one. It finds them as the load will: through each component's description
// (the fields that hold assets, in records and lists too) in the scene, in the prefabs it
// names and in their overrides; then asks the asset cache for each one's job (a sound made, a
// shape's pixels drawn) and hands the jobs to the World's background worker. Reading files
// ahead is quiet: the load itself reports what is wrong.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "handle_table.h"

namespace toy {

class BackgroundJob;
class Component;
struct FieldOps;
class World;

class ScenePreparation {
public:
    // The parsed file of a prefab, or none.
    using PrefabReader = std::function<std::optional<nlohmann::json>(const std::string& name)>;

    ScenePreparation(World& world, std::string scene, const nlohmann::json& doc,
                     const PrefabReader& readPrefab);
    ~ScenePreparation();
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

    const std::string& scene() const { return scene_; }
    size_t jobs() const { return jobs_.size(); }
    // The share of the jobs done, 1 when there are none.
    float progress() const;
    bool done() const;
    // On the frame: runs what has not started and waits for what runs.
    void finish();

private:
    void walkObject(const nlohmann::json& object, int depth);
    void walkPrefab(const std::string& name, int depth);
    void walkComponent(const std::string& type, const nlohmann::json& fields, int depth);
    void walkField(const FieldOps& ops, void* value, const nlohmann::json& json, int depth);
    Component* probe(const std::string& type);

    World& world_;
    std::string scene_;
    const PrefabReader& readPrefab_;
    std::set<std::string> prefabsSeen_;
    // One component of each type named, made apart from the World, to read descriptions from.
    HandleTable probeTable_;
    std::map<std::string, std::unique_ptr<Component>> probes_;
    std::vector<std::shared_ptr<BackgroundJob>> jobs_;
};

}  // namespace toy
