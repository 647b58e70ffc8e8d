// Cost of the UI at 1280x720 through the null backend: a frame of a menu of buttons (an
// image with a shape, a label and a button each) laid out, hit-tested under a moving finger
// and drawn, on an overlay or a camera canvas; and one UI-blocking test over that menu, which
// game code makes once per touch listener.
#include <benchmark/benchmark.h>

#include <string>

#include "toy/render/camera.h"
#include "toy/render/renderer.h"
#include "toy/testing/harness.h"
#include "toy/ui/button.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace {

toy::testing::HarnessOptions screen720() {
    toy::testing::HarnessOptions o;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    return o;
}

// `count` buttons in rows of 20 on a scaled canvas.
void buildMenu(toy::World& world, int count, toy::CanvasRenderMode mode) {
    toy::SceneObject* cameraObject = world.createObject("Main Camera");
    cameraObject->transform().setPosition({0, 0, -10});
    cameraObject->addComponent<toy::Camera>();
    auto* canvas = world.createObject("Canvas")->addComponent<toy::Canvas>();
    canvas->setRenderMode(mode);
    canvas->setScaleMode(toy::CanvasScaleMode::ScaleWithScreenSize);
    toy::Shape shape;
    shape.kind = toy::ShapeKind::RoundedRectangle;
    shape.cornerRadius = 10;
    const auto sprite = toy::Sprite::fromShape(shape);
    for (int i = 0; i < count; ++i) {
        toy::SceneObject* o = world.createObject("icon" + std::to_string(i), &canvas->transform());
        auto* image = o->addComponent<toy::UiImage>();
        image->setSprite(sprite);
        o->addComponent<toy::Button>();
        toy::RectLayout::setAnchors(o->transform(), {0, 1}, {0, 1});
        toy::RectLayout::setSizeDelta(o->transform(), {80, 60});
        toy::RectLayout::setAnchoredPosition(o->transform(), {60 + (i % 20) * 90.0f, -50 - (i / 20) * 70.0f});
        toy::SceneObject* label = world.createObject("label", &o->transform());
        label->addComponent<toy::UiText>()->setText(std::to_string(i));
        toy::RectLayout::setAnchors(label->transform(), {0, 0}, {1, 1});
        toy::RectLayout::setSizeDelta(label->transform(), {0, 0});
    }
}

void BM_UiFrameOfAMenu(benchmark::State& state) {
    toy::testing::Harness harness(screen720());
    toy::World& world = harness.world();
    buildMenu(world, int(state.range(0)), toy::CanvasRenderMode(state.range(1)));
    harness.touchDown(0, {100, 600});
    harness.step(2);
    float x = 100;
    for (auto _ : state) {
        x = x > 1200 ? 100 : x + 7;
        harness.touchMove(0, {x, 600});
        world.step(1 / 60.0f);
    }
    state.counters["drawCalls"] = world.system<toy::Renderer>().backend().frameStats().drawCalls;
}
BENCHMARK(BM_UiFrameOfAMenu)
    ->ArgNames({"buttons", "camera"})
    ->Args({40, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_IsPointerOverUi(benchmark::State& state) {
    toy::testing::Harness harness(screen720());
    toy::World& world = harness.world();
    buildMenu(world, int(state.range(0)), toy::CanvasRenderMode::Overlay);
    harness.step(2);
    auto& events = world.system<toy::UiEvents>();
    float x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 13;
        benchmark::DoNotOptimize(events.isPointerOverUi({x, 400}));
    }
}
BENCHMARK(BM_IsPointerOverUi)->ArgName("buttons")->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
