/*
 * Drives the transform shortcuts of the tween manager through a real world, stepping whole frames
 * with the test harness. The manager is the world's own system, so stepping a frame advances the
 * tweens, and the tests then read positions, angles and scales from the transforms. Two animations
 * are rebuilt as sequences and checked at chosen times, along with what happens when their objects
 * are killed or destroyed midway. The rest covers rotation modes, jumps, single-axis and UI moves,
 * scene changes, and the place of tweens within a frame relative to routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toy/scene/behaviour.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"
#include "toy/tween/tween_manager.h"

namespace toy {
namespace {

// Compares axis by axis, so a failure names the axis and time, and allows for float error built up
// over frames.
void expectNear(const Vec3& got, const Vec3& want, const char* what, float at) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " axis " << i << " at " << at;
}

class TransformTweensTest : public ::testing::Test {
protected:
    // Checked times should be multiples of this step, since values change only on frames. It must
    // also come first here, because the two references below are taken from it.
    testing::Harness h{{.frameStep = 0.025f}};
    World& world = h.world();
    TweenManager& tweens = world.system<TweenManager>();

    Transform& make(const char* name, const Vec3& at = Vec3(0)) {
        Transform& t = world.createObject(name)->transform();
        t.setPosition(at);
        return t;
    }
    // Steps frames until `seconds` have passed since the start of the test.
    void stepTo(float seconds) {
        while (world.time() < seconds - 1e-4f) h.step();
    }
};

// A held tool's grab bounce: grow, stretch wide, settle.
TEST_F(TransformTweensTest, GrabBounceLandsOnEachStepOnTime) {
    Transform& tool = make("Sponge");
    tweens.sequence()
        .append(tweens.scale(tool, 1.3f, 0.05f))
        .append(tweens.scaleX(tool, 1.5f, 0.1f))
        .join(tweens.scaleY(tool, 1.1f, 0.1f))
        .append(tweens.scale(tool, 1.3f, 0.05f));
    struct Step {
        float at;
        Vec3 scale;
    };
    // Half-way through out-quad, 1 - 0.5 * 0.5 = 0.75 of the way is done: x is 1.3 + 0.15 = 1.45
    // and y is 1.3 - 0.15 = 1.15. z keeps 1.3, as the joined tweens write one axis each.
    const Step steps[] = {
        {0.05f, Vec3(1.3f)},
        {0.1f, Vec3(1.3f + 0.2f * 0.75f, 1.3f - 0.2f * 0.75f, 1.3f)},  // out-quad, half-way
        {0.15f, Vec3(1.5f, 1.1f, 1.3f)},
        {0.2f, Vec3(1.3f)},
    };
    for (const auto& s : steps) {
        stepTo(s.at);
        expectNear(tool.localScale(), s.scale, "scale", s.at);
    }
    EXPECT_EQ(tweens.activeCount(), 0);
}

// The hot-cake flip: the pan tilts while the cake flies up, the cake drops and
// squashes while the pan comes back, then settles on the stack.
class HotCakeFlip : public TransformTweensTest {
protected:
    Transform& pan = make("Pan");
    Transform& cake = make("Cake", {0, 1, 0});
    Transform& stack = make("Stack", {0, -2, 0});
    // Goes invalid when the cake is destroyed, so the last callback can ask before touching it;
    // the plain reference above can't tell.
    Ref<Transform> cakeRef{&cake};
    Transform* newCake = nullptr;
    bool canGet = false;
    // Resting height on the stack: its y of -2 plus 0.4, so -1.6.
    const float target = -2 + 0.4f;

    // Three stages: 0 to 0.25, 0.25 to 0.45 and 0.45 to 0.65. The first lasts as long as its
    // longest part, the cake's 0.25, not the pan's 0.2, so the first callback runs at 0.25 and the
    // last at 0.65.
    SequenceHandle flip() {
        return tweens.sequence()
            .append(tweens.rotate(pan, {-20, 0, 0}, 0.2f))
            .join(tweens.moveY(cake, target + 0.25f, 0.25f))
            .appendCallback([this] {
                newCake = &make("Cake2", {0, 5, 0});
                // This tween is made on the manager, not added to the sequence, so it plays by
                // itself and doesn't lengthen the flip.
                tweens.moveY(*newCake, 1, 0.25f);
            })
            .append(tweens.rotate(pan, {0, 0, 0}, 0.2f))
            .join(tweens.scale(cake, {1.1f, 0.9f, 0}, 0.2f))
            .join(tweens.moveY(cake, target - 0.5f, 0.2f))
            .append(tweens.scale(cake, 1, 0.2f))
            .join(tweens.moveY(cake, target, 0.2f))
            .appendCallback([this] {
                if (Transform* c = cakeRef.get()) c->setParent(&stack);
                // Set whether or not the cake still exists.
                canGet = true;
            });
    }
};

TEST_F(HotCakeFlip, StepsLandOnTheRightValuesAtTheRightTimes) {
    flip();
    struct Step {
        float at;
        float panX;  // signed degrees
        float cakeY;
        Vec3 cakeScale;
        bool newCakeMade, canGet;
    };
    // At 0.2 the cake is 0.8 through its first move, and out-quad gives 1 - 0.2 * 0.2 = 0.96 of
    // the way from 1 to -1.35. At 0.6 the last stage is 0.75 done, leaving 0.25 * 0.25 = 0.0625 of
    // each change: scale x is 1.1 on its way to 1, now 1.00625.
    const Step steps[] = {
        {0.2f, -20, 1 + (target + 0.25f - 1) * 0.96f, Vec3(1), false, false},
        {0.25f, -20, target + 0.25f, Vec3(1), true, false},
        {0.45f, 0, target - 0.5f, Vec3(1.1f, 0.9f, 0), true, false},
        {0.6f, 0, target - 0.5f + 0.5f * (1 - 0.0625f), Vec3(1 + 0.1f * 0.0625f, 1 - 0.1f * 0.0625f, 0.9375f),
         true, false},
        {0.65f, 0, target, Vec3(1), true, true},
    };
    for (const auto& s : steps) {
        stepTo(s.at);
        // The signed difference from 0 reads a tilt as -20 even where the Euler angle comes back
        // as 340.
        EXPECT_NEAR(deltaAngle(0, pan.eulerAngles().x), s.panX, 1e-3f) << "at " << s.at;
        EXPECT_NEAR(cake.position().y, s.cakeY, 1e-4f) << "at " << s.at;
        expectNear(cake.localScale(), s.cakeScale, "cake scale", s.at);
        EXPECT_EQ(newCake != nullptr, s.newCakeMade) << "at " << s.at;
        EXPECT_EQ(canGet, s.canGet) << "at " << s.at;
    }
    EXPECT_EQ(cake.parent(), &stack);
    // Long enough for the new cake's own tween, made at 0.25 and lasting 0.25, to have finished.
    stepTo(0.55f + 0.25f);
    EXPECT_NEAR(newCake->position().y, 1, 1e-5f) << "the new cake dropped onto the pan";
}

TEST_F(HotCakeFlip, KillingTheCakesTweensMidFlipLeavesThePanAndTheCallbacks) {
    flip();
    // 0.05 seconds into the second stage: the first move is over, a scale and a move are running,
    // and another of each is still to come.
    stepTo(0.3f);
    const Vec3 frozenScale = cake.localScale();
    const float frozenY = cake.position().y;
    // Three height moves and two scales. Items that have already played count too, because the
    // sequence still holds them.
    EXPECT_EQ(tweens.kill(cake), 5) << "every step of the cake in the flip, done or to come";
    EXPECT_FALSE(tweens.isTweening(cake));
    EXPECT_TRUE(tweens.isTweening(pan));
    // Past the flip's end at 0.65, so the cake would have moved on if a step had survived.
    stepTo(0.7f);
    EXPECT_EQ(cake.localScale(), frozenScale);
    EXPECT_EQ(cake.position().y, frozenY);
    EXPECT_NEAR(deltaAngle(0, pan.eulerAngles().x), 0, 1e-3f);
    EXPECT_TRUE(canGet) << "the flip's own callbacks still run";
}

TEST_F(HotCakeFlip, DestroyedCakeStopsItsStepsAndTheRestPlaysOn) {
    bool done = false;
    flip().onComplete([&] { done = true; });
    stepTo(0.3f);
    world.destroy(&cake.object());
    stepTo(0.7f);
    // With the reference invalid the last callback skips the reparenting but still sets canGet.
    EXPECT_FALSE(cakeRef.valid());
    EXPECT_NEAR(deltaAngle(0, pan.eulerAngles().x), 0, 1e-3f);
    EXPECT_TRUE(canGet);
    EXPECT_TRUE(done);
}

TEST_F(HotCakeFlip, SequenceTiedToTheCakeStopsWholeWhenItIsDestroyed) {
    bool done = false;
    // The sequence itself now has the cake as target. In the test before this one just the cake's
    // own items ended; here the pan's steps, the callbacks and the completion go with it.
    flip().setTarget(cake).onComplete([&] { done = true; });
    stepTo(0.3f);
    world.destroy(&cake.object());
    // The way back began at 0.25 and takes 0.2 seconds, so 0.075 is 0.375 of it. Out-quad leaves
    // 0.625 * 0.625 of the -20 degrees, about -7.8, and that angle must still hold here.
    stepTo(0.7f);
    // Destroyed at the end of the frame at 0.325, 0.075 s into the pan's way back.
    EXPECT_NEAR(deltaAngle(0, pan.eulerAngles().x), -20 * 0.625f * 0.625f, 1e-3f) << "the pan stopped there";
    EXPECT_FALSE(canGet);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TransformTweensTest, RotateModes) {
    struct Case {
        RotateMode mode;
        float startZ, targetZ;
        std::vector<std::pair<float, float>> want;  // (time, z degrees)
    };
    // Fast takes the short way: 0 to 270 turns -90, so half-way is -45, or 315. FastBeyond360
    // follows the numbers: 350 to 10 turns back 340 degrees and passes 180 half-way, and 0 to 720
    // makes two full turns. The Add modes treat the target as an amount: 90 plus -45 ends at 45.
    const Case cases[] = {
        {RotateMode::Fast, 350, 10, {{0.5f, 0}, {1, 10}}},
        {RotateMode::Fast, 0, 270, {{0.5f, 315}, {1, 270}}},
        {RotateMode::FastBeyond360, 0, 720, {{0.25f, 180}, {0.5f, 0}, {0.625f, 90}, {1, 0}}},
        {RotateMode::FastBeyond360, 350, 10, {{0.5f, 180}, {1, 10}}},
        {RotateMode::WorldAxisAdd, 90, 90, {{0.5f, 135}, {1, 180}}},
        {RotateMode::LocalAxisAdd, 90, -45, {{0.5f, 67.5f}, {1, 45}}},
    };
    for (const auto& c : cases) {
        Transform& t = make("Turner");
        t.setEulerAngles({0, 0, c.startZ});
        // The world's clock runs on from case to case, so the times wanted are offsets from here.
        const float start = world.time();
        tweens.rotate(t, {0, 0, c.targetZ}, 1, c.mode).setEase(Ease::Linear);
        for (const auto& [at, z] : c.want) {
            stepTo(start + at);
            // Comparing by angle difference makes 0 and 360 equal.
            EXPECT_NEAR(deltaAngle(z, t.eulerAngles().z), 0, 1e-2f)
                << EnumNames<RotateMode>::names[int(c.mode)] << " " << c.startZ << " to " << c.targetZ
                << " at " << at;
        }
    }

    // Adding about the world's x axis or about the object's own (turned 90 degrees about z).
    Transform& world90 = make("World");
    // Both start with right along the world's y and up along -x. Turning about the world's x
    // carries right from y to z. Turning about the object's own x, which is right itself, leaves
    // right alone and carries up to z.
    Transform& local90 = make("Local");
    world90.setEulerAngles({0, 0, 90});
    local90.setEulerAngles({0, 0, 90});
    tweens.rotate(world90, {90, 0, 0}, 0.5f, RotateMode::WorldAxisAdd);
    tweens.rotate(local90, {90, 0, 0}, 0.5f, RotateMode::LocalAxisAdd);
    h.stepFor(0.5f);
    expectNear(world90.right(), {0, 0, 1}, "world-axis right", 0.5f);
    expectNear(local90.right(), {0, 1, 0}, "local-axis right", 0.5f);
    expectNear(local90.up(), {0, 0, 1}, "local-axis up", 0.5f);

    // A local rotation under a turned parent.
    Transform& parent = make("Parent");
    parent.setEulerAngles({0, 0, 90});
    Transform& child = make("Child");
    child.setParent(&parent);
    tweens.localRotate(child, {0, 0, 30}, 0.5f);
    h.stepFor(0.5f);
    // The parent's 90 plus the local 30.
    EXPECT_NEAR(deltaAngle(120, child.eulerAngles().z), 0, 1e-3f);
}

TEST_F(TransformTweensTest, JumpPeaksAndLandsOnItsEnd) {
    struct Case {
        int jumps;
        std::vector<std::pair<float, Vec3>> want;
    };
    // The arc is added to the straight way from (0, 0, 0) to (4, 2, 0). One jump peaks half-way,
    // at the line's 1 plus 3. Two jumps peak at a quarter and three quarters, 0.5 + 3 and 1.5 + 3,
    // and touch the line in between.
    const Case cases[] = {
        {1, {{0.5f, {2, 1 + 3, 0}}, {1, {4, 2, 0}}}},
        {2, {{0.25f, {1, 0.5f + 3, 0}}, {0.5f, {2, 1, 0}}, {0.75f, {3, 1.5f + 3, 0}}, {1, {4, 2, 0}}}},
    };
    for (const auto& c : cases) {
        Transform& t = make("Jumper");
        const float start = world.time();
        float highest = 0;  // above the straight way from start to end (y = x / 2)
        bool landed = false;
        tweens.jump(t, {4, 2, 0}, 3, c.jumps, 1)
            .setEase(Ease::Linear)
            .onUpdate([&] { highest = std::max(highest, t.position().y - t.position().x / 2); })
            .onComplete([&] { landed = t.position() == Vec3(4, 2, 0); });
        for (const auto& [at, p] : c.want) {
            stepTo(start + at);
            expectNear(t.position(), p, "jump", at);
        }
        EXPECT_TRUE(landed) << c.jumps << " jumps";
        EXPECT_NEAR(highest, 3, 1e-3f) << c.jumps << " jumps";
    }

    // Back to a place under a parent, with the default easing.
    Transform& parent = make("Slot", {10, 0, 0});
    Transform& item = make("Hat", {3, 0, 0});
    item.setParent(&parent);
    // The end is local, so zero means the parent's own place, x = 10 in the world.
    tweens.localJump(item, Vec3(0), 3, 1, 0.25f);
    h.stepFor(0.25f);
    expectNear(item.position(), {10, 0, 0}, "back at its slot", 0.25f);
}

TEST_F(TransformTweensTest, PositionScaleAndAnchorShortcuts) {
    Transform& parent = make("Parent", {10, 0, 0});
    Transform& t = make("Item", {1, 2, 3});
    t.setParent(&parent);
    // Two tweens move the same transform at once; they don't overwrite each other because each
    // sets a single axis.
    tweens.moveX(t, 5, 0.5f);
    tweens.localMoveY(t, -1, 0.5f);
    tweens.scaleZ(t, 2, 0.5f);
    SceneObject* panel = world.createObject("Panel");
    // Gives the panel the rect that holds the anchored position; the plain item above has none, so
    // the anchor move on it further down is refused.
    panel->transform().makeRect();
    tweens.anchorMove(panel->transform(), {100, 50}, 0.5f);
    h.stepFor(0.5f);
    expectNear(t.position(), {5, -1, 3}, "x in the world, y local", 0.5f);
    expectNear(t.localScale(), {1, 1, 2}, "scale", 0.5f);
    EXPECT_EQ(panel->transform().rect()->anchoredPosition, Vec2(100, 50));

    log::setQuiet(true);
    EXPECT_FALSE(tweens.anchorMoveX(t, 3, 0.5f).valid());
    log::setQuiet(false);
    EXPECT_EQ(h.log().count("not a UI element", LogLevel::Warning), 1);
}

// What survives depends on the target: a tween aimed at a persistent object lives on, while one
// aimed at a scene object, or a delayed call with no target, ends with the scene.
TEST_F(TransformTweensTest, SceneChangeEndsTheTweensOfTheScene) {
    SceneObject* keeper = world.createObject("Music");
    world.makePersistent(keeper);
    Transform& item = make("Item");
    int calls = 0;
    TweenHandle loose = tweens.delayedCall(0.5f, [&] { ++calls; });
    TweenHandle kept = tweens.delayedCall(0.5f, [&] { ++calls; }).setTarget(*keeper);
    TweenHandle keeperMove = tweens.move(keeper->transform(), {1, 0, 0}, 0.5f);
    TweenHandle itemMove = tweens.move(item, {1, 0, 0}, 0.5f);
    world.unloadSceneObjects();
    h.stepFor(0.5f);
    EXPECT_FALSE(loose.valid());
    EXPECT_FALSE(itemMove.valid());
    // Just the call tied to the persistent object ran.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keeper->transform().position(), Vec3(1, 0, 0));
    EXPECT_FALSE(kept.valid() || keeperMove.valid()) << "both completed";
}

// Made in onStart: moves in that same frame, ends and completes before a
// routine that waits as long resumes.
class Mover : public Behaviour {
    TOY_TYPE(Mover)
public:
    // -1 marks something that hasn't happened yet, as world time is never negative.
    float movedInFirstFrame = 0, completedAt = -1, resumedAt = -1, seenX = -1;

    void onStart() override {
        // The tween and the routine below both wait 0.5 seconds from the same frame, so their
        // order shows which part of the frame comes first.
        world().system<TweenManager>().move(transform(), {1, 0, 0}, 0.5f).onComplete([this] {
            completedAt = world().time();
        });
        startRoutine(waitAndLook());
    }
    void onLateUpdate() override {
        if (movedInFirstFrame == 0) movedInFirstFrame = transform().position().x;
    }
    Routine waitAndLook() {
        co_await seconds(0.5f);
        resumedAt = world().time();
        // Reads the position at the moment of resuming; the test wants the tween's exact end value
        // here.
        seenX = transform().position().x;
    }
};

TEST_F(TransformTweensTest, AdvancesInTheFramesTweenPhase) {
    auto* mover = world.createObject("Mover")->addComponent<Mover>();
    h.stepFor(1);
    EXPECT_GT(mover->movedInFirstFrame, 0);
    EXPECT_GT(mover->completedAt, 0);
    // Strictly earlier: the completion falls in a frame before the one in which the routine
    // resumes.
    EXPECT_LT(mover->completedAt, mover->resumedAt);
    EXPECT_EQ(mover->seenX, 1);
}

}  // namespace
TOY_REGISTER(Mover);
}  // namespace toy
