// SkeletonAnimation: a puppet in the scene. It builds its skeleton data's parts as child
// objects (bones, found by name with findBone), each part with a picture drawn by a
// SpriteRenderer in the puppet's sorting layer at the puppet's order plus the part's.
// A child that content already placed under the puppet with a part's name is taken as
// that bone, so scenes can reference bones. Each frame (the AnimationSystem's timed
// phase, on game time scaled by timeScale) its AnimationState poses the bones, then
// its bone constraints run. `animationName` starts on track 0 when nothing else has.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toy/anim/animation_state.h"
#include "toy/anim/rig.h"
#include "toy/anim/skeleton_data.h"
#include "toy/scene/behaviour.h"

namespace toy {

class BoneConstraint;

class SkeletonAnimation : public Behaviour {
    TOY_TYPE(SkeletonAnimation)

public:
    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    // Builds the bones of the new data; every track is cleared.
    void setSkeletonData(std::shared_ptr<SkeletonData> data);
    AnimationState& state();

    // The bone's transform; null when the puppet has no part of that name.
    Transform* findBone(const std::string& name);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Plays `name` on track 0 with the `loop` field: for scene-bound events.
    void playAnimation(const std::string& name);

    // The AnimationSystem's frame step.
    void advance(float dt);
    void addConstraint(BoneConstraint& constraint);
    void removeConstraint(BoneConstraint& constraint);

    void describe(Describe& d) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Makes the bones of `data_` if they are not made yet.
    void build();
    void applySorting();

    std::shared_ptr<SkeletonData> data_;
    std::string animationName_;
    bool loop_ = true;
    float timeScale_ = 1;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;

    std::shared_ptr<SkeletonData> builtFrom_;
    std::vector<Ref<SceneObject>> bones_;
    AnimationState state_;
    Rig rig_;
    Pose pose_;
    std::vector<BoneConstraint*> constraints_;
};

}  // namespace toy
