/*
 * Checks how an event keeps its list of listeners and how invoke walks it. Plain listeners push
 * coded numbers into one vector, so a single comparison shows who ran, with which argument and in
 * what order. Behaviour listeners live in a harness world, where destroying their object must
 * silence them. The last test mixes calls stored as data with a listener added in code.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    // Listener 2 hearing 5 pushes 205, so the hundreds give the listener and the rest the
    // argument, as long as v stays from 0 to 99.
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
    // The list is a, b, a, other. Taking the last match leaves 101, 201, -1; taking the first
    // would give 201, 101, -1.
    e.remove(&a, &Listener::hear);   // the second registration of a
    e.remove(&b, &Listener::other);  // not there: nothing happens
    e.invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{101, 201, -1}));
}

TEST(EventTest, InvocationRunsOverListPresentWhenItStarted) {
    std::vector<int> heard;
    Event<int> e;
    Listener late{&heard, 9};
    // A lambda cannot be compared, so the owner and number given at the end, nullptr and 7, are
    // what remove uses to find it.
    e.add(
        [&](int v) {
            heard.push_back(v);
            e.add(&late, &Listener::hear);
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

// A component that hears an event through a member and through a function it owns.
class Hearer : public Behaviour {
    TOY_TYPE(Hearer)
public:
    std::vector<int>* out = nullptr;
    void hear(int v) { out->push_back(v); }
};

TEST(EventTest, DestroyedListenersAreNeverCalledAndAreDropped) {
    testing::Harness h;
    std::vector<int> heard;
    Event<int> e;
    auto* gone = h.world().createObject("gone")->addComponent<Hearer>();
    auto* stays = h.world().createObject("stays")->addComponent<Hearer>();
    gone->out = stays->out = &heard;
    e.add(gone, &Hearer::hear);
    // Passing gone as owner ties the lambda to that component's life, though its body never
    // touches it.
    e.add([&heard](int v) { heard.push_back(-v); }, gone);
    e.add(stays, &Hearer::hear);
    e.invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 1}));

    h.world().destroy(&gone->object());
    h.step();
    heard.clear();
    e.invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{2})) << "nothing of the destroyed listener runs";
    // The count is read after invoke, so this does not show whether the destroy or the invoke
    // dropped the entries.
    EXPECT_EQ(e.listenerCount(), 1u) << "its entries are dropped";
}

TEST(EventTest, RemoveAllTakesEveryEntryOfOneOwner) {
    std::vector<int> heard;
    Listener a{&heard, 1}, b{&heard, 2};
    Event<int> e;
    e.add(&a, &Listener::hear);
    e.add(&b, &Listener::hear);
    e.add(&a, &Listener::other);
    e.add(&a, &Listener::hear);
    e.removeAll(&a);
    e.invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{203}));
}

TEST(EventTest, ContentCallsRunFirstWithTheirArgument) {
    testing::Harness h;
    SceneObject* target = h.world().createObject("t");
    auto* r = target->addComponent<Recorder>();
    Event<> e;
    e.persistent.push_back({target, "Recorder", "Add", ArgKind::Int, MethodArg(3)});
    e.persistent.push_back({target, "SceneObject", "SetActive", ArgKind::Bool, MethodArg(false)});
    int order = 0;
    // Reads calls in the middle of the invoke: 3 means Add(3) has already run, 0 would mean this
    // listener came first.
    e.add([&] { order = r->calls; });
    e.invoke();
    EXPECT_EQ(r->calls, 3);
    EXPECT_EQ(order, 3);
    EXPECT_FALSE(target->activeSelf());
}

}  // namespace
TOY_REGISTER(Hearer);
}  // namespace toy::test
