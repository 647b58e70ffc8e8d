/*
 * Follows stickers from the strip to a surface or to the "Thrown" object, using finger touches in
 * the "Paint" scene. Picking one up from the strip puts a copy into its slot at once, while one
 * picked up from a surface leaves no copy behind. Letting go over the nail or the case hangs the
 * sticker under "Stuck" with the next higher sorting order; letting go elsewhere switches it off.
 * The fixture chooses the sticker tool and waits for the first stickers to reach full size, so the
 * tests can grab them straight away.
 */
#include <gtest/gtest.h>

#include "minigames/decorate/game_controller_diy_phone_case.h"
#include "paint_fixture.h"
#include "toy/physics/physics2d.h"
#include "toy/render/sprite_renderer.h"
#include "toy/ui/scroll_view.h"

namespace decorate_test {
namespace {

class StickerTest : public PaintTest {
protected:
    StickerTest() {
        controller().SetDrawType(DecorateController::kStickerTool);
        h.stepFor(0.5f);
    }

    // The sticker waiting in the strip's slot `slot`.
    NailStickers* inSlot(int slot) {
        // Held and inactive stickers are passed over, so right after a grab this finds the fresh
        // copy and not the one under the finger. With no match the result is null, which callers
        // have to expect.
        for (NailStickers* s : childrenOf("Content"))
            if (s->position == slot && s->object().activeSelf() && !s->isTouch()) return s;
        return nullptr;
    }
    toy::Vec2 slotAt(int slot) {
        return at(h.world().findObject("Slot" + std::to_string(slot))->transform());
    }
    void drag(toy::Vec2 from, toy::Vec2 to) {
        down(0, from);
        // Goes through the halfway point, so the finger is seen moving in two frames before it
        // lifts. The extra step after the release lets its effects settle before a test looks.
        move(0, (from + to) / 2.0f);
        move(0, to);
        up(0, to);
        h.step();
    }
    static const toy::SpriteRenderer& look(NailStickers* s) { return *s->spriteRenderer; }
};

TEST_F(StickerTest, TheStickerToolFillsEverySlotOnceWithItsTemplate) {
    for (int slot : {0, 1}) {
        NailStickers* s = inSlot(slot);
        ASSERT_NE(s, nullptr) << slot;
        EXPECT_EQ(s->whoIm, slot);
        EXPECT_NEAR(glm::distance(at(s->transform()), slotAt(slot)), 0, 1e-3f);
        EXPECT_NEAR(s->transform().lossyScale().x, 1, 1e-3f) << "popped up to its template's size";
    }
    // Leaving the tool and choosing it again must not fill the slots a second time, so the count
    // stays at one sticker for each of the two slots.
    controller().SetDrawType(1);
    controller().SetDrawType(DecorateController::kStickerTool);
    EXPECT_EQ(childrenOf("Content").size(), 2u) << "spawned on the first choice only";
}

TEST_F(StickerTest, ATakenStickerIsReplacedAtOnceAndStuckStickersPileUp) {
    NailStickers* first = inSlot(1);
    down(0, slotAt(1));
    // While held, the sticker is on the layer that raycasts skip; it is back on layer 0 after the
    // release.
    EXPECT_EQ(first->object().layer(), toy::Physics2D::kIgnoreRaycastLayer);
    NailStickers* copy = inSlot(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first) << "a fresh copy in the slot";
    EXPECT_EQ(copy->whoIm, 1);
    // The strip stops scrolling while a sticker is held, so the same finger does not pull the
    // strip along. Letting go turns scrolling on again.
    EXPECT_FALSE(h.world().findObject("Strip")->getComponent<toy::ScrollView>()->horizontal());
    // The list holds the numbers of fingers that carry a sticker. Finger 0 is entered at the grab
    // and has to be gone after the release.
    EXPECT_EQ(*NailStickers::ignoreFingers, std::vector<int>{0});
    move(0, {0, 0});
    move(0, {3, 1});
    up(0, {3, 1});
    EXPECT_TRUE(h.world().findObject("Strip")->getComponent<toy::ScrollView>()->horizontal());
    EXPECT_TRUE(NailStickers::ignoreFingers->empty());
    EXPECT_EQ(first->object().layer(), 0);
    EXPECT_EQ(&first->transform().parent()->object(), h.world().findObject("Stuck"));
    EXPECT_EQ(look(first).sortingLayerName(), "Back");
    EXPECT_EQ(look(first).sortingOrder(), 31);
    EXPECT_NEAR(first->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(first->transform().position().z, -1, 1e-3f);

    // About 0.22 units from the first sticker at (3, 1), so the two overlap and the drop point has
    // both a sticker and the case under it.
    drag(slotAt(0), {3.2f, 1.1f});
    std::vector<NailStickers*> stuck = childrenOf("Stuck");
    ASSERT_EQ(stuck.size(), 2u) << "dropped over the first sticker, it still sticks to the case";
    EXPECT_EQ(look(stuck[1]).sortingOrder(), 32);
    EXPECT_EQ(childrenOf("Content").size(), 2u) << "two left the strip, two copies came";
}

TEST_F(StickerTest, AStickerGrabbedWhileItPopsUpKeepsItsSizeOnTheSurface) {
    // A press and release in the slot uses up the full-size sticker and leaves a copy that has
    // only just begun to grow.
    down(0, slotAt(0));
    up(0, slotAt(0));
    h.step();
    NailStickers* fresh = inSlot(0);
    // Makes sure the copy really is still small; otherwise the test would pass without trying the
    // case it is meant for.
    ASSERT_LT(fresh->transform().lossyScale().x, 0.9f) << "still popping up";
    drag(slotAt(0), {3, 1});
    // Leaves time for growth to finish, so the size read next is the final one and not the size at
    // the moment of the grab.
    h.stepFor(0.5f);
    EXPECT_NEAR(fresh->transform().lossyScale().x, 1, 1e-3f);
    EXPECT_NEAR(fresh->transform().lossyScale().y, 1, 1e-3f);
}

TEST_F(StickerTest, AStickerLetGoOffTheSurfacesIsThrownAway) {
    NailStickers* taken = inSlot(0);
    // The point lies on the plain box, which has a collider but is no nail or case, so hitting
    // something is not enough to stick.
    drag(slotAt(0), {0, 3.5f});
    EXPECT_FALSE(taken->object().activeSelf());
    EXPECT_EQ(&taken->transform().parent()->object(), h.world().findObject("Thrown"));
    EXPECT_NE(inSlot(0), nullptr);
}

TEST_F(StickerTest, AStuckStickerCanBeMovedOrThrownAwayWithoutACopy) {
    drag(slotAt(0), {-3, 0});
    NailStickers* stuck = childrenOf("Stuck").at(0);
    // Counted after the first drag, when the strip has already been refilled, so any later change
    // would come from the stuck sticker.
    const size_t inStrip = childrenOf("Content").size();
    drag({-3, 0}, {3, 2});
    EXPECT_EQ(childrenOf("Content").size(), inStrip) << "no copy for a sticker taken off a surface";
    EXPECT_NEAR(stuck->transform().position().x, 3, 1e-3f);
    // It had 31 after the first drop. The order goes on to 32 although no other sticker is stuck,
    // so it does not follow from the number of children.
    EXPECT_EQ(look(stuck).sortingOrder(), 32) << "restuck on top";
    drag({3, 2}, {7, -2});
    EXPECT_FALSE(stuck->object().activeSelf());
    EXPECT_EQ(childrenOf("Content").size(), inStrip);
}

TEST_F(StickerTest, ADraggedStickerPaintsNothingEvenWithAPaintingTool) {
    drag(slotAt(0), {-3, 0});
    // The tool is changed after the sticker is in place. The next drag starts and ends on the
    // nail, where the painting tool could leave a stroke if the sticker did not take the finger.
    controller().SetDrawType(1);
    drag({-3, 0}, {-2.5f, 1});
    EXPECT_TRUE(strokes().empty());
}

TEST_F(StickerTest, WhileTheSwitchIsOffStickersIgnoreTouches) {
    *GameControllerDIYPhoneCase::CanTouchStickers = false;
    // Remembered before the drag: finding the same pointer in the slot afterwards shows that
    // nothing was picked up and no copy was made.
    NailStickers* waiting = inSlot(0);
    drag(slotAt(0), {3, 1});
    EXPECT_EQ(inSlot(0), waiting);
    EXPECT_TRUE(childrenOf("Stuck").empty());
}

}  // namespace
}  // namespace decorate_test
