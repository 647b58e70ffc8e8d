/*
 * Runs the "examples/hair" scene through a comb stroke and then a cut on the same strands. The
 * points copied before the stroke are the measure of how far each strand swung. The cut works on
 * the strands as the stroke left them, so the two halves keep their order.
 */
#include <gtest/gtest.h>

#include "hair_fixture.h"
#include "minigames/salon/hair_controller.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace salon_test {
namespace {

toy::Vec2 screenOf(toy::Vec2 worldPoint) {
    return toy::Vec2(toy::Camera::main()->worldToScreenPoint({worldPoint, 0}));
}

TEST(HairExampleTest, TheExampleHeadSwingsUnderACombWhereItPassesAndTakesCuts) {
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("examples/hair"));
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
    std::vector<HairController*> strands = h.world().findAll<HairController>();
    ASSERT_GE(strands.size(), 30u);
    std::vector<std::vector<toy::Vec3>> before;
    for (HairController* strand : strands) {
        EXPECT_TRUE(strand->compareTag("NPC")) << strand->name();
        before.push_back(strand->SegmentPoses);
    }

    // A comb stroke through the hair on the left of the face, out to the side.
    h.world().createObject("Comb")->addComponent<TestComb>();
    h.drag(0, screenOf({-2.0f, -1.0f}), screenOf({-4.5f, -0.5f}), 0.5f);
    int swung = 0, still = 0;
    for (size_t i = 0; i < strands.size(); ++i) {
        const float moved = largestGap(strands[i]->SegmentPoses, before[i]);
        // A strand that moved more than 0 but at most 0.5 units lands in neither count, so the two
        // need not add up to the number of strands.
        if (moved > 0.5f) ++swung;
        if (moved == 0.0f) ++still;
        if (strands[i]->IsStatic || strands[i]->targetDir->position().x > 0) {
            EXPECT_EQ(moved, 0.0f) << strands[i]->name();
        }
    }
    EXPECT_GE(swung, 2);
    EXPECT_GE(still, 20);

    // Scissors through the middle of every strand: the long ones get shorter, the bangs stay.
    h.stepFor(0.3f);
    for (HairController* strand : strands) {
        // The count is read first because CutHair shortens the list. With 9 points the cut lands
        // on point 4 and points 0 to 3 remain, which is 9 / 2 rounded down.
        const size_t count = strand->SegmentPoses.size();
        strand->CutHair(toy::Vec2(strand->SegmentPoses[count / 2]));
        EXPECT_EQ(strand->SegmentPoses.size(), strand->IsStatic ? count : count / 2) << strand->name();
    }
    EXPECT_EQ(h.log().count("no AudioManager", toy::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace salon_test
