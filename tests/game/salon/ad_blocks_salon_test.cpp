/*
 * Checks that a drag through the hair does nothing while a full-screen ad is up and combs again
 * once the ad is closed, by measuring the same drag both times against one copy of the strand
 * points.
 */
#include <gtest/gtest.h>

#include "salon_scene.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/ui/ad_screen.h"

namespace salon_scene_test {
namespace {

using SalonAdTest = SalonTest;

TEST_F(SalonAdTest, AFullScreenAdKeepsTheToolsAndTheHairStillUnderTheChildsFinger) {
    h.stepFor(InputDetection::MIN_TIME_ANIM);
    tap("CombSlot");
    h.stepFor(0.5f);
    toy::AdScreen::install(world());
    // The load callback writes to this local by reference, so it must outlive the loading, for
    // which one second is stepped below.
    std::shared_ptr<toy::InterstitialAd> ad;
    toy::InterstitialAd::load(world().system<toy::AdService>(), toy::AdService::kTestInterstitialUnitId,
                              toy::AdRequest(true), [&ad](auto loaded, auto) { ad = loaded; });
    h.stepFor(1);
    ASSERT_NE(ad, nullptr);
    ad->show();
    h.step();

    // A strand left combing when the ad came up does not turn after the finger either.
    HairController& held = strand("Back02");
    held.IsCutting = held.CanUpdate = true;
    std::vector<HairController*> hair = strands();
    std::vector<std::vector<toy::Vec3>> before;
    for (HairController* s : hair) before.push_back(s->SegmentPoses);
    h.drag(0, screenAt({-2.0f, 0.4f}), screenAt({-5.0f, 0.8f}), 0.6f);
    for (size_t i = 0; i < hair.size(); ++i)
        EXPECT_LT(largestGap(hair[i]->SegmentPoses, before[i]), 1e-4f) << hair[i]->name();
    EXPECT_TRUE(salon().hairs.empty()) << "the comb took no strand";
    // Cleared by hand, as it was set by hand, so the second drag starts with no strand engaged.
    held.IsCutting = held.CanUpdate = false;

    h.stepFor(ad->creative().closeDelaySeconds);
    ad->close();
    h.step();
    h.drag(0, screenAt({-2.0f, 0.4f}), screenAt({-5.0f, 0.8f}), 0.6f);
    int swung = 0;
    // The comparison adds 1 for each strand that swung.
    for (size_t i = 0; i < hair.size(); ++i) swung += largestGap(hair[i]->SegmentPoses, before[i]) > 0.5f;
    EXPECT_GE(swung, 2) << "once it is closed the comb works again";
}

}  // namespace
}  // namespace salon_scene_test
