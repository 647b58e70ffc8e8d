/*
 * Turns a scene's start, and with LOCAL its enabling too, into calls to occasion, which counts the
 * first ones of the run and passes later ones to the ads manager's interstitial.
 */
#include "ads/show_interstitial_on_init.h"

#include "ads/ads_manager.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ShowInterstitialOnInit);

void ShowInterstitialOnInit::describe(toy::Describe& d) { d.field("LOCAL", LOCAL); }

void ShowInterstitialOnInit::onEnable() {
    if (LOCAL) occasion();
}

void ShowInterstitialOnInit::onStart() { occasion(); }

void ShowInterstitialOnInit::occasion() {
    // In the manager's own first scene it may not have started (and registered) yet.
    AdsManager* manager = AdsManager::adsManager->get();
    if (!manager) manager = world().findFirst<AdsManager>();
    if (!manager) return;
    // With AFTER at 1, the first occasion raises TIMES from 0 to 1 and ends here; the second goes
    // on to the ad. With LOCAL set, enabling and starting count as two.
    if (TIMES < AFTER) {
        *TIMES += 1;
        return;
    }
    if (!manager->InterstitialAd) {
        toy::log::warning(
            "ShowInterstitialOnInit: the ads manager has no Interstitial; this occasion is skipped");
        return;
    }
    manager->InterstitialAd->ShowByOffestTime();
}
