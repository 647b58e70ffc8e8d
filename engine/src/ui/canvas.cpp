/*
 * Fits an outermost canvas to the screen or to its camera's view, flattens the tree below it into
 * a list of graphics, and paints that list. refresh places the canvas, lays out the children and
 * fills items_; onOverlay or draw then paints, depending on whether there is a target camera. A
 * canvas below another one keeps an empty list, because the outermost canvas gathers its graphics.
 * UiEvents reads the same list for hit tests, so what is painted last is also hit first.
 */
#include "toy/ui/canvas.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/render/camera.h"
#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/graphic.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/rect_mask.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_layout.h"

namespace toy {
namespace {

// Shared by all canvases: a higher number means painted later, which UiEvents uses as the last
// tie-break between canvases.
uint64_t nextDrawSequence = 1;

// Nested masks intersect, so an inner mask can narrow the outer clip but not widen it.
std::optional<Rect> cutBy(const std::optional<Rect>& clip, const Rect& box) {
    return clip ? clip->intersection(box) : box;
}

}  // namespace

void Canvas::setRenderMode(CanvasRenderMode mode) {
    if (mode == renderMode_) return;
    const bool live = isActiveAndEnabled();
    // Enabling registers the canvas differently in each mode, so a live one is taken out under the
    // old mode and put back under the new one.
    if (live) onDisable();
    renderMode_ = mode;
    if (live) onEnable();
}

Camera* Canvas::targetCamera() const {
    if (renderMode_ != CanvasRenderMode::Camera) return nullptr;
    // A camera that is set but inactive gives null; the main camera is a fallback only when none
    // is set.
    if (Camera* set = camera_.get()) return set->isActiveAndEnabled() ? set : nullptr;
    if (Camera* main = Camera::main(world())) return main;
    // Before the cameras are enabled (a scene being built), by name.
    SceneObject* named = world().findObject("Main Camera");
    Camera* found = named ? named->getComponent<Camera>() : nullptr;
    return found && found->enabled() ? found : nullptr;
}

Vec2 Canvas::size() const { return RectLayout::size(transform()); }

float Canvas::scaleFor(Vec2 pixels) const {
    // The logarithms below need positive sizes, so anything else falls back to scaleFactor_, and a
    // factor that is not positive falls back to 1.
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize || referenceResolution_.x <= 0 ||
        referenceResolution_.y <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // Between the width's and the height's ratio, in powers of two: a window twice as
    // wide and half as high keeps a match of 0.5 at scale 1.
    const float byWidth = std::log2(pixels.x / referenceResolution_.x);
    const float byHeight = std::log2(pixels.y / referenceResolution_.y);
    // With a reference of 800x600, a screen of 1600x600 and a match of 0.5, the logarithms are 1
    // and 0, their mix is 0.5 and the scale is about 1.41.
    return std::exp2(glm::mix(byWidth, byHeight, std::clamp(matchWidthOrHeight_, 0.0f, 1.0f)));
}

void Canvas::placeSelf() {
    Transform& t = transform();
    RectData& rect = t.makeRect();
    Vec2 pixels(world().screen().width, world().screen().height);
    Vec3 center(pixels / 2.0f, 0);
    float worldPerPixel = 1;
    if (Camera* cam = targetCamera()) {
        const CameraView view = cam->view();
        const Rect& area = view.pixelRect();
        pixels = Vec2(area.width, area.height);
        center = view.screenToWorld(Vec3(area.center(), planeDistance_));
        worldPerPixel = view.pixelsPerUnit() > 0 ? 1 / view.pixelsPerUnit() : 1;
    }
    pixelScale_ = scaleFor(pixels);
    rect.pivot = Vec2(0.5f);
    // The rectangle is in canvas units: 1600x1200 pixels at a pixelScale_ of 2 make 800x600 units,
    // which the local scale below enlarges back to the full area.
    rect.sizeDelta = pixels / pixelScale_;
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1);
    const float scale = pixelScale_ * worldPerPixel;
    // Dividing by the parent's scale cancels it, so a scaled parent does not change the canvas's
    // size on screen.
    const Vec3 localScale(scale / parentScale.x, scale / parentScale.y, 1 / parentScale.z);
    if (t.localScale() != localScale) t.setLocalScale(localScale);
    if (t.rotation() != glm::identity<Quat>()) t.setRotation(glm::identity<Quat>());
    // The tolerance keeps rounding in the camera conversion from moving the canvas on each
    // refresh.
    if (glm::any(glm::greaterThan(glm::abs(t.position() - center), Vec3(1e-5f)))) t.setPosition(center);
}

Vec3 Canvas::screenToWorld(Vec2 screen) const {
    if (Camera* cam = targetCamera()) return cam->view().screenToWorld(Vec3(screen, planeDistance_));
    return Vec3(screen, 0);
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
    if (Camera* cam = targetCamera()) return Vec2(cam->view().worldToScreen(world));
    return Vec2(world);
}

Rect Canvas::screenRect(const Transform& element) const {
    const auto corners = RectLayout::worldCorners(element);
    Vec2 low = worldToScreen(corners[0]), high = low;
    // All four corners are projected, so a rotated element yields the upright box that encloses
    // it.
    for (const Vec3& c : corners) {
        low = glm::min(low, worldToScreen(c));
        high = glm::max(high, worldToScreen(c));
    }
    return Rect::fromMinMax(low, high);
}

