/*
 * Checks when a particle effect removes its own object, and whether the parent goes with it.
 * `makeEffect` builds a holder with an effect below it and keeps both in references that can tell
 * whether their object is still there. With frames of 0.1 s the tests step past the end of the
 * cycle or of the particles and then look at those references. The last test does the same with an
 * effect set up in a scene.
 */
#include "motion/auto_destroy_particle_system.h"

#include <gtest/gtest.h>

#include "toy/render/particle_system.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::AutoDestroyParticleSystem;

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/motion/content/pools";

class AutoDestroyParticleSystemTest : public ::testing::Test {
protected:
    // A burst of particles living 0.3 s, in a cycle of 0.5 s, under a holder object.
    toy::ParticleSystem* makeEffect(bool loop, bool destroyParent, bool play = true) {
        holder = h.world().createObject("Holder");
        effect = h.world().createObject("Sparks", &holder->transform());
        auto* particles = effect->addComponent<toy::ParticleSystem>();
        // Stopped and cleared first, so that no particle made under the default settings is left
        // to lengthen the effect. With the rate at 0, the burst below is the only automatic
        // source.
        particles->stop();
        particles->clear();
        particles->main().loop = loop;
        particles->main().duration = 0.5f;
        particles->main().startLifetime = 0.3f;
        particles->emission().rateOverTime = 0;
        particles->emission().bursts = {{0, 8}};
        if (play) particles->play();
        effect->addComponent<AutoDestroyParticleSystem>()->DestroyParent = destroyParent;
        return particles;
    }

    toy::testing::Harness h{{.contentRoot = kContent, .frameStep = 0.1f}};
    // These are shared by all tests of the fixture and filled anew by each `makeEffect`. A plain
    // pointer would dangle after the removal, while `valid()` simply turns false.
    toy::Ref<toy::SceneObject> holder, effect;
};

TEST_F(AutoDestroyParticleSystemTest, AFinishedEffectRemovesItselfAndOptionallyItsParent) {
    for (bool destroyParent : {false, true}) {
        makeEffect(false, destroyParent);
        // At 0.3 s the burst's particles are at the end of their life but the 0.5 s cycle is not
        // over, so the effect must stay. Five more steps reach 0.8 s, past both.
        h.step(3);
        ASSERT_TRUE(effect.valid()) << "still playing";
        h.step(5);
        EXPECT_FALSE(effect.valid()) << "over after its 0.5 s cycle";
        EXPECT_EQ(holder.valid(), !destroyParent);
    }
}

TEST_F(AutoDestroyParticleSystemTest, AStoppedEffectLetsItsParticlesPlayOut) {
    toy::ParticleSystem* particles = makeEffect(true, true);
    h.step(10);
    ASSERT_TRUE(effect.valid()) << "a looping effect plays on";
    // Fresh particles give the stopped effect something to wait for. They live 0.3 s: after one
    // step they are still there, after five they are gone, and the effect and its holder with
    // them.
    particles->emit(4);
    particles->stop();
    h.step();
    EXPECT_TRUE(effect.valid()) << "its particles are still flying";
    h.step(4);
    EXPECT_FALSE(effect.valid());
    EXPECT_FALSE(holder.valid());
}

TEST_F(AutoDestroyParticleSystemTest, AnEffectThatNeverPlayedGoesAtOnce) {
    makeEffect(false, false, false);
    h.step();
    EXPECT_FALSE(effect.valid());
    EXPECT_TRUE(holder.valid());
}

TEST_F(AutoDestroyParticleSystemTest, WithoutParticlesNothingIsRemoved) {
    toy::SceneObject* lone = h.world().createObject("Lone");
    // `DestroyParent` is set so that the removal would be at its most far-reaching, yet without
    // particles to watch, the object stays and one warning is logged over three frames.
    lone->addComponent<AutoDestroyParticleSystem>()->DestroyParent = true;
    h.step(3);
    EXPECT_EQ(h.world().findObject("Lone"), lone);
    EXPECT_EQ(h.log().count("'Lone' has no ParticleSystem", toy::LogLevel::Warning), 1);
}

TEST_F(AutoDestroyParticleSystemTest, TheSceneEffectTakesItsHolderAlong) {
    ASSERT_TRUE(h.loadScene("Pools"));
    h.step(2);
    EXPECT_TRUE(h.world().findObject("Sparks"));
    h.stepFor(1);
    EXPECT_EQ(h.world().findObject("Sparks"), nullptr);
    EXPECT_EQ(h.world().findObject("Burst"), nullptr);
}

}  // namespace
