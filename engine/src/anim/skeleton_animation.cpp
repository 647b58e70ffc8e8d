/*
 * Plays skeletal animation on a hierarchy of scene objects. build creates or adopts one object per
 * bone and records its rest in the rig; the animation system then drives advance, which updates
 * the state, fills a pose, writes it through the rig and runs the constraints. bones_, the rig's
 * parts and the data's bone list share one index, so they must be filled together. Entry points
 * that need bones call build first, which does nothing while the data is unchanged.
 */
#include "toy/anim/skeleton_animation.h"

#include <algorithm>
#include <deque>

#include "toy/anim/animation_system.h"
#include "toy/anim/bone_constraint.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

// The object called `name` anywhere below `root`, nearest first.
SceneObject* findBelow(Transform& root, const std::string& name) {
    // A queue makes the search breadth-first, so a direct child wins over a deeper object of the
    // same name. The root itself is not considered.
    std::deque<Transform*> open(root.children().begin(), root.children().end());
    while (!open.empty()) {
        Transform* t = open.front();
        open.pop_front();
        if (t->object().name() == name) return &t->object();
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
    return nullptr;
}

}  // namespace

void SkeletonAnimation::setSkeletonData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    build();
}

AnimationState& SkeletonAnimation::state() {
    build();
    return state_;
}

// Gives null without data, for an unknown name, or when the bone's object no longer exists.
Transform* SkeletonAnimation::findBone(const std::string& name) {
    build();
    const int index = data_ ? data_->findBone(name) : -1;
    if (index < 0) return nullptr;
    SceneObject* bone = bones_[index].get();
    return bone ? &bone->transform() : nullptr;
}

void SkeletonAnimation::setSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    applySorting();
}

void SkeletonAnimation::setSortingOrder(int order) {
    sortingOrder_ = order;
    applySorting();
}

void SkeletonAnimation::playAnimation(const std::string& name) { state().setAnimation(0, name, loop_); }

void SkeletonAnimation::build() {
    // Compares pointers, which makes repeated calls cheap. Changing the contents of the same data
    // object would not trigger a rebuild.
    if (builtFrom_ == data_) return;
    builtFrom_ = data_;
    state_.setData(data_);
    bones_.clear();
    rig_.clear();
    if (!data_) return;
    for (const SkeletonData::Bone& bone : data_->bones()) {
        // The data lists a parent before its children, so bones_ already holds the parent's entry
        // at this point.
        SceneObject* parentBone = bone.parent >= 0 ? bones_[bone.parent].get() : nullptr;
        Transform* parent = parentBone ? &parentBone->transform() : &transform();
        // An object that already has the bone's name is reused, so whatever else is attached to it
        // stays. It is moved under the right parent if needed, and its local transform is then
        // overwritten apart from z.
        SceneObject* object = findBelow(transform(), bone.name);
        if (!object)
            object = world().createObject(bone.name, parent);
        else if (object->transform().parent() != parent)
            object->transform().setParent(parent, false);
        Transform& t = object->transform();
        t.setLocalPosition({bone.position, t.localPosition().z});
        t.setLocalRotation(quatFromZ(bone.rotation));
        t.setLocalScale({bone.scale, 1});
        if (bone.sprite) {
            auto* renderer = object->getComponent<SpriteRenderer>();
            if (!renderer) renderer = object->addComponent<SpriteRenderer>();
            renderer->setSprite(bone.sprite);
            renderer->setColor(bone.color);
        }
        bones_.push_back(object);
        // Rest is read only after the transform and colour are set, so it reflects the bone's
        // description and not what a reused object had before.
        rig_.add(&t, Rig::restOf(t));
    }
    applySorting();
}

void SkeletonAnimation::applySorting() {
    // While the data has changed but build has not run, bones_ belongs to the old data and its
    // indices can't be used with the new list. build calls this again at its end.
    if (!data_ || builtFrom_ != data_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* bone = bones_[i].get();
        auto* renderer = bone ? bone->getComponent<SpriteRenderer>() : nullptr;
        if (!renderer) continue;
        renderer->setSortingLayerName(sortingLayerName_);
        // The component's order shifts the whole puppet while bones keep their order among
        // themselves: 10 on the component and 2 on the bone give 12.
        renderer->setSortingOrder(sortingOrder_ + data_->bones()[i].sortingOrder);
    }
}

void SkeletonAnimation::advance(float dt) {
    build();
    if (!data_) return;
    state_.update(dt * timeScale_);
    // The pose starts from rest each time, so nothing from the previous frame leaks into this one.
    // Constraints run after the rig has written the bones, as their changes would otherwise be
    // overwritten.
    rig_.restPose(pose_);
    state_.apply(pose_);
    rig_.apply(pose_);
    // A constraint may switch itself or another off while they run.
    const std::vector<BoneConstraint*> constraints = constraints_;
    for (BoneConstraint* c : constraints)
        if (std::find(constraints_.begin(), constraints_.end(), c) != constraints_.end())
            c->updateConstraint(dt);
}

void SkeletonAnimation::addConstraint(BoneConstraint& constraint) {
    // Adding the same constraint twice has no effect, so it updates once per advance.
    if (std::find(constraints_.begin(), constraints_.end(), &constraint) == constraints_.end())
        constraints_.push_back(&constraint);
}

void SkeletonAnimation::removeConstraint(BoneConstraint& constraint) {
    std::erase(constraints_, &constraint);
}

void SkeletonAnimation::describe(Describe& d) {
    d.field("skeletonData", data_)
        .field("animationName", animationName_)
        .field("loop", loop_)
        .field("timeScale", timeScale_)
        .field("sortingLayerName", sortingLayerName_)
        .field("sortingOrder", sortingOrder_)
        .method("PlayAnimation", &SkeletonAnimation::playAnimation);
}

void SkeletonAnimation::onCreate() {
    build();
    // An animation already set on track 0 is kept and not replaced by the configured one.
    if (data_ && !animationName_.empty() && !state_.getCurrent(0))
        state_.setAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::onEnable() { world().system<AnimationSystem>().add(*this); }

void SkeletonAnimation::onDisable() {
    // findSystem may return null, in which case there is nothing to leave.
    if (auto* system = world().findSystem<AnimationSystem>()) system->remove(*this);
}

TOY_REGISTER(SkeletonAnimation);

}  // namespace toy
