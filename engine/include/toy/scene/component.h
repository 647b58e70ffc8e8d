// Component: a part of a scene object (its transform, a renderer, a behaviour...).
// Components describe their fields and named methods once through describe();
// that description loads them from content, clones them and lets the validator
// and the automation dump see them.
#pragma once

#include <string>
#include <vector>

#include "toy/scene/object.h"

namespace toy {

class Describe;
class SceneObject;
class Transform;
class World;

// In the class body of every component type: its content name.
#define TOY_TYPE(Class)                              \
public:                                              \
    static constexpr const char* kTypeName = #Class; \
    const char* typeName() const override { return kTypeName; }

class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    virtual void describe(Describe&) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& tag) const;

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

}  // namespace toy
