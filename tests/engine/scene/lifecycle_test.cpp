/*
 * Pins down when the world calls a behaviour: create and enable at once on an active object, start
 * before the first update, updates before late updates, and destruction at the end of the frame.
 * The tests step a harness frame by frame and compare exact journal lines, so a changed order
 * fails even if the same calls are made. Further tests cover persistent objects, references to
 * destroyed ones, values that reset with a new world, and systems made in mid-frame.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // Hands over the lines and leaves the journal empty, so a check sees just what happened since
    // the last one.
    Lines take() { return std::exchange(journal(), {}); }
    // Drops the create and enable lines, so tests built on this start from a silent journal.
    Recorder* make(const std::string& label, Transform* parent = nullptr) {
        SceneObject* o = h.world().createObject(label, parent);
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        journal().clear();
        return r;
    }
    testing::Harness h;
};

class Spawner : public Recorder {
    TOY_TYPE(Spawner)
public:
    void onUpdate() override {
        Recorder::onUpdate();
        // Spawns on the first update only; otherwise the second frame would bring another child
        // into the expected lines.
        if (spawned++ == 0) {
            auto* r = world().createObject("child")->addComponent<Recorder>();
            r->label = "child";
        }
    }
    int spawned = 0;
};

TEST_F(LifecycleTest, OrderOfCallsAcrossFrames) {
    SceneObject* o = h.world().createObject("a");
    o->addComponent<Recorder>()->label = "a";
    EXPECT_EQ(take(), (Lines{"a:create", "a:enable"}));
    h.step();
    EXPECT_EQ(take(), (Lines{"a:start", "a:update", "a:late"}));
    h.step();
    EXPECT_EQ(take(), (Lines{"a:update", "a:late"}));
    h.world().destroy(o);
    EXPECT_TRUE(take().empty()) << "destroy waits for the end of the frame";
    h.step();
    EXPECT_EQ(take(), (Lines{"a:update", "a:late", "a:disable", "a:destroy"}));
    h.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    h.world().createObject("s")->addComponent<Spawner>()->label = "s";
    take();
    h.step();
    // The child is created and enabled inside s's update, but it is not started or updated until
    // the next frame.
    EXPECT_EQ(take(), (Lines{"s:start", "s:update", "child:create", "child:enable", "s:late"}));
    h.step();
    EXPECT_EQ(take(), (Lines{"child:start", "s:update", "child:update", "s:late", "child:late"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeAndCreateWaitsForActivation) {
    Recorder* parent = make("p");
    Recorder* child = make("c", &parent->transform());
    h.step();
    take();
    parent->object().setActive(false);
    EXPECT_EQ(take(), (Lines{"p:disable", "c:disable"}));
    EXPECT_FALSE(child->object().activeInHierarchy());
    // activeSelf is the object's own switch and stays on; activeInHierarchy also depends on the
    // parent, which is off.
    EXPECT_TRUE(child->object().activeSelf());
    h.step();
    EXPECT_TRUE(take().empty());

    // A component added to an inactive object is created when it first becomes active.
    // An object made under an inactive parent waits too.
    h.world().createObject("late", &child->transform())->addComponent<Recorder>();
    EXPECT_TRUE(take().empty());
    parent->object().setActive(true);
    EXPECT_EQ(take(), (Lines{"p:enable", "c:enable", "late:create", "late:enable"}));
    h.step();
    // Just the new object starts here: p and c did so in the first step, and enabling them again
    // does not repeat it.
    EXPECT_EQ(take(),
              (Lines{"late:start", "p:update", "c:update", "late:update", "p:late", "c:late", "late:late"}));
}

TEST_F(LifecycleTest, StartWaitsForEnabledAndRunsOnce) {
    Recorder* r = make("a");
    r->setEnabled(false);
    EXPECT_EQ(take(), (Lines{"a:disable"}));
    h.step(2);
    EXPECT_TRUE(take().empty()) << "a disabled behaviour does not start";
    r->setEnabled(true);
    h.step();
    EXPECT_EQ(take(), (Lines{"a:enable", "a:start", "a:update", "a:late"}));
    r->setEnabled(false);
    r->setEnabled(true);
    h.step();
    EXPECT_EQ(take(), (Lines{"a:disable", "a:enable", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAfterReenable) {
    Recorder* a = make("a");
    make("b");
    h.step();
    a->setEnabled(false);
    a->setEnabled(true);
    take();
    h.step();
    // Turning a off and on does not move it behind b.
    EXPECT_EQ(take(), (Lines{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
    testing::Harness scenes(
        {.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/scene/content"});
    World& w = scenes.world();
    ASSERT_TRUE(scenes.loadScene("Empty"));
    SceneObject* keep = w.createObject("keep");
    auto* keepChild = w.createObject("keepChild", &keep->transform());
    w.makePersistent(keepChild);  // makes its root persistent
    // Held by Ref because the load destroys the object, which would leave a plain pointer
    // dangling.
    Ref<SceneObject> gone = w.createObject("gone");
    // Loading the scene that is already active still replaces its objects.
    ASSERT_TRUE(w.scenes().load("Empty"));
    scenes.step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(w.findObject("keep"), keep);
    EXPECT_EQ(w.findObject("keep/keepChild"), keepChild);
}

TEST_F(LifecycleTest, DestroyedRefsBecomeNoneAndHandlesAreNotReused) {
    SceneObject* o = h.world().createObject("x");
    Ref<SceneObject> ref = o;
    Ref<Recorder> comp = o->addComponent<Recorder>();
    const Handle old = ref.handle();
    h.world().destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    h.step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(comp.valid());
    // Fifty new objects give a freed handle plenty of chance to come back; the old one must still
    // resolve to null.
    for (int i = 0; i < 50; ++i) h.world().createObject("again");
    EXPECT_EQ(Object::resolve(old), nullptr);
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
    Recorder* r = make("a");
    Ref<Recorder> ref = r;
    h.world().destroy(r);
    h.step();
    // The component lives out the frame it was destroyed in, first start included, and its object
    // remains.
    EXPECT_EQ(take(), (Lines{"a:start", "a:update", "a:late", "a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_NE(h.world().findObject("a"), nullptr);
}

}  // namespace
TOY_REGISTER(Spawner);
}  // namespace toy::test

#include "toy/scene/run_static.h"

namespace toy::test {
namespace {

struct Counter {
    static inline RunStatic<std::vector<int>> claimed;
    static inline RunStatic<int> runs{7};
};

TEST(RunStaticTest, EveryNewWorldStartsAFreshRun) {
    {
        testing::Harness first;
        Counter::claimed->push_back(3);
        Counter::runs = 9;
    }
    // By the time this second world is up, the list that held 3 is empty again and runs has gone
    // from 9 back to its initial 7.
    testing::Harness second;
    EXPECT_TRUE(Counter::claimed->empty());
    EXPECT_EQ(*Counter::runs, 7);
}

}  // namespace
}  // namespace toy::test

#include "toy/scene/system.h"

namespace toy::test {
namespace {

struct LateSystem : System {
    int frames = 0;
    void advance(World&, float) override { ++frames; }
};
struct MakesSystems : System {
    void input(World& w) override {
        // Many new systems during a walk of the list must not break the walk.
        if (w.frameCount() == 1) w.system<LateSystem>();
    }
};

// The input phase comes before advance within a frame, so a system made during input still gets
// its advance in frame 1 and counts 1.
TEST(SystemTest, ASystemMadeDuringAPhaseRunsFromThatFrameOn) {
    testing::Harness h;
    h.world().system<MakesSystems>();
    h.step();
    ASSERT_NE(h.world().findSystem<LateSystem>(), nullptr);
    EXPECT_EQ(h.world().findSystem<LateSystem>()->frames, 1);
}

}  // namespace
}  // namespace toy::test
