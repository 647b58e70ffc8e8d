/*
 * Steers the sponge, shower and towel with a finger through the real scene and checks what they
 * leave on the pet, how they are held and let go, and how they move the pet's toys. A moving tool
 * takes elements from the pool, and these show up in the lists that WashElement shares, which is
 * where the tests count them. Spawning depends on two things the tool remembers, the time of its
 * last element and the finger position of its last attempt. The pet's own dirt is held back, so
 * what stands on it comes from the tools.
 */
#include "minigames/pet_bathroom/wash_item.h"

#include <gtest/gtest.h>

#include "bathroom_fixture.h"
#include "shell/start_event.h"

namespace pet_bathroom_test {
namespace {

// The game's bathroom with a clean pet (its dirt never starts), to look at the tools alone.
class WashItemTest : public ::testing::Test {
protected:
    WashItemTest() {
        // This has to come before the first step, or the event could already have set off the
        // dirt.
        b.get<StartEvent>("Pet").setEnabled(false);
        b.h.step();
    }
    // Drags the held tool's working point across the pet for `seconds`, noting when more
    // elements of `kind` stood than the frame before.
    std::vector<float> sweep(const std::string& tool, const std::string& area, float seconds,
                             const WashElement::ActiveList& kind) {
        std::vector<float> times;
        // The path begins 4.5 left of the pet's centre and runs 7 units to the right. Over 1.5 s
        // that is 90 frames of about 0.08 each.
        const toy::Vec3 from = b.at("Center") + toy::Vec3(-4.5f, -0.3f, 0);
        const int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            const size_t before = kind.size();
            // One frame per call keeps the wiggle of rubAt at the same -0.2 each time, so the
            // finger glides evenly instead of shaking.
            b.rubAt(tool, area, from + toy::Vec3(7.0f * float(i) / float(frames), 0, 0), 1);
            if (kind.size() > before) times.push_back(b.h.world().time());
        }
        return times;
    }

    BathroomFixture b;
};

TEST_F(WashItemTest, SpongeAndShowerLeaveOneElementATenthOfASecondAtMostAndTheTowelNone) {
    const struct {
        const char* tool;
        const char* area;
        const char* sound;
        WashElement::ActiveList& leaves;  // what it may leave: the towel leaves nothing
        const char* loop;                 // the source of its looping sound while held
    } cases[] = {{"Sponge", "Scrub", "sponge", WashElement::soapActive, ""},
                 {"Shower", "Spray", "waterdrops", WashElement::waterActive, "JetSound"},
                 {"Towel", "Rub", "", WashElement::soapActive, "CleanSound"}};
    // The order matters: the towel needs the drops that the shower has left in the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const size_t before = c.leaves.size(), water = WashElement::waterActive->size();
        b.pickUp(c.tool);
        const std::vector<float> times = sweep(c.tool, c.area, 1.5f, c.leaves);
        if (c.loop[0]) EXPECT_TRUE(b.get<toy::AudioSource>(c.loop).isPlaying());
        b.lift();
        // Time for the tool to slide home and for its looping sound to fade out.
        b.h.stepFor(0.6f);
        if (c.loop[0]) EXPECT_FALSE(b.get<toy::AudioSource>(c.loop).isPlaying()) << "faded out";
        if (c.sound[0] == 0) {
            EXPECT_EQ(c.leaves.size(), before);
            // The towel's case ends here. It adds no soap, and there must be fewer drops than
            // before it was picked up.
            EXPECT_LT(WashElement::waterActive->size(), water) << "it dried drops instead";
            continue;
        }
        // At one element per tenth of a second the sweep could leave about 15; four are enough to
        // compare the gaps.
        EXPECT_GE(times.size(), 4u);
        EXPECT_EQ(c.leaves.size(), before + times.size()) << "one element a frame at most";
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_GE(times[i] - times[i - 1], WashItem::TIME_TO_SPAWN - 1e-4f);
        EXPECT_NEAR(b.lastPlay(c.sound), times.back(), 1e-4f) << "each element comes with its sound";
        // timeElpse is the game time of the last element left, not a running count, and it matches
        // the stamp of the sound.
        EXPECT_NEAR(b.tool(c.tool).timeElpse, times.back(), 1e-4f);
    }
}

