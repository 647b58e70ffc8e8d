#include <gtest/gtest.h>

#include "minigames/salon/dress_item.h"
#include "salon_scene.h"

namespace salon_scene_test {
namespace {

using SalonScenarioTest = SalonTest;

TEST_F(SalonScenarioTest, AChildCombsCutsGrowsAndColoursTheHairThenPutsAHatOn) {
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
    std::vector<HairController*> hair = strands();
    ASSERT_GE(hair.size(), 30u);
    std::vector<std::vector<toy::Vec3>> before;
    for (HairController* strand : hair) before.push_back(strand->SegmentPoses);

    // The child looks at the customer for a while, then takes the comb: a stroke through the hair on the left
    // of the face, out to the side.
    h.stepFor(InputDetection::MIN_TIME_ANIM);
    tap("CombSlot");
    h.stepFor(0.5f);
    h.drag(0, screenAt({-2.0f, 0.4f}), screenAt({-5.0f, 0.8f}), 0.6f);
    int swung = 0;
    for (size_t i = 0; i < hair.size(); ++i) {
        if (largestGap(hair[i]->SegmentPoses, before[i]) > 0.5f) ++swung;
        EXPECT_FALSE(hair[i]->CanUpdate) << hair[i]->name();
    }
    EXPECT_GE(swung, 2);
    EXPECT_NE(salon().currentAnimation.rfind("action", 0), std::string::npos);

    // The scissors: a stroke across the head at mouth height shortens the long strands there.
    stepRight();
    tap("ScissorsSlot");
    h.stepFor(0.5f);
    std::vector<size_t> counts;
    for (HairController* strand : hair) counts.push_back(strand->SegmentPoses.size());
    h.drag(0, screenAt({-4.0f, 0.9f}), screenAt({4.0f, 0.9f}), 1.5f);
    int cut = 0;
    for (size_t i = 0; i < hair.size(); ++i)
        if (hair[i]->SegmentPoses.size() < counts[i]) ++cut;
    EXPECT_GE(cut, 6);

    // The grow wand held on the tip of a strand makes it longer.
    HairController& right = strand("Back02");
    const size_t shortLength = right.SegmentPoses.size();
    tap("GrowSlot");
    h.stepFor(0.5f);
    const toy::Vec2 tip(right.SegmentPoses.back());
    h.touchDown(0, screenAt(tip));
    h.stepFor(0.5f);
    h.touchUp(0, screenAt(tip));
    h.step();
    EXPECT_GT(right.SegmentPoses.size(), shortLength);

    // A colour spray drawn along the fringe paints it.
    stepRight();
    tap("Spray0Slot");
    h.stepFor(0.5f);
    HairController& fringe = strand("Bang3");
    const toy::Color pink = salon().colorsPaint[0];
    h.drag(0, screenAt(toy::Vec2(fringe.SegmentPoses.front())),
           screenAt(toy::Vec2(fringe.SegmentPoses.back())), 0.8f);
    int painted = 0;
    for (const auto& key : fringe.gradientColors) painted += key.color == pink;
    EXPECT_GE(painted, 3);

    // The hats: the top hat dragged onto the head jumps onto it and stays.
    stepRight();
    toy::Transform& hatSpot = transformOf("HatSpot");
    h.drag(0, screenOf("TopHat"), screenAt(toy::Vec2(hatSpot.position()) + toy::Vec2(0.8f, -1.0f)), 0.6f);
    h.stepFor(1.0f);
    toy::Transform& hat = transformOf("TopHat");
    EXPECT_EQ(hat.parent(), &hatSpot);
    EXPECT_LT(glm::distance(hat.position(), hatSpot.position()), 1e-3f);
    EXPECT_EQ(DressItem::CurrentHat.get(), hat.object().getComponent<DressItem>());
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

// The strands that hang behind the face are hidden by it: scissors across the eyes and
// the grow wand on the forehead leave them alone (no invisible cut, no beard).
TEST_F(SalonScenarioTest, ToolsOverTheFaceLeaveTheStrandsBehindItAlone) {
    std::vector<HairController*> hair = strands();
    std::vector<size_t> counts;
    for (HairController* strand : hair) counts.push_back(strand->SegmentPoses.size());
    const auto changed = [&] {
        int n = 0;
        for (size_t i = 0; i < hair.size(); ++i) n += hair[i]->SegmentPoses.size() != counts[i];
        return n;
    };

    stepRight();
    tap("ScissorsSlot");
    h.stepFor(0.5f);
    h.drag(0, screenAt({-1.1f, 1.75f}), screenAt({1.1f, 1.75f}), 1.5f);
    h.stepFor(0.3f);
    EXPECT_EQ(changed(), 0);

    tap("GrowSlot");
    h.stepFor(0.5f);
    h.touchDown(0, screenAt({0.0f, 2.7f}));
    h.stepFor(1.0f);
    h.touchUp(0, screenAt({0.0f, 2.7f}));
    h.step();
    EXPECT_EQ(changed(), 0);

    // Beside the face the same strands' neighbours still grow.
    const toy::Vec2 side(strand("Back02").SegmentPoses.back());
    h.touchDown(0, screenAt(side));
    h.stepFor(0.5f);
    h.touchUp(0, screenAt(side));
    h.step();
    EXPECT_GT(changed(), 0);
}

}  // namespace
}  // namespace salon_scene_test
