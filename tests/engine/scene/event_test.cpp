/*
 * Exercises Event: listeners run in the order they were added, are removed by owner and method or
 * by owner and id, and may change the list while it is being invoked. Calls stored as data, by
 * target and method name, run before the listeners added in code.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    void hear(int v) { out->push_back(id * 100 + v); }
    void other(int v) { out->push_back(-v); }
};

TEST(EventTest, AddRemoveTakesLastEqualEntry) {
    std::vector<int> heard;
    Listener a{&heard, 1}, b{&heard, 2};
    Event<int> e;
    e.add(&a, &Listener::hear);
    e.add(&b, &Listener::hear);
    e.add(&a, &Listener::hear);
    e.add(&a, &Listener::other);
    e.invoke(5);
    EXPECT_EQ(heard, (std::vector<int>{105, 205, 105, -5}));

    heard.clear();
    e.remove(&a, &Listener::hear);   // the second registration of a
    e.remove(&b, &Listener::other);  // not there: nothing happens
    e.invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{101, 201, -1}));
}

TEST(EventTest, InvocationRunsOverListPresentWhenItStarted) {
    std::vector<int> heard;
    Event<int> e;
    Listener late{&heard, 9};
    e.add(
        [&](int v) {
            heard.push_back(v);
            e.add(&late, &Listener::hear);
            // Removes this very lambda by the owner and id it was added with. The next run
            // therefore gives 1 + 1 = 2 and then 9 * 100 + 1 = 901.
            e.remove(nullptr, 7);
        },
        nullptr, 7);
    e.add([&](int v) { heard.push_back(v + 1); });
    e.invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "the added listener waits, the removed one still runs";
    heard.clear();
    e.invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{2, 901}));
}

TEST(EventTest, ContentCallsRunFirstWithTheirArgument) {
    testing::Harness h;
    SceneObject* target = h.world().createObject("t");
    auto* r = target->addComponent<Recorder>();
    Event<> e;
    e.persistent.push_back({target, "Recorder", "Add", ArgKind::Int, MethodArg(3)});
    e.persistent.push_back({target, "SceneObject", "SetActive", ArgKind::Bool, MethodArg(false)});
    int order = 0;
    // Copies calls while the event runs: 3 shows that Add had already run, 0 would mean the
    // listener came first.
    e.add([&] { order = r->calls; });
    e.invoke();
    EXPECT_EQ(r->calls, 3);
    EXPECT_EQ(order, 3);
    EXPECT_FALSE(target->activeSelf());
}

}  // namespace
}  // namespace toy::test
