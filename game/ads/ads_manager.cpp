#include "ads/ads_manager.h"

#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/ad_screen.h"

TOY_REGISTER(AdsManager);

void AdsManager::describe(toy::Describe& d) { d.field("TestAds", TestAds); }

void AdsManager::onCreate() {
    testads = TestAds;
    BannerAd = world().findFirst<Banner>();
    InterstitialAd = world().findFirst<Interstitial>();
    if (isSecondManager()) removeSelf();
}

void AdsManager::onStart() {
    // Two managers in one scene both pass the check at creation; the first to start wins.
    if (isSecondManager()) {
        removeSelf();
        return;
    }
    adsManager = this;
    world().makePersistent(&object());
    toy::AdScreen::install(world());
}

bool AdsManager::isSecondManager() const { return adsManager.get() && adsManager.get() != this; }

void AdsManager::removeSelf() {
    // Off before it goes, so the banner and interstitial beside it never start loading.
    object().setActive(false);
    world().destroy(&object());
}
