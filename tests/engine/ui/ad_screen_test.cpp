/*
 * Checks how ads appear on the UI screen, driven through the ad service and simulated time. A
 * loaded ad is looked up through the AdScreen, then compared with its creative and its place on a
 * 1280x720 screen whose y runs upwards. Loading and the close delay advance only as the harness
 * steps, so each check follows a step that lets them happen.
 */
#include "toy/ui/ad_screen.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_text.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

class AdScreenTest : public UiTest {
protected:
    AdService& ads() { return world().system<AdService>(); }
    std::string headlineOf(SceneObject* shown) {
        // A null object or a missing headline gives an empty string, so the comparison fails
        // instead of crashing.
        Transform* headline = shown ? shown->transform().find("Headline") : nullptr;
        return headline ? headline->object().getComponent<UiText>()->text() : "";
    }
};

TEST_F(AdScreenTest, BannersShowAsStripsAtTheirEdge) {
    BannerView top(ads(), AdService::kTestBannerUnitId);
    top.loadAd(AdRequest(true));
    h.stepFor(1);
    // Set after the banner is up: it is told at once.
    AdScreen& screen = AdScreen::install(world());
    h.step();
    SceneObject* strip = screen.bannerOf(top);
    ASSERT_NE(strip, nullptr);
    // Centred: (1280 - 320) / 2 = 480. At the top edge: 720 - 50 = 670.
    EXPECT_EQ(screenRect(strip->transform()), (Rect{480, 670, 320, 50}));
    EXPECT_EQ(headlineOf(strip), top.creative()->headline);
    EXPECT_NE(strip->transform().find("Test ad"), nullptr);

    // This banner loads after the screen exists, the opposite order to the top one.
    BannerView bottom(ads(), AdService::kTestBannerUnitId, AdSize::banner(), AdPosition::Bottom);
    bottom.loadAd(AdRequest(true));
    h.stepFor(1);
    ASSERT_NE(screen.bannerOf(bottom), nullptr);
    EXPECT_EQ(screenRect(screen.bannerOf(bottom)->transform()), (Rect{480, 0, 320, 50}));

    top.hide();
    EXPECT_EQ(screen.bannerOf(top), nullptr);
    h.step();
    // Both banners share a unit id, so this path cannot tell them apart; the bannerOf check above
    // shows that the top one went.
    EXPECT_EQ(world().findObject("[AdScreen]/Banner test-banner") != nullptr, true) << "the bottom one stays";
    EXPECT_EQ(&AdScreen::install(world()), &screen);
}

TEST_F(AdScreenTest, TheInterstitialCoversTheScreenUntilItsCloseButtonIsTapped) {
    AdScreen& screen = AdScreen::install(world());
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load(
        ads(), AdService::kTestInterstitialUnitId, AdRequest(true),
        [&ad](std::shared_ptr<InterstitialAd> loaded, std::optional<LoadAdError>) { ad = loaded; });
    h.stepFor(1);
    ASSERT_NE(ad, nullptr);
    bool closed = false;
    ad->onAdClosed = [&closed] { closed = true; };
    ad->show();
    h.step();
    ASSERT_NE(screen.interstitial(), nullptr);
    EXPECT_EQ(headlineOf(screen.interstitial()), ad->creative().headline);
    auto& events = world().system<UiEvents>();
    EXPECT_TRUE(events.isPointerOverUi({5, 5}));
    EXPECT_TRUE(events.isPointerOverUi({1275, 715}));

    // No close button yet: a tap where it will be does nothing.
    EXPECT_FALSE(screen.closeButton()->activeSelf());
    // 44 pixels in from the right and top edges.
    h.tap({1236, 676});
    EXPECT_FALSE(closed);
    h.stepFor(ad->creative().closeDelaySeconds);
    EXPECT_TRUE(screen.closeButton()->activeSelf());
    h.tap({1236, 676});
    EXPECT_TRUE(closed);
    EXPECT_EQ(screen.interstitial(), nullptr);
    h.step();
    EXPECT_FALSE(events.isPointerOverUi({5, 5}));
}

}  // namespace
}  // namespace toy::test
