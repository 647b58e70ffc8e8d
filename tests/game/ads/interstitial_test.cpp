#include "ads/interstitial.h"

#include "ads_fixture.h"

namespace ads_test {
namespace {

class InterstitialTest : public AdsTest {
protected:
    Interstitial& startInterstitial() {
        AdsManager& manager = startAds();
        EXPECT_TRUE(manager.InterstitialAd);
        return *manager.InterstitialAd;
    }
    size_t interstitialRequests() const {
        size_t n = 0;
        for (const auto& r : const_cast<InterstitialTest*>(this)->network().receivedRequests())
            n += r.format == toy::AdFormat::Interstitial;
        return n;
    }
};

TEST_F(InterstitialTest, ShowCountsEveryCallAndShowsOnlyALoadedAdThatCanBeShown) {
    Interstitial& inter = startInterstitial();
    inter.timesToShow = 1;
    // Asked before the first ad has arrived: the threshold passes, nothing shows, a new ad is asked for.
    inter.Show();
    EXPECT_EQ(h.log().count("Showing Ad"), 1);
    EXPECT_EQ(ads().adOnScreen(), nullptr);
    EXPECT_EQ(interstitialRequests(), 2u);

    h.stepFor(1);
    ASSERT_NE(inter.interstitial, nullptr);
    EXPECT_EQ(h.log().count("Interstitial ad loaded with response : response local-", toy::LogLevel::Info),
              2);
    inter.Show();
    EXPECT_EQ(ads().adOnScreen(), inter.interstitial.get());
    EXPECT_EQ(inter.m_times, 0);

    // While it is up, the next call shows nothing more and still asks for the next ad.
    const auto onScreen = inter.interstitial;
    inter.Show();
    EXPECT_EQ(h.log().count("Showing Ad"), 3);
    EXPECT_EQ(ads().adOnScreen(), onScreen.get());
    closeAdLikeAChild();
    h.stepFor(1);
    EXPECT_NE(inter.interstitial, onScreen) << "the next ad replaced the one shown";
}

TEST_F(InterstitialTest, ShowReachesItsThresholdEveryTimesToShowCalls) {
    Interstitial& inter = startInterstitial();
    h.stepFor(1);
    inter.timesToShow = 3;
    const bool expectShown[] = {false, false, true, false, false, true};
    for (size_t call = 0; call < std::size(expectShown); ++call) {
        inter.Show();
        EXPECT_EQ(ads().adOnScreen() != nullptr, expectShown[call]) << "call " << call + 1;
        if (ads().adOnScreen()) closeAdLikeAChild();
        h.stepFor(1);  // the next ad arrives
    }
    EXPECT_EQ(h.log().count("Showing Ad"), 2);
}

TEST_F(InterstitialTest, AFailedLoadIsLoggedAsAnErrorAndKeepsTheAdAlreadyLoaded) {
    Interstitial& inter = startInterstitial();
    h.stepFor(1);
    const auto loaded = inter.interstitial;
    ASSERT_NE(loaded, nullptr);

    network().settings().forcedError = toy::LoadAdError{toy::AdErrorCode::NoFill, "No ad for this request."};
    inter.LoadAd();
    h.stepFor(1);
    EXPECT_EQ(
        h.log().count("interstitial ad failed to load an ad with error : no fill: No ad for this request.",
                      toy::LogLevel::Error),
        1);
    EXPECT_EQ(inter.interstitial, loaded);

    // With no fill at all, a crossing shows what is loaded, then requests again and fails again.
    inter.timesToShow = 1;
    inter.Show();
    EXPECT_EQ(ads().adOnScreen(), loaded.get());
    closeAdLikeAChild();
    h.stepFor(1);
    inter.Show();  // the only ad was shown already: nothing to show, no crash
    EXPECT_EQ(ads().adOnScreen(), nullptr);
    h.stepFor(1);
    EXPECT_EQ(h.log().count("interstitial ad failed to load an ad with error : ", toy::LogLevel::Error), 3);
}

TEST_F(InterstitialTest, AnAnswerThatArrivesAfterTheBehaviourIsGoneIsDropped) {
    Interstitial& inter = *world().createObject("Short-lived")->addComponent<Interstitial>();
    inter.Android = "interstitial-unit";
    inter.LoadAd();
    world().destroy(&inter.object());
    h.stepFor(1);
    EXPECT_EQ(h.log().count("Interstitial ad loaded with response : "), 1);
    EXPECT_EQ(world().findFirst<Interstitial>(true), nullptr);
}

}  // namespace
}  // namespace ads_test
