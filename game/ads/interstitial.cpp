/*
 * Keeps one loaded ad ready and shows it when m_times reaches timesToShow. Show and
 * ShowByOffestTime advance that same counter, and on reaching the limit both try showLoaded, reset
 * the count and request the next ad, even if nothing could be shown. The answer to a request
 * arrives in loaded.
 */
#include "ads/interstitial.h"

#include <cmath>

#include "ads/ads_manager.h"
#include "toy/core/log.h"
#include "toy/platform/ad_service.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(Interstitial);

void Interstitial::describe(toy::Describe& d) {
    d.field("Android", Android)
        .field("IOS", IOS)
        .field("AutoLoad", AutoLoad)
        .field("timesToShow", timesToShow)
        .field("secondsToShow", secondsToShow);
    d.method("LoadAd", &Interstitial::LoadAd)
        .method("Show", &Interstitial::Show)
        .method("ShowByOffestTime", &Interstitial::ShowByOffestTime);
}

void Interstitial::onStart() {
    if (AutoLoad) LoadAd();
}

void Interstitial::LoadAd() {
    const std::string unitId = AdsManager::testads ? toy::AdService::kTestInterstitialUnitId : Android;
    // The answer comes in a later frame: this behaviour may be gone by then.
    toy::InterstitialAd::load(world().system<toy::AdService>(), unitId, AdsManager::childDirectedRequest(),
                              [self = toy::Ref<Interstitial>(this)](auto ad, auto error) {
                                  loaded(self, std::move(ad), std::move(error));
                              });
}

void Interstitial::loaded(toy::Ref<Interstitial> self, std::shared_ptr<toy::InterstitialAd> ad,
                          std::optional<toy::LoadAdError> error) {
    if (!ad || error) {
        toy::log::error("interstitial ad failed to load an ad with error : ",
                        error ? error->toString() : "no ad came back");
        return;
    }
    toy::log::info("Interstitial ad loaded with response : ", ad->responseInfo().toString());
    // If the behaviour is gone, the ad is simply let go.
    if (self) self->interstitial = std::move(ad);
}

void Interstitial::Show() {
    m_times += 1;
    // With timesToShow at 4, three calls return here and the fourth goes on.
    if (m_times < timesToShow) return;
    toy::log::info("Showing Ad");
    showLoaded();
    LoadAd();
    m_times = 0;
}

void Interstitial::ShowByOffestTime() {
    const float now = world().time();
    offestTime = now - lastTime;
    // Returns before lastTime is set, so short gaps add up: two occasions 2 s apart measure 2 s
    // and then 4 s, and the second counts.
    if (offestTime < MIN_OFFSET_TIME) return;
    // A gap of 65 s adds floor(65 / 30) + 1 = 3.
    m_times += int(std::floor(offestTime / SECONDS_PER_EXTRA_TIME)) + 1;
    // Also at a crossing: the next occasion measures from this one, not from the one before,
    // or every occasion after a first long one would cross again at once.
    lastTime = now;
    if (m_times < timesToShow) return;
    m_times = 0;
    if (showLoaded()) interstitialsCount += 1;
    LoadAd();
}

bool Interstitial::showLoaded() {
    if (!interstitial || !interstitial->canShowAd()) return false;
    interstitial->show();
    // Asked after show(), so an ad that did not come up is not counted.
    return interstitial->isOnScreen();
}
