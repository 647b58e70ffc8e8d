/*
 * Joins a constraint to a SkeletonAnimation on its own object or above it for as long as it is
 * enabled; the skeleton then updates it after posing the bones.
 */
#include "toy/anim/bone_constraint.h"

#include "toy/anim/skeleton_animation.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

namespace toy {

// The lookup is repeated on every enable, so a constraint moved under another skeleton while
// disabled joins the new one.
void BoneConstraint::onEnable() {
    skeleton_ = object().getComponentInParent<SkeletonAnimation>();
    if (SkeletonAnimation* skeleton = skeleton_.get())
        skeleton->addConstraint(*this);
    else
        log::warning("bone constraint ", typeName(), " on '", object().path(),
                     "' has no SkeletonAnimation on its object or above it");
}

void BoneConstraint::onDisable() {
    if (SkeletonAnimation* skeleton = skeleton_.get()) skeleton->removeConstraint(*this);
    skeleton_ = nullptr;
}

TOY_REGISTER_ABSTRACT(BoneConstraint);

}  // namespace toy
