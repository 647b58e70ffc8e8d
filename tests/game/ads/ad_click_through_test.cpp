// The ads of the real game, from the intro on: a tap on the banner or on a full-screen ad
// asks a grown-up first, and the ad's link opens only once the gate's question is answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/interstitial.h"
#include "ads/parental_control.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/device.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"
#include "toy/ui/ad_screen.h"
#include "toy/ui/canvas.h"

namespace {

using Model::ParentalControl;

class AdClickThroughTest : public ::testing::Test {
protected:
    toy::testing::Harness h;
    std::vector<std::string> opened;

    void SetUp() override {
        h.world().system<toy::Device>().setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        ASSERT_TRUE(h.loadScene("Intro"));
        h.stepFor(9);
        ASSERT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    }

    toy::AdService& ads() { return h.world().system<toy::AdService>(); }
    ParentalControl& gate() { return h.get<ParentalControl>("AdGate"); }
    void tapUi(const toy::SceneObject& element) {
        const toy::Transform& t = element.transform();
        h.tap(toy::Canvas::of(t)->screenRect(t).center());
        h.step();
    }
    void tapBanner() {
        ASSERT_FALSE(ads().banners().empty());
        toy::SceneObject* strip = toy::AdScreen::install(h.world()).bannerOf(*ads().banners().front());
        ASSERT_NE(strip, nullptr) << "the banner is on screen";
        tapUi(*strip);
    }
    void tapKey(int digit) { tapUi(h.object("AdGate/Window/Keypad/Key" + std::to_string(digit))); }
    void answerGate() {
        h.stepFor(0.5f);
        for (int i = 0; i < ParentalControl::QUESTION_LENGTH; ++i) tapKey(gate().passBlockPanel[size_t(i)]);
    }
};

TEST_F(AdClickThroughTest, ATapOnTheBannerOpensItsLinkOnlyAfterTheGate) {
    tapBanner();
    EXPECT_TRUE(gate().isOpen());
    EXPECT_TRUE(opened.empty());
    // A child's three wrong keys: the gate closes and nothing opens, now or later.
    h.stepFor(0.5f);
    for (int i = 0; i < ParentalControl::ATTEMPTS; ++i) tapKey(9);
    EXPECT_FALSE(gate().isOpen());
    h.stepFor(1);
    EXPECT_TRUE(opened.empty());

    tapBanner();
    answerGate();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
    // The gate opened again for another reason does not replay the old tap.
    gate().openUnlockPanel();
    answerGate();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ads().clickThroughs(), 1);
}

TEST_F(AdClickThroughTest, TheGateComesUpOverAFullScreenAdAndOnlyItsAnswerOpensTheLink) {
    Interstitial& interstitial = *AdsManager::adsManager->get()->InterstitialAd.get();
    for (int i = 0; i < interstitial.timesToShow && !ads().adOnScreen(); ++i) interstitial.Show();
    ASSERT_NE(ads().adOnScreen(), nullptr);
    h.step();
    toy::SceneObject* ad = toy::AdScreen::install(h.world()).interstitial();
    ASSERT_NE(ad, nullptr);
    tapUi(h.object("[AdScreen]/Interstitial/Action"));
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(opened.empty());
    // The keys are hit through the full-screen ad: the gate is drawn above it.
    answerGate();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_NE(ads().adOnScreen(), nullptr) << "the ad stays until it is closed";
}

}  // namespace
