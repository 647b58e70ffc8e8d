#include "ads/show_interstitial_on_init.h"

#include "ads/interstitial.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

class PacingTest : public AdsTest {
protected:
    // Starts `scene` in the frame that begins `since` seconds after Interstitial::lastTime.
    void startSceneAfter(float since, const std::string& scene = "Occasion") {
        const float at = Interstitial::lastTime + since;
        ASSERT_GE(at, world().time() + h.frameStep()) << "the table asks for a time already past";
        while (world().time() + h.frameStep() < at) h.step();
        startScene(scene);
        ASSERT_FLOAT_EQ(world().time(), at);
    }
};

TEST_F(PacingTest, SceneStartsCountOnePlusOneForEveryHalfMinuteAndShowAtTheThreshold) {
    struct Row {
        float since;  // seconds between lastTime and the scene start
        int times;    // m_times afterwards
        bool shown;   // an interstitial came on screen
        bool lastTimeMoved;
    };
    const Row rows[] = {
        {1, 0, false, false},      // the run's first occasion only counts in TIMES
        {10, 1, false, true},      //
        {2, 1, false, false},      // under 3 s: nothing changes
        {10, 2, false, true},      //
        {10, 3, false, true},      //
        {10, 0, true, true},       // the fourth: shown, and the next occasion measures from here
        {95, 0, true, true},       // 1 + 3 full half-minutes at once
        {40, 2, false, true},      // 1 + 1
        {29.75f, 3, false, true},  //
        {60, 0, true, true},       // 3 + 1 + 2
        {30, 2, false, true},      //
    };
    Interstitial& inter = *startAds().InterstitialAd;
    EXPECT_EQ(inter.timesToShow, 4);
    int shown = 0;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const float lastTimeBefore = Interstitial::lastTime;
        startSceneAfter(row.since);
        EXPECT_EQ(inter.m_times, row.times) << "row " << i;
        EXPECT_EQ(ads().adOnScreen() != nullptr, row.shown) << "row " << i;
        EXPECT_FLOAT_EQ(Interstitial::lastTime, row.lastTimeMoved ? world().time() : lastTimeBefore)
            << "row " << i;
        if (i > 0) {
            EXPECT_FLOAT_EQ(inter.offestTime, row.since) << "row " << i;
        }
        if (ads().adOnScreen()) {
            ++shown;
            closeAdLikeAChild();
        }
        h.stepFor(1);  // the ad requested at a crossing arrives
    }
    EXPECT_EQ(ShowInterstitialOnInit::TIMES.get(), 1);
    EXPECT_EQ(inter.interstitialsCount, shown);
    EXPECT_EQ(shown, 3);
}

TEST_F(PacingTest, ACrossingWithoutALoadedAdShowsNothingButResetsAndRequestsAgain) {
    network().settings().fillRate = 0;
    Interstitial& inter = *startAds().InterstitialAd;
    startSceneAfter(1);
    startSceneAfter(100);  // 1 + 3: the threshold
    EXPECT_EQ(inter.m_times, 0);
    EXPECT_EQ(ads().adOnScreen(), nullptr);
    EXPECT_EQ(inter.interstitialsCount, 0);
    h.stepFor(1);
    EXPECT_EQ(
        h.log().count("interstitial ad failed to load an ad with error : no fill", toy::LogLevel::Error), 2);
}

TEST_F(PacingTest, ALocalOccasionCountsWhenEnabledFirstAndAgainAtItsStart) {
    Interstitial& inter = *startAds().InterstitialAd;
    startSceneAfter(10, "LocalOccasion");
    // Enabling came first and only raised TIMES; the start then counted.
    EXPECT_EQ(ShowInterstitialOnInit::TIMES.get(), 1);
    EXPECT_EQ(inter.m_times, 1);

    auto* occasion = world().findFirst<ShowInterstitialOnInit>();
    occasion->setEnabled(false);
    h.stepFor(10);
    occasion->setEnabled(true);
    EXPECT_EQ(inter.m_times, 2);
}

TEST_F(PacingTest, WithoutAnAdsManagerAnOccasionDoesNothingNotEvenCount) {
    startScene("Occasion");
    h.stepFor(10);
    startScene("LocalOccasion");
    EXPECT_EQ(ShowInterstitialOnInit::TIMES.get(), 0);
    EXPECT_TRUE(network().receivedRequests().empty());
}

}  // namespace
}  // namespace ads_test
