/*
 * Builds small object trees in a test world and checks what instantiate copies, how transforms
 * behave under reparenting, and which bounds Random honours. The clone tests compare references by
 * identity: those pointing into the copied tree must lead to the copy, and those pointing out of
 * it must stay. Lifecycle calls are observed through the journal that Recorder components write
 * to, which is shared state and has to be cleared before the step being measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "recorder.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

TEST(CloneTest, CopiesTreeFieldsAndRemapsInnerReferences) {
    testing::Harness h;
    World& w = h.world();
    SceneObject* outside = w.createObject("outside");
    SceneObject* root = w.createObject("root");
    root->setTag("Item");
    root->transform().setPosition({3, 4, 0});
    SceneObject* child = w.createObject("child", &root->transform());
    child->transform().setLocalPosition({1, 0, 0});
    child->setActive(false);
    auto* rec = child->addComponent<Recorder>();
    rec->setEnabled(false);
    auto* f = root->addComponent<Fields>();
    f->count = 9;
    f->other = child;                           // inside the tree
    f->otherTransform = &outside->transform();  // outside
    f->recorder = rec;
    // One list holds an inner and an outer target, so remapping has to be decided entry by entry,
    // not for the whole field.
    f->steps = {{1.0f, child}, {2.0f, outside}};
    f->onFire.persistent.push_back({child, "Recorder", "Ping", ArgKind::None, {}});

    SceneObject* copy = w.instantiate(*root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name(), "root");
    EXPECT_EQ(copy->tag(), "Item");
    EXPECT_EQ(copy->transform().position(), Vec3(3, 4, 0));
    ASSERT_EQ(copy->transform().childCount(), 1);
    SceneObject* copyChild = &copy->transform().child(0)->object();
    EXPECT_FALSE(copyChild->activeSelf());
    // The root's (3, 4, 0) plus the child's local (1, 0, 0): the copy hangs under its own root.
    EXPECT_EQ(copyChild->transform().position(), Vec3(4, 4, 0));
    auto* cf = copy->getComponent<Fields>();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->count, 9);
    EXPECT_EQ(cf->other.get(), copyChild);
    EXPECT_EQ(cf->otherTransform.get(), &outside->transform());
    EXPECT_EQ(cf->recorder.get(), copyChild->getComponent<Recorder>());
    EXPECT_FALSE(copyChild->getComponent<Recorder>()->enabled());
    EXPECT_EQ(cf->steps[0].target.get(), copyChild);
    EXPECT_EQ(cf->steps[1].target.get(), outside);
    EXPECT_EQ(cf->onFire.persistent[0].target.get(), copyChild);
}

TEST(CloneTest, UnderAParentKeepsLocalValuesAndRunsLifecycle) {
    testing::Harness h;
    journal().clear();
    World& w = h.world();
    SceneObject* holder = w.createObject("holder");
    holder->transform().setPosition({10, 0, 0});
    SceneObject* source = w.createObject("source");
    source->transform().setPosition({1, 1, 0});
    source->addComponent<Recorder>()->label = "src";
    // Drops what the source itself logged on creation, leaving just the entries made by
    // instantiate.
    journal().clear();
    SceneObject* copy = w.instantiate(*source, &holder->transform());
    // The source's (1, 1, 0) is kept as a local value, and the holder adds 10 on x.
    EXPECT_EQ(copy->transform().position(), Vec3(11, 1, 0));
    // Both calls happen inside instantiate, create before enable. The prefix is the object's name,
    // not the label "src".
    EXPECT_EQ(journal(), (std::vector<std::string>{"source:create", "source:enable"}));
}

TEST(TransformTest, ParentingAndSiblings) {
    testing::Harness h;
    World& w = h.world();
    SceneObject* a = w.createObject("a");
    SceneObject* b = w.createObject("b");
    a->transform().setPosition({2, 0, 0});
    a->transform().setLocalEulerAngles({0, 0, 90});
    b->transform().setPosition({2, 1, 0});
    // With true the world pose stays. The offset from a is (0, 1), and undoing a's 90 degree turn
    // makes it local (1, 0), hence the x checked below.
    b->transform().setParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().y, 1, 1e-5) << "keeps its world position";
    EXPECT_NEAR(b->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->transform().right().x, 1, 1e-5) << "keeps its world rotation";
    a->transform().setPosition({0, 0, 0});
    EXPECT_NEAR(b->transform().position().x, 0, 1e-5) << "moves with its parent";
    EXPECT_NEAR(b->transform().position().y, 1, 1e-5);

    SceneObject* c = w.createObject("c", &a->transform());
    SceneObject* d = w.createObject("d", &a->transform());
    EXPECT_EQ(d->transform().siblingIndex(), 2);
    // The children go from b, c, d to d, b, c, which moves c from index 1 to 2.
    d->transform().setAsFirstSibling();
    EXPECT_EQ(a->transform().child(0), &d->transform());
    EXPECT_EQ(c->transform().siblingIndex(), 2);
    EXPECT_EQ(a->transform().find("c"), &c->transform());

    // A parent flattened on z (an element shrunk to nothing on one axis) still places children.
    a->transform().setLocalScale({2, 2, 0});
    // Setting a world position means inverting the parent's transform, and a zero scale on z has
    // no inverse. The z axis must not spoil x and y: here local x becomes 3 / 2 = 1.5.
    b->transform().setPosition({0, 3, 0});
    EXPECT_NEAR(b->transform().position().y, 3, 1e-5);
    EXPECT_FALSE(std::isnan(b->transform().localPosition().x));
    a->transform().setLocalScale({1, 1, 1});
    b->transform().setLocalPosition({1, 0, 0});

    // With false the local (1, 0, 0) becomes the world position. Keeping the world pose would have
    // left b at (0, 1, 0), so x tells the two modes apart.
    b->transform().setParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5) << "keeps its local values as world values";
    a->transform().setParent(&c->transform());
    EXPECT_EQ(a->transform().parent(), nullptr) << "a cycle is refused";
}

TEST(RandomTest, DrawRules) {
    Random r(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // Whole numbers leave out the second bound, so 0, 1 and 2 can come up; the float version
        // below may return either end.
        const int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        const float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // Equal bounds leave no room for a draw and return the bound itself.
    EXPECT_EQ(r.range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    // The same seed must give the same sequence, with no state shared between generators.
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

}  // namespace
}  // namespace toy::test
