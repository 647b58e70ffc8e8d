/*
 * Draws banners and interstitial ads on an overlay canvas. Enabling the component makes it
 * AdService's presenter; the show, present, hide and dismiss methods build or tear down ordinary
 * UI objects from an ad's creative. Banners are remembered by the address of their BannerView and
 * the single interstitial by a weak pointer, so this screen does not keep an ad alive. Clicks on
 * an ad go to AdService, while the close button calls the ad's own close(). Disabling removes what
 * is shown and gives up the presenter role.
 */
#include "toy/ui/ad_screen.h"

#include <algorithm>

#include "toy/platform/ad_service.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/device.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/button.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace toy {
namespace {

// Banner sizes are in density-independent points: 160 of them an inch, at least a pixel each.
float pixelsPerPoint(const Screen& screen) { return std::max(1.0f, screen.dpi / 160.0f); }

// Dark ink on a light colour, white on a dark one.
Color inkOn(const Color& c) {
    // Green weighs most: pure green gives 0.587 and takes dark ink, pure red gives 0.299 and takes
    // white.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance > 0.55f ? Color(0.1f, 0.1f, 0.15f) : Color::white();
}

std::shared_ptr<Sprite> roundedBox(const Color& fill, float radius, const Color& outline = Color::clear(),
                                   float outlineWidth = 0) {
    Shape shape;
    shape.kind = ShapeKind::RoundedRectangle;
    shape.fill = fill;
    shape.cornerRadius = radius;
    shape.outline = outline;
    shape.outlineWidth = outlineWidth;
    return Sprite::fromShape(shape);
}

// Anchors are fractions of the parent; position and size are in canvas units, and a zero size
// between spread anchors fills the span.
struct Placement {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

SceneObject* element(World& world, const std::string& name, Transform& parent, const Placement& p) {
    SceneObject* o = world.createObject(name, &parent);
    o->transform().makeRect() = {p.anchorMin, p.anchorMax, p.pivot, p.position, p.size};
    RectLayout::place(o->transform());
    return o;
}

UiText* label(World& world, const std::string& name, Transform& parent, const Placement& p,
              const std::string& text, float size, const Color& color, bool bold = false,
              TextAlign align = TextAlign::Center) {
    auto* t = element(world, name, parent, p)->addComponent<UiText>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setBold(bold);
    t->setAlignment(align);
    return t;
}

UiImage* box(World& world, const std::string& name, Transform& parent, const Placement& p,
             std::shared_ptr<Sprite> sprite) {
    auto* image = element(world, name, parent, p)->addComponent<UiImage>();
    image->setSprite(std::move(sprite));
    return image;
}

}  // namespace

AdScreen& AdScreen::install(World& world) {
    // Repeated calls return the screen already in the world, so no second one competes for the
    // presenter role.
    if (AdScreen* existing = world.findFirst<AdScreen>(true)) return *existing;
    SceneObject* o = world.createObject("[AdScreen]");
    world.makePersistent(o);
    return *o->addComponent<AdScreen>();
}

void AdScreen::onCreate() {
    Canvas* canvas = getComponent<Canvas>();
    if (!canvas) canvas = object().addComponent<Canvas>();
    canvas->setRenderMode(CanvasRenderMode::Overlay);
    canvas->setSortingOrder(kSortingOrder);
    canvas->setScaleMode(CanvasScaleMode::ConstantPixelSize);
    // One canvas unit becomes one point: 320 dpi gives a scale of 2, while 96 dpi gives 0.6 and is
    // held at 1.
    canvas->setScaleFactor(pixelsPerPoint(world().screen()));
}

void AdScreen::onEnable() { world().system<AdService>().setPresenter(this); }

void AdScreen::onDisable() {
    // The role is given up only while this screen still holds it, so a presenter set later is left
    // in place.
    if (auto* ads = world().findSystem<AdService>(); ads && ads->presenter() == this)
        ads->setPresenter(nullptr);
    removeAll();
}

SceneObject* AdScreen::bannerOf(const BannerView& banner) const {
    for (const ShownBanner& shown : banners_)
        if (shown.banner == &banner) return shown.strip.get();
    return nullptr;
}

void AdScreen::showBanner(const BannerView& banner) {
    // Removing the old strip first keeps one strip per banner and lets a repeated call refresh the
    // creative; without a creative the banner ends up hidden.
    hideBanner(banner);
    if (banner.creative()) banners_.push_back({&banner, buildBanner(banner)});
}

void AdScreen::hideBanner(const BannerView& banner) {
    for (auto it = banners_.begin(); it != banners_.end(); ++it) {
        if (it->banner != &banner) continue;
        if (SceneObject* strip = it->strip.get()) {
            strip->setActive(false);
            world().destroy(strip);
        }
        banners_.erase(it);
        return;
    }
}

SceneObject* AdScreen::buildBanner(const BannerView& banner) {
    const AdCreative& ad = *banner.creative();
    World& w = world();
    // The same value serves as anchor and pivot, so the strip lies flush against the top or bottom
    // edge, inside the screen.
    const float top = banner.position() == AdPosition::Top ? 1.0f : 0.0f;
    const Vec2 size(banner.size().width, banner.size().height);
    UiImage* strip = box(w, "Banner " + banner.unitId(), transform(),
                         {{0.5f, top}, {0.5f, top}, {0.5f, top}, {0, 0}, size},
                         roundedBox(ad.background, 4, ad.accent, 1.5f));
    Transform& t = strip->transform();
    const Color ink = inkOn(ad.background);
    // On a 320x50 banner the text ends at 8 + 217.6 = 225.6 and the action button starts at 320 -
    // 6 - 83.2 = 230.8, so the two do not overlap; change these shares together.
    const float textWidth = size.x * 0.68f;
    label(w, "Headline", t, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {8, 1}, {textWidth, size.y * 0.45f}}, ad.headline,
          size.y * 0.3f, ink, true, TextAlign::Left);
    label(w, "Body", t, {{0, 0.5f}, {0, 0.5f}, {0, 1}, {8, -1}, {textWidth, size.y * 0.4f}}, ad.body,
          size.y * 0.22f, ink, false, TextAlign::Left)
        ->setWrap(false);
    // Raised by a tenth of the height, which leaves room for the test label: at 50 high the button
    // spans 16 to 44 and the label 1 to 11.
    UiImage* action =
        box(w, "Action", t,
            {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, size.y * 0.1f}, {size.x * 0.26f, size.y * 0.56f}},
            roundedBox(ad.accent, size.y * 0.2f));
    label(w, "Label", action->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, ad.callToAction,
          size.y * 0.24f, inkOn(ad.accent), true);
    if (ad.testAd)
        label(w, "Test ad", t, {{1, 0}, {1, 0}, {1, 0}, {-6, 1}, {size.x * 0.26f, size.y * 0.2f}}, "Test ad",
              size.y * 0.16f, ink);
    clickable(strip->object(), ad);
    return &strip->object();
}

