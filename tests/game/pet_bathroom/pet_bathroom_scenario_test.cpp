#include <gtest/gtest.h>

#include "bathroom_fixture.h"
#include "minigames/salon/hair_controller.h"
#include "toy/render/particle_system.h"

namespace pet_bathroom_test {
namespace {

std::vector<std::vector<toy::Vec3>> furShape(toy::World& world) {
    std::vector<std::vector<toy::Vec3>> shape;
    for (HairController* strand : world.findAll<HairController>()) shape.push_back(strand->SegmentPoses);
    return shape;
}

int changedStrands(const std::vector<std::vector<toy::Vec3>>& before,
                   const std::vector<std::vector<toy::Vec3>>& after) {
    int changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
    return changed;
}

// The whole wash as a child plays it: the sponge scrubs the mud away (and leaves soap), the
// shower rinses the soap (and leaves drops, ruffling the fur), the towel dries the drops.
TEST(PetBathroomScenarioTest, SpongeShowerAndTowelWashThePetClean) {
    BathroomFixture b;
    b.waitForMud();
    ASSERT_EQ(WashElement::mudsActive->size(), 15u);
    for (const auto& mud : *WashElement::mudsActive)
        EXPECT_EQ(mud->transform().parent(), &b.object("Pet/MudSpots").transform());
    EXPECT_EQ(b.petLook(), "dirty");
    int finished = 0;
    b.pet().finishWashCallback = [&finished] { ++finished; };
    const auto& mudBurst = b.get<toy::ParticleSystem>("MudDoneBurst");
    const auto& soapBurst = b.get<toy::ParticleSystem>("SoapDoneBurst");
    const toy::Transform& spongeSlot = b.object("SpongeSlot").transform();

    // The sponge: picked up with a bounce and "drag", it scrubs every spot away.
    b.pickUp("Sponge");
    EXPECT_GT(b.lastPlay("drag"), 0);
    EXPECT_EQ(b.tool("Sponge").transform().parent(), &b.object("HeldTools").transform());
    EXPECT_EQ(b.object("Sponge").layer(), 2);
    EXPECT_TRUE(b.tool("Sponge").col->enabled());
    ASSERT_TRUE(b.rubAway(*WashElement::mudsActive, "Sponge", "Scrub"));
    EXPECT_GT(b.lastPlay("cleanMud"), 0);
    const float mudDone = b.lastPlay("complete");
    EXPECT_GT(mudDone, 0) << "the last spot of mud is celebrated";
    EXPECT_TRUE(mudBurst.isPlaying() || mudBurst.particleCount() > 0);
    EXPECT_FALSE(soapBurst.isPlaying());
    b.h.step();
    EXPECT_EQ(b.petLook(), "happy");
    EXPECT_GT(b.lastPlay("happy"), 0);
    EXPECT_FALSE(WashElement::soapActive->empty()) << "the sponge left soap where it went";
    for (const auto& mud : b.pool().poolDictionary.at("Mud")) {
        EXPECT_FALSE(mud->activeSelf()) << "back in the pool";
        EXPECT_EQ(mud->transform().parent(), &b.object("PoolParent").transform());
    }

    // Let go, the sponge slides back to its place.
    b.lift();
    b.h.stepFor(1.2f);  // the happy wiggle plays to its end
    EXPECT_EQ(b.tool("Sponge").transform().parent(), &spongeSlot);
    EXPECT_LT(glm::length(b.tool("Sponge").transform().localPosition()), 1e-4f);
    EXPECT_EQ(b.object("Sponge").layer(), 0);
    EXPECT_FALSE(b.tool("Sponge").col->enabled());
    EXPECT_GT(b.lastPlay("drop"), 0);
    EXPECT_EQ(b.petLook(), "idle") << "clean of mud";

    // The shower rinses the soap, leaves drops and ruffles the fur on its way.
    const auto furBefore = furShape(b.h.world());
    b.pickUp("Shower");
    EXPECT_NEAR(b.object("Shower").transform().eulerAngles().z, 270, 0.5f) << "turned to spray down";
    ASSERT_TRUE(b.rubAway(*WashElement::soapActive, "Shower", "Spray"));
    EXPECT_GT(b.lastPlay("cleanSoap"), 0);
    EXPECT_GT(b.lastPlay("complete"), mudDone) << "the last bubble is celebrated";
    EXPECT_TRUE(soapBurst.isPlaying() || soapBurst.particleCount() > 0);
    EXPECT_FALSE(WashElement::waterActive->empty()) << "the shower left drops";
    EXPECT_GT(b.lastPlay("waterdrops"), 0);
    EXPECT_GE(changedStrands(furBefore, furShape(b.h.world())), 3) << "the fur ruffles under the shower";
    b.lift();
    b.h.stepFor(0.5f);
    EXPECT_NEAR(b.object("Shower").transform().eulerAngles().z, 0, 0.5f);

    // The towel dries every drop; the last one finishes the wash.
    const float soapDone = b.lastPlay("complete");
    const auto furDry = furShape(b.h.world());
    b.pickUp("Towel");
    ASSERT_TRUE(b.rubAway(*WashElement::waterActive, "Towel", "Rub"));
    EXPECT_GT(b.lastPlay("cleanWater"), 0);
    EXPECT_GT(b.lastPlay("complete"), soapDone);
    EXPECT_EQ(finished, 1);
    EXPECT_GE(changedStrands(furDry, furShape(b.h.world())), 3) << "the towel rubs the fur";
    b.lift();
    b.h.stepFor(1.5f);
    EXPECT_TRUE(WashElement::mudsActive->empty() && WashElement::soapActive->empty() &&
                WashElement::waterActive->empty());
    EXPECT_EQ(b.petLook(), "idle");
    EXPECT_EQ(b.h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace pet_bathroom_test
