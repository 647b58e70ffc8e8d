/*
 * Drives particle systems through a harness with fixed frame steps, so emission counts and
 * lifetimes can be worked out by hand. Most tests build a stopped system with make(), call play()
 * and step; the seed test makes its own harness for each run so that nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include "toy/render/particle_system.h"
#include "toy/render/renderer.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system starts playing as soon as it is added, so it is stopped and emptied before being
    // configured. The caller must call play().
    ParticleSystem* make(bool loop, float rate, std::vector<ParticleSystem::Burst> bursts,
                         float lifetime = 1) {
        auto* p = h.world().createObject("sparks")->addComponent<ParticleSystem>();
        p->stop();
        p->clear();
        p->main().loop = loop;
        p->main().duration = 1;
        p->main().startLifetime = lifetime;
        p->emission().rateOverTime = rate;
        p->emission().bursts = std::move(bursts);
        return p;
    }
    testing::HarnessOptions options() {
        testing::HarnessOptions o;
        // With a tenth of a second per frame, h.step(n) advances n / 10 seconds.
        o.frameStep = 0.1f;
        return o;
    }
    testing::Harness h{options()};
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCounts) {
    ParticleSystem* p = make(true, 10, {{0, 30}, {0.5f, 5}}, 10);
    p->play();
    EXPECT_EQ(p->particleCount(), 30) << "the burst at 0 goes out on play";
    h.step(4);  // 0.4 s
    // At 10 a second each step adds one particle, so 30 becomes 34. The lifetime of 10 seconds
    // keeps any from expiring during the test.
    EXPECT_EQ(p->particleCount(), 34);
    h.step(1);  // 0.5 s: the second burst
    EXPECT_EQ(p->particleCount(), 40);
    h.step(5);  // 1.0 s: a new cycle, its bursts again
    EXPECT_EQ(p->particleCount(), 30 + 5 + 10 + 30);
    // Without the limit the next cycle would bring 75 + 10 + 5 + 30 = 120.
    p->main().maxParticles = 80;
    h.step(10);
    EXPECT_EQ(p->particleCount(), 80) << "never more than maxParticles";
}

TEST_F(ParticleSystemTest, StopEndsPlayingAtOnceWhileParticlesPlayOut) {
    ParticleSystem* p = make(true, 0, {{0, 10}}, 0.55f);
    p->play();
    EXPECT_TRUE(p->isPlaying());
    h.step(2);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isAlive());
    EXPECT_EQ(p->particleCount(), 10);
    // Two steps before the stop and four after make 0.6 seconds, just past the lifetime of 0.55.
    h.step(4);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
    p->play();
    EXPECT_EQ(p->particleCount(), 10) << "playing again starts the cycle again";
    p->clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, OneCycleEndsWhenItsLastParticleIsGone) {
    ParticleSystem* p = make(false, 0, {{0.2f, 3}}, 1.5f);
    p->play();
    h.step(10);  // 1.0 s: the cycle is over, the three particles live on
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 3);
    // Born at 0.2 with a lifetime of 1.5, the particles end at 1.7; these steps reach 1.8.
    h.step(8);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStartColourAndGravityShapeParticles) {
    auto* p = h.world().createObject("fountain")->addComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying()) << "playOnAwake is on by default";
    p->clear();
    p->main().startColor = Color(1, 0, 0, 0.75f);
    p->main().startSpeed = 2;
    p->main().gravityModifier = 1;
    p->shape().angle = 0;
    p->shape().radius = 0;
    p->emit(1);
    EXPECT_EQ(p->particles()[0].color, Color(1, 0, 0, 0.75f));
    EXPECT_FLOAT_EQ(p->particles()[0].velocity.y, 2) << "a cone without spread sends it straight up";
    h.step(5);
    // Half a second of gravity takes 9.81 * 0.5 from the starting speed of 2, leaving about -2.9;
    // the 0.01 is slack for rounding.
    EXPECT_LT(p->particles()[0].velocity.y, 2 - 9.81f * 0.5f + 0.01f);
    p->object().setActive(false);
    const Vec3 frozen = p->particles()[0].position;
    h.step(3);
    EXPECT_EQ(p->particles()[0].position, frozen) << "not simulated while inactive";
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        testing::HarnessOptions o;
        o.seed = seed;
        testing::Harness h(o);
        auto* p = h.world().createObject("spray")->addComponent<ParticleSystem>();
        // The speed range and the circular emitter give the seed something to vary; with fixed
        // values the runs for 7 and 8 could come out equal.
        p->main().startSpeed = FloatRange(1, 3);
        p->shape().shape = EmitterShape::Circle;
        h.step(30);
        std::vector<float> xs;
        for (const auto& particle : p->particles()) xs.push_back(particle.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace toy::test
