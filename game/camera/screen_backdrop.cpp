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

// Pixels across the sampled edge: enough that a character or a button crossing it stays a
// minority, and square pixels keep the row a few screen pixels thin.
constexpr int kEdgeSamples = 192;

}  // namespace

std::array<toy::Rect, 4> ScreenBackdrop::stripsAround(const toy::Rect& view) {
    const float left = std::clamp(view.x, 0.0f, 1.0f), right = std::clamp(view.x + view.width, left, 1.0f);
    const float bottom = std::clamp(view.y, 0.0f, 1.0f), top = std::clamp(view.y + view.height, bottom, 1.0f);
    return {toy::Rect{0, top, 1, 1 - top}, toy::Rect{0, 0, 1, bottom},
            toy::Rect{0, bottom, left, top - bottom}, toy::Rect{right, bottom, 1 - right, top - bottom}};
}

std::optional<toy::Color> ScreenBackdrop::mostCommonColor(const toy::Image& picture) {
    std::unordered_map<uint32_t, int> counts;
    uint32_t best = 0;
    int bestCount = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            uint32_t key;
            std::memcpy(&key, picture.pixel(x, y), 4);
            const int n = ++counts[key];
            if (n > bestCount) best = key, bestCount = n;
        }
    if (bestCount == 0) return std::nullopt;
    const auto* p = reinterpret_cast<const uint8_t*>(&best);
    return toy::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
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

std::optional<toy::Color> ScreenBackdrop::edgeColor(const toy::Camera& main, bool top) {
    const toy::Rect seen = main.view().visibleWorld();
    const float thin = seen.width / kEdgeSamples;
    if (!(thin > 0) || !(seen.height > thin)) return std::nullopt;
    // One row of square pixels along the inside of the edge, drawn as the camera draws it.
    toy::Snapshot row;
    row.area = {seen.x, top ? seen.y + seen.height - thin : seen.y, seen.width, thin};
    row.width = kEdgeSamples;
    row.background = main.backgroundColor().withAlpha(1);
    row.cullingMask = main.cullingMask();
    const std::optional<toy::Image> picture = world().system<toy::Renderer>().snapshot(world(), row);
    return picture ? mostCommonColor(*picture) : std::nullopt;
}

void ScreenBackdrop::onLateUpdate() {
    toy::Camera* main = toy::Camera::main(world());
    const std::array<toy::Rect, 4> rects = stripsAround(main ? main->rect() : toy::Rect{0, 0, 1, 1});
    // A strip below the view means the fitter letterboxed the play area.
    const bool letterboxed = main && rects[1].height > 0 && rects[1].width > 0;
    for (size_t i = 0; i < strips_.size(); ++i) {
        toy::Camera* camera = strips_[i].get();
        if (!camera) continue;
        camera->setRect(rects[i]);
        if (!main) continue;
        std::optional<toy::Color> color;
        if (letterboxed && i < 2 && rects[i].height > 0) color = edgeColor(*main, i == 0);
        camera->setBackgroundColor(color.value_or(main->backgroundColor()));
    }
}