void AdScreen::presentInterstitial(InterstitialAd& ad) {
    if (SceneObject* old = interstitial_.get()) {
        old->setActive(false);
        world().destroy(old);
    }
    // Must be set before building, since the close button's handler copies this weak pointer.
    ad_ = ad.weak_from_this();
    buildInterstitial(ad);
}

void AdScreen::dismissInterstitial(const InterstitialAd& ad) {
    // A late dismissal of an ad that has since been replaced must not remove the current one.
    if (ad_.lock().get() != &ad) return;
    if (SceneObject* shown = interstitial_.get()) {
        shown->setActive(false);
        world().destroy(shown);
    }
    interstitial_ = nullptr;
    closeButton_ = nullptr;
    ad_.reset();
}

void AdScreen::buildInterstitial(const InterstitialAd& ad) {
    const AdCreative& creative = ad.creative();
    World& w = world();
    // The backdrop is a raycast target over the whole screen: nothing below it is hit.
    UiImage* backdrop =
        box(w, "Interstitial", transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, nullptr);
    backdrop->setColor(creative.background);
    interstitial_ = &backdrop->object();
    Transform& t = backdrop->transform();
    const Color ink = inkOn(creative.background);
    label(w, "Headline", t, {{0.1f, 0.55f}, {0.9f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, creative.headline,
          44, ink, true);
    label(w, "Body", t, {{0.1f, 0.38f}, {0.9f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, creative.body, 26, ink);
    UiImage* action = box(w, "Action", t, {{0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {280, 70}},
                          roundedBox(creative.accent, 35));
    label(w, "Label", action->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
          creative.callToAction, 28, inkOn(creative.accent), true);
    clickable(action->object(), creative);
    if (creative.testAd)
        label(w, "Test ad", t, {{0, 1}, {0, 1}, {0, 1}, {16, -12}, {200, 30}}, "Test ad", 20, ink, false,
              TextAlign::Left);

    UiImage* close = box(w, "Close", t, {{1, 1}, {1, 1}, {1, 1}, {-16, -16}, {56, 56}},
                         roundedBox(Color(1, 1, 1, 0.9f), 28, Color(0.1f, 0.1f, 0.15f), 2));
    label(w, "X", close->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "X", 28,
          Color(0.1f, 0.1f, 0.15f), true);
    auto* button = close->object().addComponent<Button>();
    // Held weakly, so a press after the ad is gone does nothing and the button does not prolong
    // the ad's life.
    std::weak_ptr<InterstitialAd> target = ad_;
    button->onClick.add([target] {
        if (auto shown = target.lock()) shown->close();
    });
    closeButton_ = &close->object();
    // The button may start hidden; onLateUpdate reveals it once the ad allows.
    close->object().setActive(ad.closeButtonVisible());
}

void AdScreen::clickable(SceneObject& target, const AdCreative& creative) {
    auto* button = target.addComponent<Button>();
    // The creative is captured by copy, so a click does not depend on the ad object still
    // existing.
    button->onClick.add(
        [&w = world(), creative] { w.system<AdService>().click(creative, w.system<Device>()); }, this);
}

void AdScreen::onLateUpdate() {
    // Polls the ad and only ever switches the button on; activeSelf skips the work once it is
    // showing.
    SceneObject* close = closeButton_.get();
    const auto ad = ad_.lock();
    if (close && ad && !close->activeSelf() && ad->closeButtonVisible()) close->setActive(true);
}

void AdScreen::removeAll() {
    // Each handle is checked because its object may already be gone; clearing the fields lets a
    // later enable start empty.
    for (const ShownBanner& shown : banners_)
        if (SceneObject* strip = shown.strip.get()) world().destroy(strip);
    banners_.clear();
    if (SceneObject* shown = interstitial_.get()) world().destroy(shown);
    interstitial_ = nullptr;
    closeButton_ = nullptr;
    ad_.reset();
}

TOY_REGISTER(AdScreen);

}  // namespace toy
