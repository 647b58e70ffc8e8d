/*
 * Checks the banner in headless runs where the local network takes a request at once but answers
 * later, so a test looks at the state, steps time and looks again. The scene's manager owns the
 * banner, the banner owns its view, and the ad screen shows whether that view is really up. The
 * fixture steps quarter-second frames and checks in its teardown that requests were
 * child-directed. A static reference to the manager outlives a scene load, which the tests on
 * repeated loads rely on.
 */
#include "ads/banner.h"

#include "ads_fixture.h"
#include "toy/platform/banner_view.h"

namespace ads_test {
namespace {

using BannerTest = AdsTest;

TEST_F(BannerTest, LoadsAtTheTopThroughTheLocalNetworkAndShowsAndHidesOnScreen) {
    AdsManager& manager = startAds();
    ASSERT_TRUE(manager.BannerAd);
    Banner& banner = *manager.BannerAd;
    ASSERT_NE(banner.bannerView, nullptr);
    toy::BannerView& view = *banner.bannerView;
    EXPECT_EQ(view.unitId(), "banner-unit");
    EXPECT_EQ(view.size(), toy::AdSize::banner());
    EXPECT_EQ(view.position(), toy::AdPosition::Top);
    EXPECT_FALSE(view.isDisplayed());  // the network answers after its delay

    h.stepFor(1);
    EXPECT_TRUE(ads().initialized());
    EXPECT_TRUE(view.isDisplayed());
    toy::AdScreen& screen = toy::AdScreen::install(world());
    ASSERT_NE(screen.bannerOf(view), nullptr);
    const toy::Transform& strip = screen.bannerOf(view)->transform();
    // Screen y grows upward, so a strip at the top has its upper edge at the full screen height.
    EXPECT_EQ(toy::Canvas::of(strip)->screenRect(strip).max().y, float(world().screen().height));

    banner.Hide();
    EXPECT_EQ(screen.bannerOf(view), nullptr);
    banner.Show();
    EXPECT_NE(screen.bannerOf(view), nullptr);

    // The manager and its banner stay on screen across scene loads.
    startScene("Plain");
    h.step();
    EXPECT_EQ(AdsManager::adsManager->get(), &manager);
    EXPECT_NE(screen.bannerOf(view), nullptr);
}

// This is a plain TEST without the fixture's teardown, so the child-directed check is repeated in
// the loop.
TEST(BannerTestAdsTest, TheSwitchSendsBothAdsToTheSampleUnitsWhateverTheirOwnUnits) {
    struct Case {
        const char* scene;
        const char* bannerUnit;
        const char* interstitialUnit;
    };
    const Case cases[] = {
        {"Ads", "banner-unit", "interstitial-unit"},
        {"TestAds", toy::AdService::kTestBannerUnitId, toy::AdService::kTestInterstitialUnitId},
    };
    for (const auto& c : cases) {
        // A run of its own per scene keeps the first case's two requests out of the second case's
        // count.
        toy::testing::Harness run{{.contentRoot = kContent}};
        ASSERT_TRUE(run.loadScene(c.scene));
        run.step();
        const auto& requests = run.world().system<toy::AdService>().network().receivedRequests();
        ASSERT_EQ(requests.size(), 2u) << c.scene;
        for (const auto& request : requests) {
            EXPECT_EQ(request.unitId,
                      request.format == toy::AdFormat::Banner ? c.bannerUnit : c.interstitialUnit)
                << c.scene;
            EXPECT_TRUE(request.childDirected) << c.scene;
        }
        EXPECT_EQ(AdsManager::testads.get(), std::string(c.scene) == "TestAds");
    }
}

TEST_F(BannerTest, ASecondManagerRemovesItselfBeforeItsBannerLoads) {
    AdsManager& first = startAds();
    h.stepFor(1);
    startScene("Ads");  // the scene that holds the manager, again
    h.stepFor(1);
    EXPECT_EQ(AdsManager::adsManager->get(), &first);
    EXPECT_EQ(world().findAll<AdsManager>(true).size(), 1u);
    EXPECT_EQ(ads().banners().size(), 1u);
    // A second manager that got as far as loading would push this count above two.
    EXPECT_EQ(network().receivedRequests().size(), 2u) << "one banner and one interstitial, once";
}

TEST_F(BannerTest, AFailedLoadIsOneWarningAndShowWithoutABannerIsSkipped) {
    // Set before the scene starts, so that the very first request meets the error.
    network().settings().forcedError = toy::LoadAdError{toy::AdErrorCode::NetworkError, "Offline."};
    AdsManager& manager = startAds();
    h.stepFor(1);
    EXPECT_EQ(h.log().count("banner ad failed to load an ad with error : network error: Offline.",
                            toy::LogLevel::Warning),
              1);
    EXPECT_FALSE(manager.BannerAd->bannerView->isDisplayed());
    manager.BannerAd->Show();  // nothing to show yet: no crash
    EXPECT_FALSE(manager.BannerAd->bannerView->isDisplayed());

    // This banner was never asked to load, so it has no view, while the failed one above still has
    // its view.
    Banner& idle = *world().createObject("Idle")->addComponent<Banner>();
    h.step();
    idle.Show();
    idle.Hide();
    EXPECT_EQ(h.log().count("no banner to show", toy::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace ads_test
