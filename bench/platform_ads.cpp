// The frame cost of the ads layer: a banner reloading and an interstitial cycle, so
// the layer's share of a frame stays negligible.
#include <benchmark/benchmark.h>

#include "toy/platform/ad_service.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/interstitial_ad.h"

namespace {

void BM_AdsFrameWithLoads(benchmark::State& state) {
    toy::AdService ads({.loadDelaySeconds = 0.05f});
    toy::BannerView banner(ads, toy::AdService::kTestBannerUnitId);
    std::shared_ptr<toy::InterstitialAd> kept;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 4 == 0) {
            banner.loadAd(toy::AdRequest(true));
            toy::InterstitialAd::load(ads, toy::AdService::kTestInterstitialUnitId, toy::AdRequest(true),
                                      [&kept](auto ad, auto) { kept = std::move(ad); });
        }
        ads.step(1.0f / 60);
        ++frame;
    }
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_AdsFrameWithLoads);

}  // namespace
