/*
 * Owns the view behind a banner ad. onStart initializes the ad service before LoadAd may build a
 * view on it, Show and Hide act on that view, and onDestroy drops it.
 */
#include "ads/banner.h"

#include "ads/ads_manager.h"
#include "toy/core/log.h"
#include "toy/platform/ad_service.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(Banner);

void Banner::describe(toy::Describe& d) {
    d.field("Android", Android).field("IOS", IOS).field("AutoLoad", AutoLoad);
    d.method("Show", &Banner::Show).method("Hide", &Banner::Hide);
}

void Banner::onStart() {
    world().system<toy::AdService>().initialize([](const toy::AdService::InitializationStatus&) {});
    if (AutoLoad) LoadAd();
}

void Banner::onDestroy() { bannerView.reset(); }

void Banner::LoadAd() {
    const std::string unitId = AdsManager::testads ? toy::AdService::kTestBannerUnitId : Android;
    // A new view replaces the old one, which takes its strip off the screen as it goes.
    bannerView = std::make_unique<toy::BannerView>(world().system<toy::AdService>(), unitId,
                                                   toy::AdSize::banner(), toy::AdPosition::Top);
    // Set before the request, so a failure reported during loadAd is caught too. It captures
    // nothing and so does not depend on this banner still existing.
    bannerView->onAdFailedToLoad = [](const toy::LoadAdError& error) {
        toy::log::warning("banner ad failed to load an ad with error : ", error.toString());
    };
    bannerView->loadAd(AdsManager::childDirectedRequest());
}

void Banner::Show() {
    if (!bannerView) {
        toy::log::warning("Banner '", name(), "': no banner to show; it was never loaded (AutoLoad is off)");
        return;
    }
    bannerView->show();
}

void Banner::Hide() {
    // Quiet without a view, unlike Show: there is nothing on screen to hide.
    if (bannerView) bannerView->hide();
}
