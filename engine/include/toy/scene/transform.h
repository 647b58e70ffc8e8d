// Transform: where a scene object is. Local position, rotation and scale relative
// to the parent; ordered children; world <-> local conversion. The world matrix is
// cached and recomputed on demand; version() changes whenever it may have changed.
// UI elements also carry rect data (anchors, pivot, anchored position, size).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include "toy/core/math.h"
#include "toy/scene/component.h"

namespace toy {

struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class Transform final : public Component {
    TOY_TYPE(Transform)

public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // Scale in world space, ignoring skew from rotated parents.
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    void translate(const Vec3& delta) { setPosition(position() + delta); }
    // Turns about the local axes by Euler degrees.
    void rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }

    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorldPosition: the object stays where it is in the world (its local
    // values change); otherwise its local values stay and it moves with the parent.
    void setParent(Transform* parent, bool keepWorldPosition = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* ancestor) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }

    uint64_t version() const { return version_; }

    RectData* rect() { return rect_.get(); }
    const RectData* rect() const { return rect_.get(); }
    RectData& makeRect();

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void detachFromParent();
    std::vector<Transform*>& siblings();

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = glm::identity<Quat>();
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
    std::unique_ptr<RectData> rect_;
};

}  // namespace toy