bool Canvas::coversScreenPoint(Vec2 screen) const {
    Camera* cam = targetCamera();
    return !cam || cam->view().pixelRect().contains(screen);
}

// Climbs to the root without stopping at the first canvas, so the outermost one wins; the
// element's own canvas counts too.
Canvas* Canvas::of(const Transform& element) {
    Canvas* outermost = nullptr;
    for (const Transform* t = &element; t; t = t->parent())
        if (Canvas* c = t->object().getComponent<Canvas>()) outermost = c;
    return outermost;
}

// Starts from the parent, since of() would otherwise find this canvas itself.
bool Canvas::isNested() const { return transform().parent() && of(*transform().parent()) != nullptr; }

void Canvas::refresh() {
    // Marked before the early return, so a nested canvas also counts as fresh for this frame, with
    // an empty list.
    refreshed_ = true;
    refreshedFrame_ = world().frameCount();
    items_.clear();
    if (isNested()) return;
    if (renderMode_ == CanvasRenderMode::Camera && !targetCamera() && !warnedNoCamera_) {
        log::warning("canvas '", name(), "' has no camera to draw through: it draws as an overlay");
        warnedNoCamera_ = true;
    }
    // Must come before gather, which lays the children out against this canvas's rectangle.
    placeSelf();
    std::optional<Rect> clip;
    // The canvas's own graphics are collected before its mask is read: a mask clips what lies
    // below its object, not the object itself. gather keeps the same rule.
    collect(object(), clip);
    if (auto* mask = getComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        clip = RectLayout::worldBox(transform());
    gather(transform(), RectLayout::localRect(transform()), clip, world().system<UiLayout>());
}

void Canvas::refreshIfStale() {
    if (!refreshed_ || refreshedFrame_ != world().frameCount()) refresh();
}

// Goes depth first, with a parent ahead of its children, so later items paint over earlier ones.
// An inactive object drops out with its whole subtree.
void Canvas::gather(Transform& parent, const std::optional<Rect>& parentRect, const std::optional<Rect>& clip,
                    UiLayout& layout) {
    for (Transform* child : parent.children()) {
        SceneObject& o = child->object();
        if (!o.activeSelf()) continue;
        if (parentRect) layout.update(*child, *parentRect);
        collect(o, clip);
        std::optional<Rect> childClip = clip;
        if (auto* mask = o.getComponent<RectMask>(); mask && mask->isActiveAndEnabled())
            childClip = cutBy(clip, RectLayout::worldBox(*child));
        // Stays empty for a child without a rectangle, and then layout.update is skipped for that
        // child's own children.
        std::optional<Rect> childRect;
        if (child->rect())
            childRect = RectLayout::localRect(
                *child->rect(), parentRect ? Vec2(parentRect->width, parentRect->height) : Vec2(0));
        gather(*child, childRect, childClip, layout);
    }
}

void Canvas::collect(SceneObject& object, const std::optional<Rect>& clip) {
    for (const auto& component : object.components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->isActiveAndEnabled())
            items_.push_back({g, clip});
}

// The caller must have begun the painter, with beginOverlay or beginCamera; this ends it.
void Canvas::paintItems() {
    drawSequence_ = nextDrawSequence++;
    for (const Item& item : items_) {
        painter_.setClip(item.clip);
        item.graphic->paint(painter_);
    }
    painter_.end();
}

void Canvas::onCreate() {
    // Lays the tree out before the elements' own behaviours are created and before
    // anything moves them.
    refresh();
}

void Canvas::onEnable() {
    // An overlay canvas draws in the Renderer's overlay pass; a camera canvas is one of its drawables.
    if (renderMode_ == CanvasRenderMode::Camera)
        Drawable::onEnable();
    else
        world().system<Renderer>();
    world().system<UiEvents>().add(*this);
}

void Canvas::onDisable() {
    Drawable::onDisable();
    if (auto* events = world().findSystem<UiEvents>()) events->remove(*this);
}

void Canvas::onOverlay() {
    // Camera canvases are refreshed here as well, although they paint in draw, which does not
    // refresh by itself.
    refresh();
    if (isNested() || targetCamera()) return;
    painter_.beginOverlay(-sortingOrder(), float(world().screen().height));
    paintItems();
}

Bounds Canvas::bounds() const {
    // A canvas that draw would skip reports an empty box at its position.
    if (!targetCamera() || isNested()) return {transform().position(), Vec3(0)};
    const auto c = RectLayout::worldCorners(transform());
    Bounds b{c[0], Vec3(0)};
    for (const Vec3& p : c) b.encapsulate(p);
    return b;
}

void Canvas::draw(DrawBatch& batch) {
    Camera* cam = targetCamera();
    if (!cam || isNested() || !batch.view()) return;
    // Drawn by its own camera only: another camera that sees the same place passes it by.
    const CameraView own = cam->view();
    if (own.pixelRect() != batch.view()->pixelRect() || own.visibleWorld() != batch.view()->visibleWorld())
        return;
    painter_.beginCamera(batch);
    paintItems();
}

void Canvas::describe(Describe& d) {
    Drawable::describe(d);
    d.field("renderMode", renderMode_)
        .field("camera", camera_)
        .field("planeDistance", planeDistance_)
        .field("scaleMode", scaleMode_)
        .field("referenceResolution", referenceResolution_)
        .field("matchWidthOrHeight", matchWidthOrHeight_)
        .field("scaleFactor", scaleFactor_);
}

TOY_REGISTER(Canvas);

}  // namespace toy
