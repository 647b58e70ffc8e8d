/*
 * Drives the ad layer through its local placeholder network, with a recording presenter in place
 * of real ad views. Requests are answered only while the service is stepped, so a test asks for an
 * ad, advances time in frames, and then checks the callbacks, the objects' state and the calls the
 * presenter received. Banners and interstitials share one service, which also knows the ad on
 * screen, the guard on clicks and the presenter in use. Each test gets a fresh service with a load
 * delay of 0.5 s unless it changes the settings.
 */
#include "toy/platform/ad_service.h"

#include <gtest/gtest.h>

#include "recording_ad_presenter.h"
#include "toy/core/log.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/device.h"
#include "toy/platform/interstitial_ad.h"

namespace toy {
namespace {

using Calls = std::vector<std::string>;
// The expected texts below spell these units out as test-banner and test-interstitial, so a change
// to either constant has to be carried into those strings.
constexpr const char* kBannerUnit = AdService::kTestBannerUnitId;
constexpr const char* kInterstitialUnit = AdService::kTestInterstitialUnitId;

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() : ads({.loadDelaySeconds = 0.5f}) { ads.setPresenter(&presenter); }
    // Members are destroyed in reverse order, so the presenter goes before the service. Detaching
    // it here keeps the service from holding a pointer to a dead presenter during its own
    // teardown.
    ~AdServiceTest() override { ads.setPresenter(nullptr); }

    // Frames of 0.1 s, as the World would advance the layer.
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // under a whole number loses no frame: 0.4 s gives 4 steps and 1.9 s gives 19.
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) ads.step(0.1f);
    }

    // Loads an interstitial and keeps what the completion received.
    struct Loaded {
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
        // Counted rather than flagged, so a test can tell an answer that came once from one that
        // came twice.
        int calls = 0;
    };
    // Returns before any answer: the holder stays empty until the caller steps the service past
    // the delay. The completion owns a share of the holder, so a caller may drop the result and
    // the late answer still has somewhere to write.
    std::shared_ptr<Loaded> loadInterstitial(const std::string& unit, bool childDirected = true) {
        auto loaded = std::make_shared<Loaded>();
        InterstitialAd::load(ads, unit, AdRequest(childDirected), [loaded](auto ad, auto error) {
            loaded->ad = std::move(ad);
            loaded->error = std::move(error);
            ++loaded->calls;
        });
        return loaded;
    }

    AdService ads;
    testing::RecordingAdPresenter presenter;
};

