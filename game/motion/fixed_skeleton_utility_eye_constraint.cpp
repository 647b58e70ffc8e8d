/*
 * Shifts a set of eye bones together toward a point in the world. Creation records each eye's
 * local rest place and the centre of them all; every update turns these into world space, so the
 * eyes follow their moving parent, and eases each eye toward its shifted place.
 */
#include "motion/fixed_skeleton_utility_eye_constraint.h"

#include <optional>

#include "toy/core/log.h"
#include "toy/render/bounds.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(Helpers::FixedSkeletonUtilityEyeConstraint);

namespace Helpers {
namespace {

// Steps of 4 from 0 toward 10 give 4, 8 and then exactly 10. The zero check keeps the division
// defined even for a negative maxStep.
toy::Vec3 moveTowards(const toy::Vec3& current, const toy::Vec3& goal, float maxStep) {
    const toy::Vec3 delta = goal - current;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0) return goal;
    return current + delta / distance * maxStep;
}

}  // namespace

void FixedSkeletonUtilityEyeConstraint::describe(toy::Describe& d) {
    d.field("eyes", eyes)
        .field("radius", radius)
        .field("target", target)
        .field("targetPosition", targetPosition)
        .field("speed", speed);
}

// Taken once at creation, so that enabling the constraint again does not take the
// eyes' looking place for their rest.
void FixedSkeletonUtilityEyeConstraint::onCreate() {
    // One entry per eye, missing ones included, keeps the indices of origins and eyes aligned.
    origins.assign(eyes.size(), toy::Vec3(0));
    std::optional<toy::Bounds> box;
    for (size_t i = 0; i < eyes.size(); ++i) {
        toy::Transform* eye = eyes[i].get();
        if (!eye) {
            toy::log::warning("FixedSkeletonUtilityEyeConstraint on '", object().path(), "': eye ", i,
                              " is missing");
            continue;
        }
        origins[i] = eye->localPosition();
        // The box starts at the first eye found; starting at zero would pull the centre toward the
        // object's own origin.
        if (!box)
            box = toy::Bounds{origins[i], toy::Vec3(0)};
        else
            box->encapsulate(origins[i]);
    }
    centerPoint = box ? box->center : toy::Vec3(0);
}

void FixedSkeletonUtilityEyeConstraint::updateConstraint(float dt) {
    if (toy::Transform* goal = target.get()) targetPosition = goal->position();
    toy::Vec3 toGoal = targetPosition - transform().transformPoint(centerPoint);
    // Beyond one unit only the direction counts. Nearer, the length is kept, so a target 0.5 away
    // with a radius of 0.5 shifts the eyes by 0.25.
    if (glm::length(toGoal) > 1) toGoal = glm::normalize(toGoal);
    // The second bound covers eyes added after creation, which have no recorded rest place.
    for (size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
        toy::Transform* eye = eyes[i].get();
        if (!eye) continue;
        const toy::Vec3 aim = transform().transformPoint(origins[i]) + toGoal * radius;
        eye->setPosition(moveTowards(eye->position(), aim, speed * dt));
    }
}

}  // namespace Helpers
