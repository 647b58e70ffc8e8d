/*
 * Keeps a tree of local positions, rotations and scales, with world matrices computed on demand.
 * Setters store the local value and call markDirty(), which invalidates the subtree;
 * localToWorld() rebuilds a matrix from the parent's when it is next needed. World-space setters
 * convert to local values first. setParent() also keeps the World's list of roots and the active
 * state of the object in step with the tree.
 */
#include "toy/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"

namespace toy {
namespace {
// Shared by all transforms, so no two changes get the same version number.
uint64_t nextVersion = 1;
}

void Transform::markDirty() {
    // A dirty node's subtree is dirty already: nothing cached below it survives.
    version_ = nextVersion++;
    if (dirty_) {
        for (Transform* c : children_)
            if (!c->dirty_) c->markDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // Repeated products drift from unit length, and a quaternion that isn't unit length would
    // distort the matrix.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Applied to a point from right to left: scale, then rotation, then translation.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        // Asking the parent first cleans the ancestors too. That is why a dirty node has dirty
        // children, which lets markDirty() pass over them.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(const Quat& world) {
    // Solves parent * local = world for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Multiplies scales axis by axis up the tree. Under a rotated parent with uneven scale the true
// matrix also has shear, which this can't express.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

// Through rotation and scale rather than the inverse matrix: a parent flattened to
// scale 0 on one axis (an element shrunk to nothing) still places its children.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 turned = glm::inverse(rotation()) * (world - position());
    const Vec3 s = lossyScale();
    return {s.x != 0 ? turned.x / s.x : 0, s.y != 0 ? turned.y / s.y : 0, s.z != 0 ? turned.z / s.z : 0};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Moves the node and its subtree under another parent, or makes it a root when parent is null.
// Without keepWorldPosition the local values stay, so the object moves along with its new parent.
void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(this))) return;  // would make a cycle
    // World values depend on the old parent, so they must be taken before the links change.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    SceneObject& self = object();
    World& world = self.world();
    // Noted now because detachFromParent() clears parent_.
    const bool wasRoot = parent_ == nullptr;
    detachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (wasRoot) world.rootRemoved(&self);
    } else {
        world.rootAdded(&self);
    }
    if (keepWorldPosition) {
        // With the parent at x = 4 and scale 2, a world x of 10 becomes local (10 - 4) / 2 = 3.
        localPosition_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
        // An axis where the parent's scale is 0 can't be divided out, so the world scale is stored
        // as it is.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    markDirty();
    if (!self.constructing_ && !self.isAsset_) {
        // The new parent may be active where the old one wasn't, or the reverse, so the effective
        // state is worked out again and a change is announced.
        const bool parentActive = !parent || parent->object().activeInHierarchy();
        const bool was = self.activeInHierarchy();
        world.setHierarchyFlags(self, parentActive);
        if (self.activeInHierarchy() != was) {
            if (self.activeInHierarchy())
                world.onActivated(self);
            else
                world.onDeactivated(self);
        }
    }
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index];
}

// Follows a path such as "arm/hand" one name at a time. If the first "arm" has no "hand", the next
// child named "arm" is tried. Returns null when no branch matches.
Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Needs a parent: roots are listed by the World instead.
std::vector<Transform*>& Transform::siblings() { return parent_->children_; }

int Transform::siblingIndex() const {
    if (!parent_) {
        const auto& roots = object().world().roots();
        auto it = std::find(roots.begin(), roots.end(), &object());
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    const auto& list = parent_->children_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts places after the node has been taken out: in A, B, C, moving A to 1 gives B, A,
// C. An index out of range puts it last.
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;  // the order of roots carries no meaning
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (index < 0 || index > int(list.size())) index = int(list.size());
    list.insert(list.begin() + index, this);
    markDirty();
}

// Creates the rect on first request; later calls return the same one with its values kept.
RectData& Transform::makeRect() {
    if (!rect_) rect_ = std::make_unique<RectData>();
    return *rect_;
}

}  // namespace toy
