#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "toy/anim/bone_constraint.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy::test {

// Moves each eye bone toward the target by at most `speed` units a second, from where
// it stands: it only works if the animation leaves the eyes' positions alone.
class LookAtConstraint : public BoneConstraint {
    TOY_TYPE(LookAtConstraint)

public:
    void updateConstraint(float dt) override {
        ++updates;
        if (!target) return;
        for (const Ref<Transform>& eye : eyes) {
            if (!eye) continue;
            const Vec3 to = target->position() - eye->position();
            const float step = std::min(glm::length(to), speed * dt);
            if (step > 0) eye->setPosition(eye->position() + glm::normalize(to) * step);
        }
        bodyYSeen = skeleton()->findBone("body")->localPosition().y;
    }
    void describe(Describe& d) override {
        d.field("eyes", eyes).field("target", target).field("speed", speed);
    }

    std::vector<Ref<Transform>> eyes;
    Ref<Transform> target;
    float speed = 1;
    int updates = 0;
    float bodyYSeen = 0;
};
TOY_REGISTER(LookAtConstraint);

namespace {

using BoneConstraintTest = AnimFixture;

TEST_F(BoneConstraintTest, ConstraintsMoveBonesAfterThePoseAndContentCanNameTheBones) {
    ASSERT_TRUE(h.loadScene("adopt"));
    SceneObject* doll = h.world().findObject("Doll");
    auto* puppet = doll->getComponent<SkeletonAnimation>();
    auto* look = doll->getComponent<LookAtConstraint>();
    // The child the scene placed is the puppet's eye bone, so the reference holds.
    Transform* eye = puppet->findBone("eye");
    ASSERT_EQ(look->eyes.at(0).get(), eye);
    EXPECT_EQ(eye->parent(), puppet->findBone("body"));
    EXPECT_EQ(doll->transform().childCount(), 1);

    h.stepFor(0.5f);
    EXPECT_EQ(look->updates, 10);
    EXPECT_NEAR(look->bodyYSeen, 1.5f, 1e-3f) << "the constraint runs on this frame's pose";
    // Bob lifts the body (and the eye with it) half a unit; the constraint moved the eye
    // 0.5 units to the right on top of that, and the animation never put it back.
    EXPECT_NEAR(eye->position().x, 2 + 0.5f, 1e-3f);
    EXPECT_NEAR(eye->position().y, 0 + 1.5f + 0.8f, 1e-3f);

    look->setEnabled(false);
    h.stepFor(0.5f);
    EXPECT_EQ(look->updates, 10);
    EXPECT_NEAR(eye->position().x, 2.5f, 1e-3f);
}

TEST_F(BoneConstraintTest, AConstraintWithoutAPuppetWarns) {
    h.world().createObject("Loose")->addComponent<LookAtConstraint>();
    EXPECT_EQ(h.log().count("has no SkeletonAnimation", LogLevel::Warning), 1);
    h.step();
}

}  // namespace
}  // namespace toy::test
