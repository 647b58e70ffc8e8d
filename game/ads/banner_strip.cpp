/*
 * Each late update follows the ads manager to its Banner, that banner's view and the strip the ad
 * screen draws for it, then limits the main camera's viewport to the strip's lower edge. If a link
 * is missing, the viewport stays as it is.
 */
#include "ads/banner_strip.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/ad_screen.h"
#include "toy/ui/canvas.h"

TOY_REGISTER(BannerStrip);

std::optional<toy::Rect> BannerStrip::topBannerRect(toy::World& world) {
    AdsManager* manager = AdsManager::adsManager->get();
    Banner* banner = manager ? manager->BannerAd.get() : nullptr;
    const toy::BannerView* view = banner ? banner->bannerView.get() : nullptr;
    if (!view || !view->isDisplayed() || view->position() != toy::AdPosition::Top) return std::nullopt;
    toy::SceneObject* strip = toy::AdScreen::install(world).bannerOf(*view);
    toy::Canvas* canvas = strip ? toy::Canvas::of(strip->transform()) : nullptr;
    if (!canvas) return std::nullopt;
    canvas->refresh();
    return canvas->screenRect(strip->transform());
}

void BannerStrip::onLateUpdate() {
    toy::Camera* camera = toy::Camera::main();
    const std::optional<toy::Rect> banner = topBannerRect(world());
    const float screenHeight = float(world().screen().height);
    if (!camera || !banner || screenHeight <= 0) return;
    // The viewport is in fractions of the screen: a banner whose lower edge is at 900 of 1000
    // pixels gives 0.9.
    const float limit = std::clamp(banner->y / screenHeight, 0.0f, 1.0f);
    toy::Rect viewport = camera->rect();
    if (viewport.y + viewport.height <= limit + 1e-4f) return;
    // The lower edge stays put: from 0.1 up to a limit of 0.9 leaves a height of 0.8.
    viewport.height = std::max(0.0f, limit - viewport.y);
    camera->setRect(viewport);
}
