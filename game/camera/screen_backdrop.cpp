#include "camera/screen_backdrop.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "toy/render/renderer.h"
#include "toy/render/snapshot.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ScreenBackdrop);

namespace {

// The band sampled inside an edge, in square pixels: wide enough that a character or a
// button crossing it stays a minority, deep enough (a twelfth of the view's width) to find
// a wall that stops short of the edge.
constexpr int kBandWidth = 96;
constexpr int kBandRows = 8;
// A row counts as a wall or a floor when one colour covers this much of it.
constexpr float kWallShare = 0.75f;
// The edges are looked at every few frames (the two bands cost about 0.02 ms): a view that
// changes under them is followed within 50 ms.
constexpr int kLookEvery = 3;

}  // namespace

std::array<toy::Rect, 4> ScreenBackdrop::stripsAround(const toy::Rect& view) {
    const float left = std::clamp(view.x, 0.0f, 1.0f), right = std::clamp(view.x + view.width, left, 1.0f);
    const float bottom = std::clamp(view.y, 0.0f, 1.0f), top = std::clamp(view.y + view.height, bottom, 1.0f);
    return {toy::Rect{0, top, 1, 1 - top}, toy::Rect{0, 0, 1, bottom},
            toy::Rect{0, bottom, left, top - bottom}, toy::Rect{right, bottom, 1 - right, top - bottom}};
}

ScreenBackdrop::RowColor ScreenBackdrop::mostCommonColor(const toy::Image& picture, int y) {
    if (y < 0 || y >= picture.height() || picture.width() == 0) return {};
    std::unordered_map<uint32_t, int> counts;
    uint32_t best = 0;
    int bestCount = 0;
    for (int x = 0; x < picture.width(); ++x) {
        uint32_t key;
        std::memcpy(&key, picture.pixel(x, y), 4);
        if (const int n = ++counts[key]; n > bestCount) best = key, bestCount = n;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(&best);
    return {toy::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1),
            float(bestCount) / float(picture.width())};
}

void ScreenBackdrop::onCreate() {
    // Children, so they leave with the scene that brought them.
    toy::SceneObject* holder = world().createObject("[Backdrop]", &transform());
    for (toy::Ref<toy::Camera>& strip : strips_) {
        auto* camera = world().createObject("Strip", &holder->transform())->addComponent<toy::Camera>();
        camera->setDepth(-2147483648.0f);  // the lowest 32-bit integer: drawn before every other camera
        camera->setClearFlags(toy::CameraClear::SolidColor);
        camera->setCullingMask(0);
        camera->setRect({0, 0, 0, 0});
        strip = camera;
    }
    onLateUpdate();
}

std::optional<ScreenBackdrop::Edge> ScreenBackdrop::edge(const toy::Camera& main, bool top) {
    const toy::Rect seen = main.view().visibleWorld();
    const float depth = seen.width * kBandRows / kBandWidth;
    if (!(seen.width > 0) || !(seen.height > 2 * depth)) return std::nullopt;
    toy::Snapshot band;
    band.area = {seen.x, top ? seen.y + seen.height - depth : seen.y, seen.width, depth};
    band.width = kBandWidth;
    band.background = background_.withAlpha(1);
    band.cullingMask = main.cullingMask();
    const std::optional<toy::Image> picture = world().system<toy::Renderer>().snapshot(world(), band);
    if (!picture || picture->height() < 1) return std::nullopt;
    // The picture's first row is its top.
    const int last = picture->height() - 1;
    const auto row = [&](int inward) { return mostCommonColor(*picture, top ? inward : last - inward); };
    const toy::Color bare = band.background;
    if (const RowColor outer = row(0); outer.color != bare) return Edge{outer.color, false};
    for (int inward = 1; inward <= last; ++inward) {
        const RowColor r = row(inward);
        if (r.color == bare) continue;
        // A wall or a floor across the view; anything else is a picture of its own on the background.
        return Edge{r.share >= kWallShare ? r.color : bare, true};
    }
    return Edge{bare, true};
}

void ScreenBackdrop::onLateUpdate() {
    toy::Camera* main = toy::Camera::main(world());
    if (main != main_.get()) {
        main_ = main;
        if (main) background_ = main->backgroundColor();
    }
    const std::array<toy::Rect, 4> rects = stripsAround(main ? main->rect() : toy::Rect{0, 0, 1, 1});
    // A strip below the view means the fitter letterboxed the play area.
    const bool letterboxed = main && rects[1].height > 0 && rects[1].width > 0;
    if (!letterboxed) {
        above_.reset();
        below_.reset();
    } else if (!looked_ || world().frameCount() % kLookEvery == 0 || main->rect() != lookedView_) {
        above_ = edge(*main, true);
        below_ = edge(*main, false);
        lookedView_ = main->rect();
    }
    const bool wasLetterboxed = looked_;
    looked_ = letterboxed;
    // Bare rows at the top take the wall's colour; the camera clears them, and it has one
    // colour, so bare rows at the bottom take it too.
    const toy::Color fill = above_ && above_->bare ? above_->color : background_;
    if (main && (letterboxed || wasLetterboxed)) main->setBackgroundColor(fill);
    const toy::Color colors[4] = {above_ ? above_->color : fill,
                                  below_ && !below_->bare ? below_->color : fill, fill, fill};
    for (size_t i = 0; i < strips_.size(); ++i) {
        toy::Camera* camera = strips_[i].get();
        if (!camera) continue;
        camera->setRect(rects[i]);
        camera->setBackgroundColor(colors[i]);
    }
}
