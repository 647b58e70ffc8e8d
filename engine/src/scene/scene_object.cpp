/*
 * Implements an object as an owned list of components plus an active state that depends on its
 * ancestors. The Transform sits first in the list, and components added later go through attach(),
 * which links them and informs the World. Components answer questions about name, tag and world by
 * asking their object.
 */
#include "toy/scene/scene_object.h"

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->object_ = this;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components before the transform: they may still look at it.
    while (components_.size() > 1) components_.pop_back();
}

// Changes the object's own flag, then tells the World only if the effective state changed. Under
// an inactive parent, setActive(true) is remembered but activates nothing yet.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (constructing_ || isAsset_) return;
    const Transform* parent = transform_->parent();
    const bool parentActive = !parent || parent->object().activeInHierarchy();
    const bool was = activeInHierarchy_;
    world_->setHierarchyFlags(*this, parentActive);
    if (activeInHierarchy_ == was) return;
    if (activeInHierarchy_)
        world_->onActivated(*this);
    else
        world_->onDeactivated(*this);
}

// Walks up and prepends each name, giving "Root/Arm/Hand" for Hand.
std::string SceneObject::path() const {
    std::string out = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) out = t->object().name() + "/" + out;
    return out;
}

bool SceneObject::isPersistent() const { return persistent_; }

Component* SceneObject::addComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::find(typeName);
    if (!info || !info->create) {
        log::error("unknown component type '", typeName, "' on '", name_, "'");
        return nullptr;
    }
    auto component = info->create();
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Linked before the World is told, because the component reaches its world, transform and name
    // through object_.
    c.object_ = this;
    components_.push_back(std::move(component));
    world_->componentAdded(*this, c);
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::compareTag(const std::string& tag) const { return object_->tag() == tag; }

}  // namespace toy
