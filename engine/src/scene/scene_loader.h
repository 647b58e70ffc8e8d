// Builds scene objects from a content file: a scene ({"objects": [...]}) or a
// prefab (one object with children). Objects are made first, fields are read
// second, so that references may point anywhere in the file. Every content
// error is one log line naming the file, the object and the field; the item is
// skipped and the rest loads.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "toy/scene/read_context.h"

namespace toy {

class Component;
class SceneManager;
class SceneObject;
class Transform;
class World;

class SceneLoader final : public ReadContext {
public:
    SceneLoader(World& world, SceneManager& scenes, std::string file);

    // Objects stay under construction: the caller finishes them (lifecycle calls).
    std::vector<SceneObject*> buildScene(const nlohmann::json& doc, Transform* parent);
    SceneObject* buildPrefab(const nlohmann::json& doc, Transform* parent);

    SceneObject* resolveObject(const std::string& id) override;
    SceneObject* prefab(const std::string& name) override;
    Assets& assets() override;
    void error(const std::string& message) override;

    int errors() const { return errors_; }

private:
    struct Scope {
        std::string file;
        std::unordered_map<std::string, SceneObject*> ids;
        std::vector<SceneObject*> objects;  // file order, for lookups by name
    };
    struct PendingFields {
        Component* component;
        nlohmann::json fields;
        Scope* scope;
        std::string objectPath;
    };

    SceneObject* buildObject(const nlohmann::json& j, Transform* parent, Scope& scope);
    SceneObject* buildPrefabInstance(const nlohmann::json& j, Transform* parent, Scope& scope);
    void applyPlacement(SceneObject& o, const nlohmann::json& j);
    void addComponent(SceneObject& o, const nlohmann::json& j, Scope& scope);
    void readFields(PendingFields& pending);
    void readAllFields();
    void place(const std::string& file, const std::string& objectPath, const std::string& field);
    // Runs a step of the build; a JSON type error inside it becomes a content error.
    template <class Build>
    void guarded(Build build);

    World& world_;
    SceneManager& scenes_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingFields> pending_;
    Scope* current_ = nullptr;
    std::string where_;
    int errors_ = 0;
    int objectDepth_ = 0;  // of the object being built, below the file's top level
};

}  // namespace toy
