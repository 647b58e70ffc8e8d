// The idle hint in the real minigame scenes: nothing for a few seconds after the last touch,
// then the hand at what to do first (tapping on it, or sliding from it to where it goes),
// gone at the first touch and back only after a new quiet spell.
#include "shell/idle_hint.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "toy/render/camera.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace {

// Built from the source directory, so the tests find the game's content from any working
// directory.
const std::filesystem::path kGameContent = std::filesystem::path(TOY_SOURCE_DIR) / "content";

// One scene in a harness of its own, so no touch or quiet time carries over from another. The hint
// stays null when the scene has none, and a test must check it before use.
struct Scene {
    toy::testing::Harness h{{.contentRoot = kGameContent}};
    IdleHint* hint = nullptr;

    explicit Scene(const std::string& name) {
        EXPECT_TRUE(h.loadScene(name)) << name;
        h.step();
        hint = h.world().findFirst<IdleHint>();
    }
    toy::Vec2 worldOf(const std::string& name) {
        return toy::Vec2(h.world().findObject(name)->transform().position());
    }
    bool handShown() { return hint->hand->activeInHierarchy(); }
};

TEST(IdleHintTest, EveryMinigameShowsItsHandAfterAQuietSpellAndHidesItAtTheFirstTouch) {
    for (const char* name : {"MgSalon", "MgPetBathroom", "MgDinner", "MgCalls", "MgMail", "MgBubbles",
                             "MgRooms", "MgMusic", "MgDecorate"}) {
        Scene s(name);
        ASSERT_NE(s.hint, nullptr) << name;
        ASSERT_TRUE(s.hint->hand && s.hint->target) << name;
        // The two waits bracket the delay by half a second on each side: with a delay of 5 s the
        // hand is hidden at 4.5 s and shown at 5.5 s.
        s.h.stepFor(s.hint->delay - 0.5f);
        EXPECT_FALSE(s.handShown()) << name << ": not before the wait is over";
        s.h.stepFor(1);
        EXPECT_TRUE(s.handShown()) << name;
        EXPECT_TRUE(s.hint->isShowing()) << name;
        // A touch far from anything to do.
        const toy::Vec2 corner{float(s.h.world().screen().width) - 5, 5};
        // The same finger number, 3, is lifted below, so the two calls make one long touch.
        s.h.touchDown(3, corner);
        s.h.step();
        EXPECT_FALSE(s.handShown()) << name << ": gone at the first touch";
        // Longer than the whole delay, so a wait that kept running under the finger would bring
        // the hand back here.
        s.h.stepFor(s.hint->delay + 1);
        EXPECT_FALSE(s.handShown()) << name << ": not while the finger stays down";
        s.h.touchUp(3, corner);
        s.h.step();
        s.h.stepFor(s.hint->delay - 0.5f);
        EXPECT_FALSE(s.handShown()) << name << ": the wait starts again when the finger lifts";
        s.h.stepFor(1);
        EXPECT_TRUE(s.handShown()) << name;
        EXPECT_EQ(s.h.log().count("IdleHint", toy::LogLevel::Warning), 0) << name;
    }
}

TEST(IdleHintTest, ATapHintTapsOnItsTargetAndADragHintSlidesToWhereItGoes) {
    {
        Scene s("MgMusic");
        s.h.stepFor(s.hint->delay + 0.1f);
        ASSERT_TRUE(s.hint->isShowing());
        const toy::Vec2 drum = s.worldOf("InstrumentDrum");
        // Both start beyond any real height, so the first frame replaces them.
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 60; ++i) {
            s.h.step();
            const toy::Vec2 tip = s.hint->fingertip();
            // Only the height changes in a tap; the fingertip stays in line with the drum.
            EXPECT_NEAR(tip.x, drum.x, 1e-3f);
            lowest = std::min(lowest, tip.y), highest = std::max(highest, tip.y);
        }
        EXPECT_NEAR(lowest, drum.y, 0.05f) << "it comes down on the drum";
        EXPECT_GT(highest, drum.y + 0.2f) << "and lifts between taps";
    }
    {
        Scene s("MgPetBathroom");
        // The waits add up along the slide: 0.05 s in, then DRAG_TIME in all, which is its end.
        // After the pause the next slide is again about 0.05 s old, and the hand may have moved a
        // little further from the sponge, hence the wider 0.5.
        s.h.stepFor(s.hint->delay + 0.05f);
        ASSERT_TRUE(s.hint->isShowing());
        const toy::Vec2 sponge = s.worldOf("Sponge"), pet = s.worldOf("Pet");
        EXPECT_LT(glm::distance(s.hint->fingertip(), sponge), 0.3f) << "it starts on the sponge";
        s.h.stepFor(IdleHint::DRAG_TIME - 0.05f);
        EXPECT_LT(glm::distance(s.hint->fingertip(), pet), 0.3f) << "and ends on the pet";
        s.h.stepFor(IdleHint::DRAG_PAUSE + 0.05f);
        EXPECT_LT(glm::distance(s.hint->fingertip(), sponge), 0.5f) << "then starts again";
    }
}

}  // namespace
