/*
 * Exercises the pet's cleaning bookkeeping by switching pooled elements on and off directly, with
 * no finger or tool involved. Each test builds its own BathroomFixture and then lets frames run,
 * since the pools fill and the mud appears only over time. Switching an element off is what counts
 * as cleaning it: disableCallback carries the news to the pet, and the outcome is read from sound
 * stamps, bursts and the finish callback. The lists of active elements belong to WashElement
 * itself, not to a scene object.
 */
#include "minigames/pet_bathroom/pet.h"

#include <gtest/gtest.h>

#include "bathroom_fixture.h"
#include "minigames/pet_bathroom/wash_element.h"
#include "toy/physics/collider2d.h"
#include "toy/render/particle_system.h"

namespace pet_bathroom_test {
namespace {

// Takes `count` free copies of `tag` from the pool and puts them on the pet's back.
std::vector<toy::SceneObject*> placeOnPet(BathroomFixture& b, const std::string& tag, int count) {
    std::vector<toy::SceneObject*> placed;
    for (int i = 0; i < count; ++i) {
        toy::SceneObject* element = b.pool().GetObjPool(tag);
        element->transform().setParent(&b.object("BodyArea/Spots").transform(), false);
        // The copies stand one unit apart: a count of 3 gives x offsets of -2, -1 and 0 from
        // Center. The world position is set after the parent, so it holds wherever the parent
        // lies.
        element->transform().setPosition(b.at("Center") + toy::Vec3(float(i) - 2, 0, -1));
        element->setActive(true);
        placed.push_back(element);
    }
    return placed;
}

TEST(PetTest, TheDirtLiesOnThePetBetweenItsCornersAndEveryCopyTellsThePet) {
    BathroomFixture b;
    b.waitForMud();
    // Corner A is the upper left and corner B the lower right, which is why y is compared the
    // other way round from x below.
    const toy::Vec3 a = b.at("DirtCornerA"), c = b.at("DirtCornerB");
    const auto areas = {&b.get<toy::Collider2D>("BodyArea"), &b.get<toy::Collider2D>("HeadArea")};
    ASSERT_EQ(WashElement::mudsActive->size(), 15u);
    for (const auto& mud : *WashElement::mudsActive) {
        const toy::Vec3 p = mud->transform().position();
        EXPECT_TRUE(p.x >= a.x && p.x <= c.x && p.y >= c.y && p.y <= a.y) << p.x << ", " << p.y;
        EXPECT_FLOAT_EQ(p.z, -1);
        bool onPet = false;
        // Lying between the corners is not enough: the spot must also touch the body or the head,
        // and one of the two will do.
        for (const toy::Collider2D* area : areas) onPet |= area->overlapPoint({p.x, p.y});
        EXPECT_TRUE(onPet) << p.x << ", " << p.y;
    }
    // Covers the copies still waiting in the pool too, because one without a callback would later
    // be cleaned without the pet noticing.
    for (const auto& [tag, copies] : b.pool().poolDictionary)
        for (const auto& copy : copies)
            EXPECT_TRUE(copy->getComponent<WashElement>()->disableCallback) << tag;
}

TEST(PetTest, APoolWithTooLittleMudPlacesWhatItHasAndStops) {
    BathroomFixture b;
    // Has to be set before the first step, while the pools are still unfilled.
    b.pool().pools[0].sinze = 5;
    // A plain wait replaces waitForMud, which looks for 15 spots and would run through all its 600
    // frames here.
    b.h.stepFor(2);
    EXPECT_EQ(WashElement::mudsActive->size(), 5u);
    EXPECT_EQ(b.h.log().count("the pool has no more mud; 5 spots placed", toy::LogLevel::Warning), 1);
}

TEST(PetTest, TheLastOfEachKindIsCelebratedAndReactionsComeHalfASecondApart) {
    BathroomFixture b;
    b.waitForMud();
    int finished = 0;
    b.pet().finishWashCallback = [&finished] { ++finished; };
    const auto& mudBurst = b.get<toy::ParticleSystem>("MudDoneBurst");
    const auto& soapBurst = b.get<toy::ParticleSystem>("SoapDoneBurst");
    // This is a copy, since switching a spot off takes it out of mudsActive and would disturb a
    // loop over the live list.
    const std::vector<toy::Ref<WashElement>> spots = *WashElement::mudsActive;
    for (size_t i = 0; i + 1 < spots.size(); ++i) spots[i]->object().setActive(false);
    EXPECT_EQ(b.lastPlay("complete"), 0);
    EXPECT_FALSE(mudBurst.isPlaying());
    spots.back()->object().setActive(false);
    // No frame passes between the switch-off and this check, so the stamp equals the current time
    // exactly.
    EXPECT_EQ(b.lastPlay("complete"), b.h.world().time());
    EXPECT_TRUE(mudBurst.isPlaying());
    EXPECT_FALSE(soapBurst.isPlaying());
    // Longer than the half second between reactions, so the next part starts with none held back.
    b.h.stepFor(0.6f);

    std::vector<toy::SceneObject*> soap = placeOnPet(b, "Soap1", 2);
    soap[0]->setActive(false);
    // The mud has already stamped this sound, so "not played now" means an earlier time, not 0.
    EXPECT_LT(b.lastPlay("complete"), b.h.world().time());
    soap[1]->setActive(false);
    EXPECT_EQ(b.lastPlay("complete"), b.h.world().time());
    EXPECT_TRUE(soapBurst.isPlaying());
    b.h.stepFor(0.6f);

    // Drops dried one by one: a happy reaction each, at most every half second; only the
    // last one is celebrated and finishes the wash.
    std::vector<toy::SceneObject*> drops = placeOnPet(b, "Water", 3);
    const float soapDone = b.lastPlay("complete");
    // Each wait counts from the previous drop. Drop 0 reacts at 0 s, drop 1 at 0.2 s falls inside
    // the half second and stays quiet, and drop 2 at 0.7 s reacts again and, being the last,
    // completes the wash.
    const struct {
        float wait;
        bool happy, complete;
    } steps[] = {{0.0f, true, false}, {0.2f, false, false}, {0.5f, true, true}};
    for (size_t i = 0; i < 3; ++i) {
        b.h.stepFor(steps[i].wait);
        const float happyBefore = b.lastPlay("happy");
        drops[i]->setActive(false);
        const float now = b.h.world().time();
        EXPECT_EQ(b.lastPlay("happy") == now, steps[i].happy) << "drop " << i;
        EXPECT_NE(b.lastPlay("happy") == happyBefore, steps[i].happy) << "drop " << i;
        EXPECT_EQ(b.lastPlay("complete") == now, steps[i].complete) << "drop " << i;
        EXPECT_EQ(finished, steps[i].complete ? 1 : 0) << "drop " << i;
    }
    EXPECT_GT(b.lastPlay("complete"), soapDone);
}

TEST(PetTest, LeavingTheSceneWithDirtOnThePetCelebratesNothing) {
    BathroomFixture b;
    b.waitForMud();
    placeOnPet(b, "Soap2", 2);
    // The old scene goes while 15 spots and two bubbles are still active; their going must not
    // pass for cleaning.
    ASSERT_TRUE(b.h.loadScene("MgPetBathroom"));
    b.h.step();
    EXPECT_EQ(b.h.log().countAtLeast(toy::LogLevel::Warning), 0);
    EXPECT_EQ(b.lastPlay("complete"), 0) << "the new scene's sounds";
}

TEST(PetTest, APooledObjectWithoutAWashElementIsNamedAndTheOthersStillReportToThePet) {
    BathroomFixture b;
    toy::SceneObject* plain = b.h.world().createObject("Plain");
    plain->setActive(false);
    auto& pools = b.pool().pools;
    // Goes in before the first step, so its two copies are made along with the real pools; each
    // copy is reported once.
    pools.insert(pools.begin(), {"Plain", plain, 2});
    b.h.step();
    EXPECT_EQ(b.h.log().count("WashObjectPooling: 'Plain' of the pool 'Plain' has no WashElement",
                              toy::LogLevel::Error),
              2);
    int elements = 0;
    for (const auto& [tag, copies] : b.pool().poolDictionary)
        for (const auto& copy : copies)
            if (const WashElement* element = copy->getComponent<WashElement>()) {
                ++elements;
                EXPECT_TRUE(element->disableCallback) << tag << ": a removal still reaches the pet";
            }
    // Without this the loop would also pass if it had found no element at all.
    EXPECT_GT(elements, 0);
}

}  // namespace
}  // namespace pet_bathroom_test
