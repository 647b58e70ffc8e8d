// Physics step costs: 300 dynamic circles falling through trigger areas, and
// the same 2,000-circle pit stepped through our layer and through Box2D alone,
// interleaved step by step, with the ratio of the median steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "toy/physics/box_collider2d.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/physics/physics2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/testing/harness.h"

namespace {

using namespace toy;
using Clock = std::chrono::steady_clock;

// Times single physics steps in two scenes. One benchmark drops circles through trigger bands,
// attaches a listener to each band and circle, and rebuilds its scene off the clock once its steps
// run out. The other hands one seeded list of balls to both rawPit and layerPit, so both worlds
// start from the same layout, then clocks each world's step separately and reports the medians as
// counters. Both call physicsStep directly, which leaves the rest of a frame out of the figures.
class TriggerCounter : public Behaviour {
    TOY_TYPE(TriggerCounter)
public:
    int heard = 0;
    void onTriggerEnter(Collider2D&) override { ++heard; }
    void onTriggerStay(Collider2D&) override { ++heard; }
    void onTriggerExit(Collider2D&) override { ++heard; }
};

// Objects are built as the scene loader builds them: components and values
// first, then one activation.
BoxCollider2D* addBox(World& world, Vec2 at, Vec2 size, bool trigger) {
    SceneObject* o = world.createConstructing("wall", nullptr);
    o->transform().setPosition(Vec3(at, 0));
    auto* c = o->addComponent<BoxCollider2D>();
    c->setSize(size);
    c->setTrigger(trigger);
    world.finishConstruction({o});
    return c;
}

CircleCollider2D* addBall(World& world, Vec2 at, float radius, bool trigger) {
    SceneObject* o = world.createConstructing("ball", nullptr);
    o->transform().setPosition(Vec3(at, 0));
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    // The rigidbody is what makes a ball fall; addBox adds none, so walls and bands stay put.
    o->addComponent<Rigidbody2D>();
    world.finishConstruction({o});
    return c;
}

// 300 circles (every third one a trigger) fall through ten trigger bands
// without bodies onto a floor; every circle and band listens. One step per iteration.
void BM_FallingCirclesWithTriggers(benchmark::State& state) {
    constexpr int kStepsPerScene = 100;
    std::unique_ptr<testing::Harness> h;
    int stepsLeft = 0;
    for (auto _ : state) {
        // Zero at the start, so the first iteration builds a scene too. The old harness is
        // released before the next is made, so two never exist at once.
        if (stepsLeft == 0) {
            state.PauseTiming();
            h.reset();
            h = std::make_unique<testing::Harness>();
            World& w = h->world();
            addBox(w, {0, -6}, {30, 1}, false);
            // Centres run from x = -9 to 9, two apart and 1.5 wide, leaving gaps of 0.5 between
            // bands.
            for (int band = 0; band < 10; ++band)
                addBox(w, {-9 + 2.0f * band, 0}, {1.5f, 8}, true)->object().addComponent<TriggerCounter>();
            // Rows of 25, twelve high: ball 299 lands in column 24, row 11, at (9.2, 13.8). A
            // spacing of 0.8 against a diameter of 0.5 keeps them from touching at the start.
            for (int i = 0; i < 300; ++i) {
                CircleCollider2D* c =
                    addBall(w, {-10 + 0.8f * (i % 25), 5 + 0.8f * (i / 25)}, 0.25f, i % 3 == 0);
                c->object().addComponent<TriggerCounter>();
            }
            stepsLeft = kStepsPerScene;
            state.ResumeTiming();
        }
        h->world().system<Physics2D>().physicsStep(h->world(), World::fixedDeltaTime());
        --stepsLeft;
    }
    state.SetLabel("one step, 300 bodies");
}
// 2000 iterations are exactly 20 scenes of 100 steps, so each stage of the fall carries equal
// weight.
BENCHMARK(BM_FallingCirclesWithTriggers)->Unit(benchmark::kMillisecond)->Iterations(2000);

// ---- our layer against Box2D alone ----

constexpr int kCircles = 2000;
constexpr int kSteps = 600;
constexpr float kDt = 1.0f / 60.0f;

struct Ball {
    Vec2 at;
    float radius;
};

std::vector<Ball> pitBalls() {
    // The fixed seed gives the same pit on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> radius(0.1f, 0.3f), jitter(-0.05f, 0.05f);
    std::vector<Ball> balls;
    // 40 columns by 50 rows, from y = 2 up to 33.85, inside side walls whose inner faces are at x
    // = -15 and 15. Jitter shifts x only, so the columns do not stack in exact lines.
    for (int i = 0; i < kCircles; ++i)
        balls.push_back({{-13 + 0.65f * (i % 40) + jitter(random), 2 + 0.65f * (i / 40)}, radius(random)});
    return balls;
}

struct PitWall {
    Vec2 at, size;
};
const PitWall kPit[] = {{{0, -0.5f}, {30, 1}}, {{-15.5f, 20}, {1, 40}}, {{15.5f, 20}, {1, 40}}};

// Box2D configured exactly as our layer configures it: friction 0.4, density 1
// with the mass then set to 1, angular damping 0.05, one static body per wall.
std::unique_ptr<b2World> rawPit(const std::vector<Ball>& balls) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    for (const PitWall& wall : kPit) {
        b2BodyDef def;
        def.position.Set(wall.at.x, wall.at.y);
        b2PolygonShape box;
        // SetAsBox takes half extents, while PitWall holds full sizes.
        box.SetAsBox(wall.size.x / 2, wall.size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0.4f;
        world->CreateBody(&def)->CreateFixture(&fixture);
    }
    for (const Ball& ball : balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(ball.at.x, ball.at.y);
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = ball.radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        mass.I /= mass.mass;
        mass.mass = 1;
        body->SetMassData(&mass);
    }
    return world;
}

void layerPit(World& world, const std::vector<Ball>& balls) {
    for (const PitWall& wall : kPit) addBox(world, wall.at, wall.size, false);
    for (const Ball& ball : balls) addBall(world, ball.at, ball.radius, false);
    // Must match the 8 and 3 passed to raw->Step, or the ratio would compare different amounts of
    // solver work.
    world.system<Physics2D>().setIterations(8, 3);
}

// Takes a copy because nth_element reorders it. The input must not be empty; for 600 values it
// returns index 300, the upper of the two middle ones.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_PitOurLayerAgainstBox2D(benchmark::State& state) {
    const std::vector<Ball> balls = pitBalls();
    double rawMedian = 0, layerMedian = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<b2World> raw = rawPit(balls);
        testing::Harness h;
        layerPit(h.world(), balls);
        Physics2D& physics = h.world().system<Physics2D>();
        std::vector<double> rawSteps, layerSteps;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            auto t0 = Clock::now();
            raw->Step(kDt, 8, 3);
            auto t1 = Clock::now();
            physics.physicsStep(h.world(), kDt);
            auto t2 = Clock::now();
            rawSteps.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            layerSteps.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        state.PauseTiming();
        // Overwritten on each iteration, so the counters show the last run's medians.
        rawMedian = median(rawSteps);
        layerMedian = median(layerSteps);
        state.ResumeTiming();
    }
    state.counters["raw_median_ms"] = rawMedian;
    state.counters["layer_median_ms"] = layerMedian;
    state.counters["ratio"] = layerMedian / rawMedian;
}
BENCHMARK(BM_PitOurLayerAgainstBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
