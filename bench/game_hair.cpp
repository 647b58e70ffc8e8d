// Hair: the frame cost of a head of strands (12 points each) while a comb holds every one of
// them and the finger circles the head once a second; while the finger rests on the head
// (measured after a second, when the swing has died down); and of the same head left alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "minigames/salon/hair_controller.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace {

using namespace toy;

constexpr int kPoints = 12;

std::vector<HairController*> makeHead(World& w, int strands) {
    SceneObject* camera = w.createObject("Main Camera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<Camera>();
    std::vector<HairController*> head;
    for (int i = 0; i < strands; ++i) {
        // Roots over the top half of the head, each hanging outwards and down.
        const float along = float(i) / float(strands - 1);
        const float angle = (20 + 140 * along) * kDegToRad;
        SceneObject* strand = w.createObject("Strand" + std::to_string(i));
        strand->setActive(false);
        strand->setTag("NPC");
        strand->addComponent<LineRenderer>();
        strand->addComponent<EdgeCollider2D>();
        auto* hair = strand->addComponent<HairController>();
        SceneObject* root = w.createObject("Root", &strand->transform());
        root->transform().setPosition({1.5f * std::cos(angle), 1 + 1.5f * std::sin(angle), 0});
        root->transform().setRotation(quatFromZ(along < 0.5f ? -60.0f : -120.0f));
        hair->length = kPoints;
        hair->distance = 0.2f;
        hair->targetDir = &root->transform();
        strand->setActive(true);
        head.push_back(hair);
    }
    return head;
}

enum class Finger { Circling, Resting };

void frames(benchmark::State& state, bool combed, Finger finger) {
    log::setQuiet(true);
    testing::Harness h;
    World& w = h.world();
    std::vector<HairController*> head = makeHead(w, int(state.range(0)));
    for (HairController* hair : head) hair->CanUpdate = hair->IsCutting = combed;
    h.touchDown(0, {640, 360});
    h.step();
    if (finger == Finger::Resting) h.stepFor(1.0f);
    int frame = 0;
    for (auto _ : state) {
        const float turn = finger == Finger::Circling ? float(frame++) / 60.0f * 2 * kPi : 0.0f;
        const Vec3 finger =
            Camera::main()->worldToScreenPoint({2.5f * std::cos(turn), 1 + 2.5f * std::sin(turn), 0});
        h.touchMove(0, {finger.x, finger.y});
        h.step();
    }
    state.counters["points"] = double(head.size()) * kPoints;
    log::setQuiet(false);
}

void BM_HairCombedHead(benchmark::State& state) { frames(state, true, Finger::Circling); }
void BM_HairHeldByARestingComb(benchmark::State& state) { frames(state, true, Finger::Resting); }
void BM_HairHeadAtRest(benchmark::State& state) { frames(state, false, Finger::Circling); }
BENCHMARK(BM_HairCombedHead)->Arg(60)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HairHeldByARestingComb)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HairHeadAtRest)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
