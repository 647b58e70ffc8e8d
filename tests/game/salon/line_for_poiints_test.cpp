/*
 * Checks a line that follows a list of bones, one line point for each entry. The points start at
 * the origin and close in on their bones over several frames, so the test looks once after a
 * single frame and again after two seconds.
 */
#include "minigames/salon/line_for_poiints.h"

#include <gtest/gtest.h>

#include "toy/testing/harness.h"

namespace {

TEST(LineForPoiintsTest, TheLineSweepsInFromTheOriginAndSettlesOnTheBones) {
    toy::testing::Harness h;
    const std::vector<toy::Vec3> bonePlaces = {{1, 2, 0}, {1.5f, 1, 0}, {2, 0, 0}};
    toy::SceneObject* trail = h.world().createObject("Trail");
    // The bones are added while the trail is inactive, because switching it on is when the list is
    // checked and the line gets its points.
    trail->setActive(false);
    trail->addComponent<toy::LineRenderer>();
    auto* follower = trail->addComponent<LineForPoiints>();
    for (const toy::Vec3& place : bonePlaces) {
        toy::SceneObject* bone = h.world().createObject("Bone");
        bone->transform().setPosition(place);
        follower->HairBones.push_back(&bone->transform());
    }
    // A null entry gives one warning but keeps its place, so the line has four points for three
    // bones.
    follower->HairBones.push_back(nullptr);
    trail->setActive(true);
    EXPECT_EQ(h.log().count("'Trail': bone 3 is missing", toy::LogLevel::Warning), 1);
    ASSERT_EQ(follower->line->positionCount(), 4);

    h.step();
    for (size_t i = 0; i < bonePlaces.size(); ++i) {
        // After one frame each point has left the origin without reaching its bone's distance from
        // it, about 2.24 for the first.
        const float gone = glm::length(follower->line->position(int(i)));
        EXPECT_GT(gone, 0.0f) << i;
        EXPECT_LT(gone, glm::length(bonePlaces[i])) << i;
    }
    h.stepFor(2.0f);
    for (size_t i = 0; i < bonePlaces.size(); ++i)
        EXPECT_LT(glm::length(follower->line->position(int(i)) - bonePlaces[i]), 1e-3f) << i;
    // With no bone to follow, the fourth point stays exactly where it began.
    EXPECT_EQ(follower->line->position(3), toy::Vec3(0));
}

}  // namespace
