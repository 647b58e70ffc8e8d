// SceneObject: a node of the scene: name, tag, layer, active flag, a transform
// (its first component), further components and, through the transform, children.
// Active in the scene = active itself and every parent active. Objects are made
// and destroyed by their World (createObject, destroy, instantiate).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toy/scene/component.h"
#include "toy/scene/transform.h"

namespace toy {

class World;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables the behaviours of the whole subtree (onDisable, and
    // their routines end); activating again runs onCreate where it has not run yet.
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // The path of names from the root, "Canvas/Panel/Button".
    std::string path() const;
    bool isPersistent() const;
    // Set on prefab templates: not part of any scene, never updated or found.
    bool isAsset() const { return isAsset_; }
    bool isDestroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // By registered type name; null (and one log line) when the type is unknown.
    Component* addComponent(const std::string& typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    SceneObject(World& world, std::string name);
    void attach(std::unique_ptr<Component> component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isAsset_ = false;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    bool constructing_ = false;
    uint64_t sceneId_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->object().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->object().getComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return object_->getComponents<T>();
}

}  // namespace toy
