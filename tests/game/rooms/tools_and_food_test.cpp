/*
 * Tests the things a child holds to some effect: beauty tools, a shaker and food. Each test drives
 * finger 0 through a press, moves and a release, and reads the outcome from particles, sound,
 * place, scale and colliders. An item starts at the step after it is created, so the helpers
 * attach its parts before that step. The food tests add up their waits to follow one timeline from
 * the release to the item's return.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "minigames/rooms/beauty_item.h"
#include "minigames/rooms/decoration_item.h"
#include "minigames/rooms/food.h"
#include "playroom_fixture.h"
#include "toy/audio/clip_synthesizer.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/render/particle_system.h"
#include "toy/scene/world.h"

namespace rooms_test {
namespace {

class ToolsAndFoodTest : public PlayroomTest {
protected:
    // A tool resting at `at`: a trigger with a looping hum and its particles.
    template <class T>
    T& tool(const std::string& name, toy::Vec2 at) {
        // Built without a rigid body; the `template` keyword in the next lines is needed because
        // the type of t depends on T.
        T& t = item<T>(name, at, false);
        t.template getComponent<toy::Collider2D>()->setTrigger(true);
        t.audioSource = t.object().template addComponent<toy::AudioSource>();
        // The clip is synthesized, so isPlaying() can be true although the playroom has no clips
        // of its own.
        t.audioSource->setClip(
            toy::ClipSynthesizer::synthesize("hum", {{"tone", {{"freq", 440}, {"duration", 5}}}}));
        toy::SceneObject* sparkles = h.world().createObject(name + "Sparkles", &t.transform());
        t.particleSystemItem = sparkles->addComponent<toy::ParticleSystem>();
        // Otherwise the particles could start by themselves, and a tool nobody holds would look at
        // work.
        t.particleSystemItem->main().playOnAwake = false;
        h.step();
        return t;
    }
    // A trigger area of radius 0.5 at `at`, tagged `tag`, on a raycast-ignoring layer.
    toy::Collider2D& area(const std::string& name, toy::Vec2 at, const char* tag, bool enabled = true) {
        toy::SceneObject* o = h.world().createObject(name);
        o->setTag(tag);
        o->setLayer(2);
        o->transform().setPosition({at, 0});
        auto* c = o->addComponent<toy::CircleCollider2D>();
        c->setRadius(0.5f);
        c->setTrigger(true);
        // Mouths are created switched off, so that a test can see them open when food is picked
        // up.
        c->setEnabled(enabled);
        return *c;
    }
    bool working(const ToolItem& t) {
        // True only with particles and sound running together.
        return t.particleSystemItem->isPlaying() && t.audioSource->isPlaying();
    }
    void moveTo(toy::Vec2 p, float seconds = 0.2f) {
        h.touchMove(0, screen(p));
        h.stepFor(seconds);
    }
};

TEST_F(ToolsAndFoodTest, ABrushWorksOverAFaceOnlyAndTheDryerBlowsWhileHeld) {
    struct Case {
        BeautyItem::ItemType type;
        // The expected answer at three moments: just picked up at its place, over the face, and
        // moved away again with the finger still down.
        bool pickedUp, overFace, offFace;
    };
    const Case cases[] = {
        {BeautyItem::ItemType::Brush, false, true, false},
        {BeautyItem::ItemType::FaceBrush, false, true, false},
        {BeautyItem::ItemType::HairDryer, true, true, true},
    };
    // With a radius of 0.5 at (4, 2), the area is far from both the resting place (-4, 0) and the
    // later stop at (0, -2), so only the middle move reaches it.
    area("Face", {4, 2}, BeautyItem::FACE_TAG);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        BeautyItem& t = tool<BeautyItem>("Tool" + std::to_string(n++), {-4, 0});
        t.itemType = c.type;
        h.touchDown(0, screen({-4, 0}));
        h.step();
        EXPECT_EQ(t.spriteRenderer->sortingOrder(), DragItem::DRAG_ORDER);
        EXPECT_EQ(working(t), c.pickedUp);
        moveTo({4, 2});
        EXPECT_EQ(working(t), c.overFace);
        moveTo({0, -2});
        EXPECT_EQ(working(t), c.offFace);
        h.touchUp(0, screen({0, -2}));
        h.step();
        EXPECT_FALSE(working(t));
        EXPECT_EQ(at(t.object()), toy::Vec2(-4, 0)) << "back at its place";
        EXPECT_EQ(t.spriteRenderer->sortingOrder(), ToolItem::RESTING_ORDER);
        // The next tool is created at the same spot; with this one still active, the touch there
        // could pick up the wrong one.
        t.object().setActive(false);
    }
}

TEST_F(ToolsAndFoodTest, AShakerIsTippedOverAndPoursOnlyWhileHeld) {
    DecorationItem& shaker = tool<DecorationItem>("Salt", {-2, 1});
    shaker.itemType = DecorationItem::ItemType::Salero;
    EXPECT_FALSE(working(shaker));
    h.touchDown(0, screen({-2, 1}));
    h.step();
    EXPECT_TRUE(working(shaker));
    EXPECT_NEAR(shaker.transform().eulerAngles().z, DecorationItem::TIPPED_ANGLE, 0.01f);
    moveTo({1, 2}, 0.5f);
    EXPECT_TRUE(working(shaker)) << "pours wherever it is held";
    h.touchUp(0, screen({1, 2}));
    h.step();
    EXPECT_FALSE(working(shaker));
    EXPECT_NEAR(shaker.transform().eulerAngles().z, 0, 0.01f);
    EXPECT_EQ(at(shaker.object()), toy::Vec2(-2, 1));
}

class FoodTest : public ToolsAndFoodTest {
protected:
    FoodTest()
        : cake(item<Food>("Cake", {-5, -3.5f})),
          first(area("MouthA", {3, 1}, "Untagged", false)),
          second(area("MouthB", {3.4f, 1}, "Untagged", false)) {
        cake.gravity = 1;
        // The body hangs weightless at its place until it is used, while the item's own gravity of
        // 1 is set apart from it.
        cake.object().getComponent<toy::Rigidbody2D>()->setGravityScale(0);
        // Listed against the order of creation and of their names, so that the winner can only be
        // explained by this list.
        cake.collidersMouth = {&second, &first};
        h.step();
    }
    Food& cake;
    toy::Collider2D& first;
    toy::Collider2D& second;
};

TEST_F(FoodTest, FoodLetGoOverTwoMouthsIsEatenByTheFirstListed) {
    h.touchDown(0, screen({-5, -3.5f}));
    h.step();
    EXPECT_TRUE(first.enabled() && second.enabled()) << "mouths open while food is carried";
    EXPECT_TRUE(cake.rigidbody2D->isKinematic());
    EXPECT_TRUE(cake.collider2D->isTrigger());
    // The point is 0.2 from both centres, 3 and 3.4, and inside both radii of 0.5, so neither
    // mouth is nearer.
    moveTo({3.2f, 1}, 0.3f);
    h.touchUp(0, screen({3.2f, 1}));
    h.step();
    EXPECT_FALSE(first.enabled() || second.enabled());
    // At 0.4 s the food is still shrinking into the mouth and silent; at 0.6 s it has been
    // swallowed, with one sound, and is back at its place. By 1 s it has its full size and can be
    // touched again.
    h.stepFor(0.4f);
    EXPECT_NEAR(at(cake.object()).x, 3.4f, 0.05f) << "into MouthB, listed first";
    EXPECT_LT(cake.transform().localScale().x, 0.3f);
    EXPECT_EQ(sounds("straw"), 0);
    h.stepFor(0.2f);
    EXPECT_EQ(sounds("straw"), 1);
    EXPECT_NEAR(at(cake.object()).x, -5, 1e-3f) << "grows back at its place, on the floor";
    EXPECT_NEAR(at(cake.object()).y, -3.5f, 0.1f);
    EXPECT_FALSE(cake.collider2D->enabled());
    h.stepFor(0.4f);
    EXPECT_FLOAT_EQ(cake.transform().localScale().x, 1);
    EXPECT_TRUE(cake.collider2D->enabled());
    EXPECT_FALSE(cake.collider2D->isTrigger());
    h.stepFor(1);
    EXPECT_NEAR(at(cake.object()).y, -3.5f, 0.02f) << "it waits at its place";
}

TEST_F(FoodTest, FoodDroppedElsewhereGrowsBackUnlessTakenAgainWithinThreeSeconds) {
    // The order matters: the first round ends with the cake back at its place, the second leaves
    // it lying where it was let go.
    for (bool takenAgain : {false, true}) {
        SCOPED_TRACE(takenAgain ? "taken again" : "left lying");
        h.touchDown(0, screen(at(cake.object())));
        h.step();
        moveTo({0, 0}, 0.3f);
        h.touchUp(0, screen({0, 0}));
        h.stepFor(1.5f);
        EXPECT_NEAR(at(cake.object()).y, -3.5f, 0.05f) << "fallen to the floor";
        EXPECT_FALSE(cake.collider2D->isTrigger());
        if (takenAgain) {
            h.touchDown(0, screen(at(cake.object())));
            h.step();
            ASSERT_TRUE(cake.isTouch());
            // Together with the 1.5 s lying there, this goes well past the 3 s after which it
            // would fade, so picking it up must have cancelled the countdown.
            h.stepFor(4);
            EXPECT_EQ(cake.spriteRenderer->color().a, 1) << "held, it does not fade";
            EXPECT_NE(at(cake.object()), toy::Vec2(-5, -3.5f));
            h.touchUp(0, screen(at(cake.object())));
            h.step();
            continue;
        }
        // Counted from the drop, the checks fall at 2.9 s, still lying; 3.4 s, fading; 4.1 s, back
        // at its place but not yet touchable; and 4.4 s, full size with its collider on.
        h.stepFor(1.4f);
        EXPECT_TRUE(cake.collider2D->enabled()) << "lying for 3 s";
        h.stepFor(0.5f);
        EXPECT_FALSE(cake.collider2D->enabled()) << "fading";
        EXPECT_LT(cake.spriteRenderer->color().a, 0.9f);
        EXPECT_NEAR(at(cake.object()).y, -3.5f, 0.05f) << "where it lay";
        h.stepFor(0.7f);
        EXPECT_NEAR(at(cake.object()).x, -5, 1e-3f);
        EXPECT_NEAR(at(cake.object()).y, -3.5f, 0.1f);
        EXPECT_EQ(cake.spriteRenderer->color().a, 1);
        EXPECT_FALSE(cake.collider2D->enabled()) << "growing back";
        h.stepFor(0.3f);
        EXPECT_TRUE(cake.collider2D->enabled()) << "back 4.3 s after the drop";
        EXPECT_FLOAT_EQ(cake.transform().localScale().x, 1);
    }
}

}  // namespace
}  // namespace rooms_test
