/*
 * Walks a parsed scene without building it, to find the assets it names and collect background
 * jobs for them. The walk goes from objects to components and prefabs, and one probe instance of
 * each component type supplies the description that tells which JSON keys hold assets. All of this
 * happens in the constructor; afterwards only the job list matters, which progress() and done()
 * read and finish() completes.
 */
#include "scene_preparation.h"

#include <algorithm>

#include "toy/core/background_job.h"
#include "toy/core/background_worker.h"
#include "toy/scene/component.h"
#include "toy/scene/describe.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

using Json = nlohmann::json;

// As deep as the loader builds objects; prefabs within prefabs count too.
constexpr int kMaxDepth = 32;

}  // namespace

// readPrefab is held by reference and called only during this walk, so it has to live until the
// constructor returns and no longer.
ScenePreparation::ScenePreparation(World& world, std::string scene, const Json& doc,
                                   const PrefabReader& readPrefab)
    : world_(world), scene_(std::move(scene)), readPrefab_(readPrefab) {
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
        for (const Json& object : doc["objects"]) walkObject(object, 0);
    probes_.clear();  // their table goes with this preparation; the jobs need nothing of them
    for (const auto& job : jobs_) world_.background().submit(job);
}

ScenePreparation::~ScenePreparation() = default;

float ScenePreparation::progress() const {
    if (jobs_.empty()) return 1;
    const auto finished =
        std::count_if(jobs_.begin(), jobs_.end(), [](const auto& job) { return job->done(); });
    return float(finished) / float(jobs_.size());
}

bool ScenePreparation::done() const {
    return std::all_of(jobs_.begin(), jobs_.end(), [](const auto& job) { return job->done(); });
}

// loadNow() doesn't wait for done() the way applyPending() does, so jobs may still be open when
// replaceScene() calls this.
void ScenePreparation::finish() {
    for (const auto& job : jobs_) job->run();
}

// Components stay at their object's depth, while children and prefabs go one deeper; depth 32 is
// still read and 33 is not. Malformed parts are passed over in silence.
void ScenePreparation::walkObject(const Json& object, int depth) {
    if (!object.is_object() || depth > kMaxDepth) return;
    if (auto prefab = object.find("prefab"); prefab != object.end() && prefab->is_string()) {
        walkPrefab(prefab->get<std::string>(), depth + 1);
        // Overrides are keyed by component type, so the type comes from the key and not from a
        // "type" entry.
        if (auto overrides = object.find("overrides"); overrides != object.end() && overrides->is_object())
            for (const auto& [type, fields] : overrides->items()) walkComponent(type, fields, depth);
    }
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (const Json& component : *components)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                walkComponent(component["type"].get<std::string>(), component, depth);
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& child : *children) walkObject(child, depth + 1);
}

// The set lets each prefab be read at most once, which also ends cycles: if A names B and B names
// A, the second A isn't inserted and the walk returns.
void ScenePreparation::walkPrefab(const std::string& name, int depth) {
    if (depth > kMaxDepth || !prefabsSeen_.insert(name).second) return;
    if (const auto doc = readPrefab_(name)) walkObject(*doc, depth);
}

void ScenePreparation::walkComponent(const std::string& type, const Json& fields, int depth) {
    Component* component = fields.is_object() ? probe(type) : nullptr;
    if (!component) return;
    Describe described;
    component->describe(described);
    const auto walk = [&](const Json& values) {
        for (const auto& [key, value] : values.items())
            if (const FieldEntry* field = described.find(key))
                walkField(*field->ops, field->value, value, depth);
    };
    walk(fields);
    // Field values may sit beside "type" or under "fields"; both are looked up in the same
    // description, and keys it doesn't know are ignored.
    if (auto inner = fields.find("fields"); inner != fields.end() && inner->is_object()) walk(*inner);
}

void ScenePreparation::walkField(const FieldOps& ops, void* value, const Json& json, int depth) {
    switch (ops.type) {
        case FieldKind::Asset:
            if (!json.is_null() && ops.assetType)
                if (auto job = world_.assets().prepare(std::type_index(*ops.assetType), json))
                    if (std::find(jobs_.begin(), jobs_.end(), job) == jobs_.end())
                        jobs_.push_back(std::move(job));
            return;
        case FieldKind::Ref:
            // {"prefab": "Name"}: the template the scene's load builds.
            if (json.is_object() && json.contains("prefab") && json["prefab"].is_string())
                walkPrefab(json["prefab"].get<std::string>(), depth + 1);
            return;
        case FieldKind::Record: {
            if (!json.is_object()) return;
            Describe described;
            ops.describe(value, described);
            for (const auto& [key, inner] : json.items())
                if (const FieldEntry* field = described.find(key))
                    walkField(*field->ops, field->value, inner, depth);
            return;
        }
        case FieldKind::Array: {
            if (!json.is_array() || !ops.element || json.empty()) return;
            // One element of the probe's list stands for them all.
            void* element = ops.append(value);
            for (const Json& item : json) walkField(*ops.element, element, item, depth);
            // Takes the borrowed element off again, so the next component of this type finds the
            // probe's list as it was.
            ops.dropLast(value);
            return;
        }
        default:
            return;
    }
}

// An unknown type is stored as null, so the registry is asked once per type name.
Component* ScenePreparation::probe(const std::string& type) {
    if (auto found = probes_.find(type); found != probes_.end()) return found->second.get();
    const TypeInfo* info = TypeRegistry::find(type);
    std::unique_ptr<Component> component;
    if (info && info->create) {
        // Made in a table of its own: the World's objects keep their ids and counts.
        HandleTable& worldTable = HandleTable::current();
        HandleTable::makeCurrent(&probeTable_);
        component = info->create();
        HandleTable::makeCurrent(&worldTable);
    }
    return probes_.emplace(type, std::move(component)).first->second.get();
}

}  // namespace toy
