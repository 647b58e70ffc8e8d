// Helpers::FixedSkeletonUtilityEyeConstraint: a bone constraint of a puppet that makes
// its eye bones look toward a target. Each eye moves, at most `speed` world units a
// second, to its place at creation shifted `radius` units toward the target (less
// when the target is within one unit of the eyes' centre). Without a target the eyes
// keep looking at the last place it was. The eyes are children of this object.
#pragma once

#include <vector>

#include "toy/anim/bone_constraint.h"
#include "toy/anim/skeleton_animation.h"  // the base hands out its puppet: a complete type
#include "toy/core/math.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

namespace Helpers {

class FixedSkeletonUtilityEyeConstraint : public toy::BoneConstraint {
    TOY_TYPE(FixedSkeletonUtilityEyeConstraint)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void updateConstraint(float dt) override;

    std::vector<toy::Ref<toy::Transform>> eyes;
    float radius = 0.5f;
    toy::Ref<toy::Transform> target;
    toy::Vec3 targetPosition{0, 0, 0};
    float speed = 10;
    std::vector<toy::Vec3> origins;
    toy::Vec3 centerPoint{0, 0, 0};
};

}  // namespace Helpers
