/*
 * Runs ads, analytics and device queries through one World whose preferences file sits in a
 * temporary folder. The ad part needs stepped frames before its results are checked, while the
 * analytics line is read back from disk straight after it is logged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "recording_ad_presenter.h"
#include "toy/platform/ad_service.h"
#include "toy/platform/analytics.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/device.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

// The platform services as the game reaches them: systems of its World, driven by its frames.
class PlatformWorldTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    PlatformWorldTest()
        : folder(fs::temp_directory_path() / ("toy_platform_world_" + std::to_string(getpid()))),
          world({.prefsFile = folder / "prefs.json"}) {}
    ~PlatformWorldTest() override { fs::remove_all(folder); }

    // Declared before world, whose initializer builds the preferences path from it.
    fs::path folder;
    World world;
};

TEST_F(PlatformWorldTest, FramesDeliverAdsAndAnalyticsLandBesideThePreferences) {
    auto& ads = world.system<AdService>();
    testing::RecordingAdPresenter presenter;
    ads.setPresenter(&presenter);
    bool initialized = false;
    ads.initialize([&](const AdService::InitializationStatus&) { initialized = true; });
    BannerView banner(ads, AdService::kTestBannerUnitId);
    banner.loadAd(AdRequest(true));
    for (int i = 0; i < 10; ++i) world.step(0.05f);
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(banner.isDisplayed());
    EXPECT_EQ(presenter.take(), std::vector<std::string>{"show banner test-banner"});
    // The presenter is a local, but the ad service belongs to the world, which outlives this test
    // body, so the pointer is taken back.
    ads.setPresenter(nullptr);

    world.system<Analytics>().logEvent("opened", {{"scene", "MainMenu"}});
    EXPECT_EQ(world.system<Analytics>().file(), folder / Analytics::kFileName);
    std::ifstream in(folder / Analytics::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find(R"("event":"opened","params":{"scene":"MainMenu"})"), std::string::npos) << line;

    EXPECT_EQ(world.system<Device>().platformKind(), PlatformKind::Desktop);
    // Device reports the platform set on the world's input, so the change shows without a frame in
    // between.
    world.input().setPlatform(PlatformKind::Phone);
    EXPECT_EQ(world.system<Device>().platformKind(), PlatformKind::Phone);
}

}  // namespace
}  // namespace toy
