/*
 * Makes the same drag twice, once with a full-screen ad over the room and once after it has
 * closed, and compares how far the camera went. The ad arrives through a callback, so frames must
 * run before it is used.
 */
#include <gtest/gtest.h>

#include "rooms_scene.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/ui/ad_screen.h"

namespace rooms_test {
namespace {

using RoomsAdTest = RoomsScene;

TEST_F(RoomsAdTest, AFullScreenAdKeepsTheRoomCameraStillUnderTheChildsFinger) {
    h.step();
    enter("DoorBedroom");
    toy::AdScreen::install(h.world());
    std::shared_ptr<toy::InterstitialAd> ad;
    toy::InterstitialAd::load(h.world().system<toy::AdService>(), toy::AdService::kTestInterstitialUnitId,
                              toy::AdRequest(true), [&ad](auto loaded, auto) { ad = loaded; });
    h.stepFor(1);
    ASSERT_NE(ad, nullptr);
    ad->show();
    h.step();
    const float before = cameraX();
    h.drag(0, {900, 450}, {400, 450}, 0.4f);
    h.stepFor(0.2f);
    EXPECT_FLOAT_EQ(cameraX(), before) << "the drag was on the ad";

    // The ad's own close delay is waited out before it is closed.
    h.stepFor(ad->creative().closeDelaySeconds);
    ad->close();
    h.step();
    h.drag(0, {900, 450}, {400, 450}, 0.4f);
    h.stepFor(0.2f);
    EXPECT_GT(cameraX(), before + 6) << "once it is closed the room pans again";
}

}  // namespace
}  // namespace rooms_test
