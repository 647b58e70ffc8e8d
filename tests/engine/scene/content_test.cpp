/*
 * Loads scenes from the test content folder and checks what comes out: field values, references,
 * prefab instances, error lines and the moment a new scene takes over. The harness's loadScene has
 * the scene in place when it returns, while load and loadAsync on the scene manager only ask for
 * it and need steps to take effect. Finds skip inactive objects, so a lookup's result depends on
 * when it is made.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

const auto kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/scene/content";

class ContentTest : public ::testing::Test {
protected:
    // The journal outlives a single test, so what earlier ones recorded must go. The harness
    // member is built before this runs, so anything written during its construction is cleared as
    // well.
    void SetUp() override { journal().clear(); }
    testing::Harness h{{.contentRoot = kContent}};
};

TEST_F(ContentTest, LoadsEveryFieldKindAndPlacement) {
    ASSERT_TRUE(h.loadScene("Loaded"));
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
    World& w = h.world();
    SceneObject* hero = w.findObject("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 1);
    EXPECT_NEAR(hero->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(hero->transform().localScale(), Vec3(2, 2, 2));
    auto* f = hero->getComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 3);
    EXPECT_FLOAT_EQ(f->speed, 1.5f);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->text, "hi");
    EXPECT_EQ(f->offset, Vec3(1, 2, 3));
    // The expected alpha is a byte over 255: 128 gives about 0.502, not an even half, hence the
    // narrow tolerance.
    EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(f->mood, Mood::Happy);
    // References are compared by address: each must resolve to the very object, transform or
    // component living in this world, not to an equal copy.
    EXPECT_EQ(f->other.get(), w.findObject("Main Camera"));
    EXPECT_EQ(f->otherTransform.get(), &w.findObject("Hero/Hand")->transform());
    EXPECT_EQ(f->recorder.get(), hero->getComponent<Recorder>());
    EXPECT_EQ(hero->getComponent<Recorder>()->label, "hero") << "read from the \"fields\" block";
    EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(f->steps.size(), 2u);
    EXPECT_EQ(f->steps[0].target.get(), w.findObject("Main Camera"));
    EXPECT_FALSE(f->steps[1].target);
    // The hand sits 0.5 along the hero's x axis, turned 90 degrees and scaled by 2.
    const Vec3 hand = w.findObject("Hero/Hand")->transform().position();
    // 0.5 scaled by 2 is 1, and the quarter turn points it along +y. With the hero at (1, 2), x
    // stays 1 and y becomes 3.
    EXPECT_NEAR(hand.x, 1, 1e-5);
    EXPECT_NEAR(hand.y, 3, 1e-5);

    // Fired after the other checks because it deactivates the camera: any earlier, the lookups of
    // Main Camera above would give null and the reference checks would fail.
    f->onFire.invoke();
    EXPECT_EQ(hero->getComponent<Recorder>()->calls, 2);
    EXPECT_FALSE(w.findObject("Main Camera"));  // deactivated: finds skip it
}

TEST_F(ContentTest, PrefabInstancesKeepTheirInnerReferencesAndOverrides) {
    ASSERT_TRUE(h.loadScene("Loaded"));
    SceneObject* coin = h.world().findObject("Coin A");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Item");
    EXPECT_EQ(coin->transform().position(), Vec3(5, 0, 0));
    auto* f = coin->getComponent<Fields>();
    EXPECT_EQ(f->count, 7);
    EXPECT_EQ(f->other.get(), h.world().findObject("Coin A/Shine"))
        << "points at the instance, not the template";
}

TEST_F(ContentTest, InactiveObjectsWaitAndSceneLoadedComesAfterCreation) {
    std::vector<std::string> order;
    // Added before the load, since the event is raised during it and a later listener would miss
    // it.
    h.world().scenes().sceneLoaded.add([&](const std::string& name) { order.push_back("loaded " + name); });
    ASSERT_TRUE(h.loadScene("Loaded"));
    const auto& j = journal();
    // An entry is a label, a colon and an event. Hidden has no create entry because it starts
    // inactive, while Hero and the prefab's Shine are each created exactly once.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Hidden:create"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Hero:create"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Shine:create"), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded Loaded"}));
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Loaded");
}

TEST_F(ContentTest, ContentErrorsAreOneLineEachAndTheRestLoads) {
    ASSERT_TRUE(h.loadScene("Broken"));
    const auto& log = h.log();
    EXPECT_EQ(log.count("content error: scenes/Broken.json: object 'Bad': wat: unknown object key"), 1);
    EXPECT_EQ(log.count("object 'Bad': NoSuchType: unknown component type"), 1);
    EXPECT_EQ(log.count("Fields.count: expected int, got \"three\""), 1);
    EXPECT_EQ(log.count("Fields.nope: unknown field"), 1);
    EXPECT_EQ(log.count("Fields.other: no object 'missing'"), 1);
    EXPECT_EQ(log.count("Fields.mood: expected enum"), 1);
    EXPECT_EQ(log.count("Recorder has no method 'Nope'"), 1);
    EXPECT_EQ(log.count("prefabs/Missing.json: file not found"), 1);
    // The eight texts above each match one line, so a total of eight shows that nothing else in
    // the scene was reported as an error.
    EXPECT_EQ(log.count("content error", LogLevel::Error), 8);
    auto* good = h.world().findObject("Good")->getComponent<Fields>();
    EXPECT_EQ(good->count, 1);
    auto* bad = h.world().findObject("Bad")->getComponent<Fields>();
    EXPECT_FLOAT_EQ(bad->speed, 2) << "good fields next to bad ones still load";
}

TEST_F(ContentTest, ACommentKeyThatNamesAFieldIsReportedNotSilentlyDropped) {
    ASSERT_TRUE(h.loadScene("CommentKeys"));
    const auto& log = h.log();
    EXPECT_EQ(
        log.count("content warning: scenes/CommentKeys.json: object 'Dropped': Fields._delay: a comment key "
                  "that is also a field name",
                  LogLevel::Warning),
        1);
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1) << "plain comments stay silent";
    auto* dropped = h.world().findObject("Dropped")->getComponent<Fields>();
    // The key is dropped after the warning, so the field keeps its default of 0, while count
    // beside it still loads.
    EXPECT_FLOAT_EQ(dropped->_delay, 0);
    EXPECT_EQ(dropped->count, 2);
    // The field itself can still be set: Read gets 0.25 into it, and the single warning counted
    // above shows that this way of writing it is accepted silently.
    EXPECT_FLOAT_EQ(h.world().findObject("Read")->getComponent<Fields>()->_delay, 0.25f);
}

TEST_F(ContentTest, MalformedOrMissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(h.loadScene("Loaded"));
    EXPECT_FALSE(h.loadScene("Malformed"));
    EXPECT_EQ(h.log().count("scenes/Malformed.json: malformed JSON"), 1);
    EXPECT_FALSE(h.world().scenes().load("Nowhere"));
    // A requested load takes effect during a step, so one is run here; without it, a wrong switch
    // to the missing scene would go unseen.
    h.step();
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Loaded");
    EXPECT_NE(h.world().findObject("Hero"), nullptr);
}

TEST_F(ContentTest, LoadByIndexAndInBackground) {
    World& w = h.world();
    ASSERT_TRUE(w.scenes().load(1));
    h.step();
    EXPECT_EQ(w.scenes().activeSceneName(), "Loaded");
    AsyncLoad load = w.scenes().loadAsync("Empty");
    // The first step leaves the old scene active and the load unfinished; the second makes the
    // switch. Code that waits must therefore poll isDone and not count on the next frame.
    h.step();
    EXPECT_FALSE(load.isDone()) << "a background load takes at least one more frame";
    EXPECT_EQ(w.scenes().activeSceneName(), "Loaded");
    h.step();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(w.scenes().activeSceneName(), "Empty");
    // The switch replaces the old scene's objects, so Hero goes together with the scene it came
    // from.
    EXPECT_EQ(w.findObject("Hero"), nullptr);
}

}  // namespace
}  // namespace toy::test
