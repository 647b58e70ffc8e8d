// A headless run with the ads test content (scenes Ads, TestAds, Occasion, LocalOccasion,
// Plain, Native), quarter-second frames, the run's ad network and screen, and a check that
// every request a test made was child-directed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/ads_manager.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/testing/harness.h"
#include "toy/ui/ad_screen.h"
#include "toy/ui/canvas.h"

namespace ads_test {

inline const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/ads/content";

class AdsTest : public ::testing::Test {
protected:
    toy::testing::Harness h{{.contentRoot = kContent, .frameStep = 0.25f}};

    toy::World& world() { return h.world(); }
    toy::AdService& ads() { return world().system<toy::AdService>(); }
    toy::LocalAdNetwork& network() { return ads().network(); }

    // Loads the scene and runs its first frame.
    void startScene(const std::string& name) {
        ASSERT_TRUE(h.loadScene(name)) << name;
        h.step();
    }
    AdsManager& startAds(const std::string& scene = "Ads") {
        startScene(scene);
        EXPECT_TRUE(AdsManager::adsManager->get());
        return *AdsManager::adsManager->get();
    }
    // Waits for the close button of the interstitial on screen and taps it.
    void closeAdLikeAChild() {
        toy::AdScreen& screen = toy::AdScreen::install(world());
        ASSERT_NE(screen.closeButton(), nullptr);
        for (int i = 0; i < 100 && !screen.closeButton()->activeSelf(); ++i) h.step();
        const toy::Transform& close = screen.closeButton()->transform();
        h.tap(toy::Canvas::of(close)->screenRect(close).center());
        ASSERT_EQ(ads().adOnScreen(), nullptr) << "the close button did not close the ad";
    }

    void TearDown() override {
        // This is a children's game: no request may leave without saying so.
        for (const auto& request : network().receivedRequests())
            EXPECT_TRUE(request.childDirected) << request.unitId;
    }
};

}  // namespace ads_test