TEST_F(WashItemTest, AFingerThatHardlyMovesLeavesNothingAndAnEmptyPoolLeavesNothingButTheFingerMark) {
    b.pickUp("Sponge");
    b.rubAt("Sponge", "Scrub", b.at("Center") + toy::Vec3(-2, 0, 0), 15);
    // No bubble under the sponge, so only the finger's travel decides; in use, they stand far away.
    auto soapCopies = [this](bool inUse) {
        for (const char* tag : {"Soap1", "Soap2"})
            for (const auto& copy : b.pool().poolDictionary.at(tag)) {
                // Moved away before the switch, so copies that become active never stand under the
                // sponge or on the pet.
                copy->transform().setPosition({100, 100, 0});
                copy->setActive(inUse);
            }
    };
    // Returns every bubble of the first rub, so the list starts empty and the pool is full.
    soapCopies(false);
    WashItem& sponge = b.tool("Sponge");
    const toy::Vec2 mark = sponge.prevPos;
    // Each wait of 0.11 s is over the time limit, so only distance can hold the sponge back. The
    // finger gets 0.02 further each time and ends 0.08 from the mark. The mark stays put, so
    // travel adds up from the last attempt and not from the last move.
    for (int i = 1; i <= 4; ++i) {
        b.h.stepFor(0.11f);
        sponge.onTouchMoved(0, mark + toy::Vec2(0.02f * float(i), 0));
    }
    EXPECT_TRUE(WashElement::soapActive->empty()) << "creeping by less than the spawn distance";
    EXPECT_EQ(sponge.prevPos, mark);
    sponge.onTouchMoved(0, mark + toy::Vec2(0.15f, 0));
    EXPECT_EQ(WashElement::soapActive->size(), 1u) << "past the spawn distance";

    // With every copy in use the pool has nothing to give, though both the time and the distance
    // would allow an element.
    soapCopies(true);
    b.h.stepFor(0.11f);
    const float lastSpawn = sponge.timeElpse, lastSound = b.lastPlay("sponge");
    const toy::Vec2 far = mark + toy::Vec2(2, 0);
    sponge.onTouchMoved(0, far);
    // A failed attempt uses up the distance but not the time: the mark moves to the finger, while
    // the last spawn time and the sound stay as they were.
    EXPECT_EQ(sponge.prevPos, far) << "the attempt counts";
    EXPECT_EQ(sponge.timeElpse, lastSpawn);
    EXPECT_EQ(b.lastPlay("sponge"), lastSound);
}

TEST_F(WashItemTest, ASecondFingerReplaysThePickUpAndOnlyTheHoldingFingerLetsGo) {
    WashItem& towel = b.tool("Towel");
    b.pickUp("Towel", 0);
    const float firstDrag = b.lastPlay("drag");
    EXPECT_NEAR(towel.transform().localScale().x, 1.3f, 1e-3f) << "after its bounce";
    // The second finger lands far from the towel, yet the held tool plays its pick-up sound and
    // bounce again. The towel still belongs to finger 0.
    b.h.touchDown(1, b.screenOf({-12, 6, 0}));  // on the wall
    b.h.stepFor(0.1f);
    EXPECT_GT(b.lastPlay("drag"), firstDrag);
    EXPECT_GT(towel.transform().localScale().x, 1.3f) << "bouncing again";
    // Lifting the second finger must not let go: the towel keeps its parent, its collider and its
    // holding finger.
    b.h.touchUp(1, b.screenOf({-12, 6, 0}));
    b.h.stepFor(0.5f);
    EXPECT_EQ(towel.dragFingerId, 0);
    EXPECT_EQ(towel.transform().parent(), &b.object("HeldTools").transform());
    EXPECT_TRUE(towel.col->enabled());
    b.lift(0);
    b.h.stepFor(0.5f);
    EXPECT_EQ(towel.transform().parent(), &b.object("TowelSlot").transform());
    EXPECT_FALSE(towel.col->enabled());
    // Home again, the towel has lost its held size of 1.3 exactly, with no remainder from the
    // interrupted bounce.
    EXPECT_EQ(towel.transform().localScale(), toy::Vec3(1));
}

TEST_F(WashItemTest, TheTowelTurnsToThePetAndToysBounceUnderTheSponge) {
    b.pickUp("Towel");
    const toy::Vec3 towel = b.at("Towel"), center = b.at("Center");
    // The direction from the towel to the pet's centre in degrees; the towel is held 18 degrees
    // beyond it. deltaAngle compares across the full turn, so 359 and 1 count as 2 apart.
    const float towards = std::atan2(center.y - towel.y, center.x - towel.x) * toy::kRadToDeg;
    EXPECT_NEAR(toy::deltaAngle(b.object("Towel").transform().eulerAngles().z, towards + 18), 0, 1.0f);
    b.lift();
    b.h.stepFor(0.5f);

    toy::Transform& duck = b.object("Duck").transform();
    b.pickUp("Sponge");
    // Twelve frames of rubbing on the duck are about 0.2 s, enough to catch it while it is
    // swollen.
    b.rubAt("Sponge", "Scrub", duck.position(), 12);
    EXPECT_GT(duck.localScale().x, 1.2f) << "swelling";
    EXPECT_GT(b.lastPlay("sponge"), 0);
    b.lift();
    // The bounce has to end at the duck's own size, so that repeated rubbing does not make it
    // grow.
    b.h.stepFor(0.6f);
    EXPECT_NEAR(duck.localScale().x, 1, 1e-4f);
}

}  // namespace
}  // namespace pet_bathroom_test