TEST_F(AdServiceTest, InitializationCompletesInTheNextFrameForEveryCaller) {
    int completed = 0;
    // Adds 1 only if the status says ready, so the total of 2 below proves both that each caller
    // was answered and that the first was told the service is ready.
    ads.initialize([&](const AdService::InitializationStatus& status) { completed += status.ready; });
    ads.initialize([&](const AdService::InitializationStatus&) { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ads.initialized());
    ads.step(0.016f);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(ads.initialized());
    // A further frame must not call the completions again.
    ads.step(0.016f);
    EXPECT_EQ(completed, 2);
}

TEST_F(AdServiceTest, BannerAppearsWhenItsAdArrivesAndFollowsShowHideAndDestroy) {
    BannerView banner(ads, kBannerUnit);
    EXPECT_EQ(banner.size(), AdSize(320, 50));
    EXPECT_EQ(banner.position(), AdPosition::Top);
    int loadedEvents = 0;
    banner.onAdLoaded = [&] { ++loadedEvents; };

    struct Step {
        const char* what;
        std::function<void()> act;
        bool loaded, displayed;
        Calls calls;
    };
    // The rows form one story, each starting from the state the last one left, so they can't be
    // reordered or run alone. The calls column holds only what the presenter heard during that
    // row. For instance, the load arrives after 0.4 s + 0.1 s, a second hide sends nothing, and a
    // reload while shown sends another show without a hide before it.
    const Step steps[] = {
        {"load", [&] { banner.loadAd(AdRequest(true)); }, false, false, {}},
        {"0.4 s later", [&] { run(0.4f); }, false, false, {}},
        {"arrives", [&] { run(0.1f); }, true, true, {"show banner test-banner"}},
        {"hide", [&] { banner.hide(); }, true, false, {"hide banner test-banner"}},
        {"hide again", [&] { banner.hide(); }, true, false, {}},
        {"reload while hidden", [&] { banner.loadAd(AdRequest(true)), run(0.5f); }, true, false, {}},
        {"show", [&] { banner.show(); }, true, true, {"show banner test-banner"}},
        {"reload while shown",
         [&] { banner.loadAd(AdRequest(true)), run(0.5f); },
         true,
         true,
         {"show banner test-banner"}},
        {"destroy", [&] { banner.destroy(); }, true, false, {"hide banner test-banner"}},
        {"show after destroy", [&] { banner.show(); }, true, false, {}},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(banner.isLoaded(), step.loaded) << step.what;
        EXPECT_EQ(banner.isDisplayed(), step.displayed) << step.what;
        EXPECT_EQ(presenter.take(), step.calls) << step.what;
    }
    // One event for the first load and one for each of the two reloads, the hidden one included.
    EXPECT_EQ(loadedEvents, 3);
    // Destroying the banner takes it off the service's list, yet the object still answers for its
    // last creative.
    EXPECT_TRUE(ads.banners().empty());
    ASSERT_NE(banner.creative(), nullptr);
    EXPECT_TRUE(banner.creative()->testAd);
    EXPECT_FALSE(banner.creative()->headline.empty());
}

TEST_F(AdServiceTest, LoadsFailWithTheirReasonAndErrorTextsForTheLog) {
    struct Case {
        const char* what;
        LocalAdNetworkSettings settings;
        std::string unit;
        AdErrorCode code;
    };
    const Case cases[] = {
        {"forced failure",
         {.forcedError = LoadAdError{AdErrorCode::NetworkError, "offline"}},
         kInterstitialUnit,
         AdErrorCode::NetworkError},
        {"no fill", {.fillRate = 0}, "game-interstitial", AdErrorCode::NoFill},
        {"empty unit", {}, "", AdErrorCode::InvalidRequest},
        {"banner unit for an interstitial", {}, kBannerUnit, AdErrorCode::InvalidRequest},
    };
    for (const auto& c : cases) {
        // Replaces the settings as a whole, the fixture's 0.5 s delay included, so the network's
        // default delay must also end within the 0.5 s run below.
        ads.network().settings() = c.settings;
        const auto loaded = loadInterstitial(c.unit);
        run(0.5f);
        ASSERT_EQ(loaded->calls, 1) << c.what;
        EXPECT_EQ(loaded->ad, nullptr) << c.what;
        ASSERT_TRUE(loaded->error) << c.what;
        EXPECT_EQ(loaded->error->code, c.code) << c.what;
        EXPECT_EQ(loaded->error->responseInfo.unitId, c.unit) << c.what;
        const std::string text = loaded->error->toString();
        EXPECT_TRUE(text.starts_with(toString(c.code))) << text;
        EXPECT_NE(text.find("\"" + c.unit + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(loaded->error->message), std::string::npos) << text;
    }

    // The sample unit fills whatever the rate; a game unit fills at the rate's chance.
    ads.network().settings() = {.fillRate = 0};
    EXPECT_NE(loadInterstitial(kInterstitialUnit), nullptr);
    // With no delay a single step answers all 200 requests. At a rate of 0.5 about 100 should
    // fill, with a standard deviation near 7, so the bounds of 70 and 130 lie over four deviations
    // away and a chance failure is very rare.
    ads.network().settings() = {.fillRate = 0.5f, .loadDelaySeconds = 0};
    std::vector<std::shared_ptr<Loaded>> many;
    for (int i = 0; i < 200; ++i) many.push_back(loadInterstitial("game-interstitial"));
    ads.step(0.1f);
    const auto filled = std::count_if(many.begin(), many.end(), [](auto& l) { return l->ad != nullptr; });
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(AdServiceTest, LateAnswersArriveAfterTheirDelayAndNeverReachADestroyedBanner) {
    ads.network().settings().loadDelaySeconds = 2.0f;
    const auto loaded = loadInterstitial(kInterstitialUnit);
    auto banner = std::make_unique<BannerView>(ads, kBannerUnit);
    bool bannerCalled = false;
    banner->onAdLoaded = [&] { bannerCalled = true; };
    banner->loadAd(AdRequest(true));
    run(1.9f);
    EXPECT_EQ(loaded->calls, 0);
    // The banner goes one frame before its answer is due, while the request is still pending. The
    // last 0.1 s must then answer the interstitial alone and leave nothing waiting in the network.
    banner.reset();
    run(0.1f);
    ASSERT_EQ(loaded->calls, 1);
    ASSERT_NE(loaded->ad, nullptr);
    EXPECT_FLOAT_EQ(loaded->ad->responseInfo().loadSeconds, 2.0f);
    EXPECT_EQ(loaded->ad->responseInfo().toString(),
              "response local-1 from the local placeholder network for unit \"test-interstitial\" "
              "(child-directed, 2.00 s)");
    EXPECT_FALSE(bannerCalled);
    EXPECT_EQ(ads.network().pendingCount(), 0u);
    EXPECT_TRUE(presenter.take().empty());
}

TEST_F(AdServiceTest, AnAnswerMayLoadAgainOrDestroyABannerAnsweredInTheSameFrame) {
    ads.network().settings() = {.forcedError = LoadAdError{AdErrorCode::NoFill, "none"}};
    auto second = std::make_unique<BannerView>(ads, "second");
    BannerView first(ads, "first");
    int retries = 0;
    // Runs inside the service's step. The first failure destroys the other banner, whose answer is
    // due in the same frame; later calls reset a pointer that is already null. Loads are repeated
    // after failures 1 and 2, and the third ends the chain.
    first.onAdFailedToLoad = [&](const LoadAdError&) {
        second.reset();
        if (++retries < 3) first.loadAd(AdRequest(true));
    };
    bool secondCalled = false;
    second->onAdFailedToLoad = [&](const LoadAdError&) { secondCalled = true; };
    first.loadAd(AdRequest(true));
    second->loadAd(AdRequest(true));
    // One long step makes both requests due together. The retry count stays at 1 because a load
    // asked for inside an answer waits for a later frame.
    ads.step(0.5f);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(secondCalled);
    run(2.0f);
    EXPECT_EQ(retries, 3);
}

TEST_F(AdServiceTest, InterstitialIsShownOnlyWhenLoadedAndClosesAfterItsCloseButtonAppears) {
    const auto loaded = loadInterstitial(kInterstitialUnit);
    run(0.5f);
    ASSERT_NE(loaded->ad, nullptr);
    InterstitialAd& ad = *loaded->ad;
    std::vector<std::string> events;
    ad.onAdOpened = [&] { events.push_back("opened"); };
    ad.onAdClosed = [&] { events.push_back("closed"); };
    ad.onAdFailedToShow = [&](const std::string&) { events.push_back("failed"); };
    EXPECT_TRUE(ad.canShowAd());
    EXPECT_FLOAT_EQ(ad.creative().closeDelaySeconds, 3.0f);

    // Showing without a presenter reports a failure but does not use the ad up: the same ad opens
    // once the presenter is back.
    ads.setPresenter(nullptr);
    LogCapture log;
    ad.show();
    EXPECT_EQ(log.count("not shown", LogLevel::Warning), 1);
    ads.setPresenter(&presenter);

    ad.show();
    EXPECT_EQ(presenter.take(), Calls{"present test-interstitial"});
    EXPECT_EQ(ads.adOnScreen(), &ad);
    EXPECT_FALSE(ad.canShowAd());

    const auto other = loadInterstitial(kInterstitialUnit);
    // This half second also counts towards the 3 s close delay of the ad on screen: 0.5 + 2.0
    // leaves the button hidden, and the next 0.5 brings it up.
    run(0.5f);
    ASSERT_NE(other->ad, nullptr);
    EXPECT_FALSE(other->ad->canShowAd()) << "another ad is on screen";
    other->ad->show();
    EXPECT_TRUE(presenter.take().empty());

    run(2.0f);
    EXPECT_FALSE(ad.closeButtonVisible());
    EXPECT_FALSE(ad.close());
    run(0.5f);
    EXPECT_TRUE(ad.closeButtonVisible());
    // From here the reference taken above is valid only through the service's hold on the ad, so
    // closing goes through the service and the reference isn't used afterwards.
    loaded->ad.reset();  // the layer keeps the ad on screen alive
    ASSERT_TRUE(ads.adOnScreen());
    EXPECT_TRUE(ads.adOnScreen()->close());
    EXPECT_EQ(presenter.take(), Calls{"dismiss test-interstitial"});
    EXPECT_EQ(ads.adOnScreen(), nullptr);
    EXPECT_EQ(events, (Calls{"failed", "opened", "closed"}));
    // The refused show did not spend the other ad; it can be shown now that the screen is free.
    EXPECT_TRUE(other->ad->canShowAd());
}

TEST_F(AdServiceTest, ALaterPresenterIsToldWhatIsOnScreenAndEveryRequestKeepsItsChildFlag) {
    BannerView banner(ads, kBannerUnit);
    banner.loadAd(AdRequest(true));
    const auto loaded = loadInterstitial(kInterstitialUnit, true);
    loadInterstitial("game-interstitial", false);
    run(0.5f);
    loaded->ad->show();

    testing::RecordingAdPresenter later;
    // A new presenter is brought up to date at once, without a step: first the banner, then the
    // interstitial over it.
    ads.setPresenter(&later);
    EXPECT_EQ(later.take(), (Calls{"show banner test-banner", "present test-interstitial"}));

    const auto& received = ads.network().receivedRequests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].format, AdFormat::Banner);
    EXPECT_TRUE(received[0].childDirected);
    EXPECT_TRUE(received[1].childDirected);
    EXPECT_FALSE(received[2].childDirected);
    EXPECT_TRUE(banner.responseInfo()->childDirected);
    // The local presenter dies before the banner and the service do, so the fixture's one must be
    // back in place before the scope ends.
    ads.setPresenter(&presenter);
}

TEST_F(AdServiceTest, AClickOpensTheAdsLinkOnlyWhenItsGuardLetsItThrough) {
    Device device;
    Calls opened;
    device.setLinkOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    BannerView banner(ads, kBannerUnit);
    banner.loadAd(AdRequest(true));
    run(0.5f);
    ASSERT_NE(banner.creative(), nullptr);
    EXPECT_FALSE(banner.creative()->clickUrl.empty());

    LogCapture log;
    ads.click(*banner.creative(), device);  // nobody guards: a child's tap goes nowhere
    EXPECT_EQ(log.count("no grown-up's gate", LogLevel::Warning), 1);

    // The guard only stores the continuation, so the click returns with nothing opened, and the
    // link opens when the test calls it.
    AdService::ClickThrough held;
    ads.setClickGuard(
        [&held](const AdCreative&, AdService::ClickThrough proceed) { held = std::move(proceed); });
    ads.click(*banner.creative(), device);
    EXPECT_TRUE(opened.empty());
    held();  // the grown-up answered, in a later frame
    EXPECT_EQ(opened, Calls{banner.creative()->clickUrl});
    // Both taps count as clicks, the unguarded one too, but only the one let through counts as a
    // click-through.
    EXPECT_EQ(ads.clicks(), 2);
    EXPECT_EQ(ads.clickThroughs(), 1);
}

}  // namespace
}  // namespace toy
