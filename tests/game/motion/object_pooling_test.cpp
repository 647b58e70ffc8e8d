/*
 * Drives the object pool in a test world: filling, handing out, growing, freeing and destroying
 * copies. The fixture sets up a pool component, and the next frame fills it with inactive copies
 * under a common parent. GetObjPool returns a free copy without reserving it; a copy counts as
 * taken once the caller activates it, so the tests activate what they take. The world and the
 * parent of the newest copies are shared by the helpers.
 */
#include "motion/object_pooling.h"

#include <gtest/gtest.h>

#include <set>

#include "toy/testing/harness.h"

namespace {

// The scene "Pools" is loaded from here by one test; the others build their pools in code.
const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/motion/content/pools";

// The test framework makes a new fixture for each test, so no pool or log line carries over from
// one test to the next.
class ObjectPoolingTest : public ::testing::Test {
protected:
    // A prefab-like template, kept apart from the scene.
    toy::SceneObject* makeTemplate(const std::string& name) {
        toy::SceneObject* t = h.world().createObject(name);
        h.world().markAsset(t);
        return t;
    }
    // A pool of `sinze` copies of one template under the tag "emoji", filled by one frame.
    ObjectPooling* makePool(int sinze, bool canSpawnNews, int maxSpawnersNews) {
        return makePool({{"emoji", makeTemplate("Emoji"), sinze}}, canSpawnNews, maxSpawnersNews);
    }
    // The settings must be in place before the step, because that frame is when the pool reads
    // them and makes its copies. A pool is therefore ready to use on return.
    ObjectPooling* makePool(std::vector<ObjectPooling::Pool> pools, bool canSpawnNews = false,
                            int maxSpawnersNews = 0) {
        // Each call gives its pool a new parent and points `copies` at it, so child counts concern
        // the newest pool even when a test makes several.
        copies = h.world().createObject("Copies");
        auto* pool = h.world().createObject("Controller")->addComponent<ObjectPooling>();
        pool->objectParent = &copies->transform();
        pool->pools = std::move(pools);
        pool->CanSpawnNews = canSpawnNews;
        pool->MaxSpawnersNews = maxSpawnersNews;
        h.step();
        return pool;
    }
    // Takes copies and activates them until the pool hands out none.
    std::set<toy::SceneObject*> drain(ObjectPooling& pool, const std::string& tag) {
        // Activation makes the loop advance: without it the pool would offer the same free copy
        // again.
        std::set<toy::SceneObject*> taken;
        while (toy::SceneObject* copy = pool.GetObjPool(tag)) {
            // A copy handed out twice would keep the loop going for ever, so it stops there and
            // the caller sees too small a set.
            if (!taken.insert(copy).second) break;
            copy->setActive(true);
        }
        return taken;
    }

    toy::testing::Harness h{{.contentRoot = kContent}};
    // Not owned: the world holds the object. Null until makePool has run.
    toy::SceneObject* copies = nullptr;
};

// Loading the scene makes no copies by itself; the first step makes three for the two pools. The
// pool tags "0" and "1" are lookup keys, separate from the object tags "Item" and "Respawn", which
// the copies take over from their templates.
TEST_F(ObjectPoolingTest, SceneFillsItsPoolsBeforeTheFirstFrame) {
    ASSERT_TRUE(h.loadScene("Pools"));
    auto* pool = h.world().findFirst<ObjectPooling>();
    ASSERT_TRUE(pool);
    toy::Transform& parent = h.world().findObject("Copies")->transform();
    EXPECT_EQ(parent.childCount(), 0);
    h.step();
    EXPECT_EQ(pool->poolTags, (std::vector<std::string>{"0", "1"}));
    ASSERT_EQ(parent.childCount(), 3);
    for (toy::Transform* child : parent.children()) EXPECT_FALSE(child->object().activeSelf());

    toy::SceneObject* emoji = pool->GetObjPool("0");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->tag(), "Item");
    EXPECT_TRUE(emoji->transform().find("Face"));
    // The copies hang under the parent named in the scene, which is also why counting its children
    // counts the copies.
    EXPECT_EQ(&emoji->transform().parent()->object(), &parent.object());
    toy::SceneObject* heart = pool->GetObjPool("1");
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->tag(), "Respawn");
    EXPECT_NE(heart, h.world().findObject("Heart")) << "a copy, not the template";
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

// Each step asks for a copy and says which one comes back: "a", "b"... name copies in
// the order they first appear, "-" is none. `activate` switches the copy on afterwards.
TEST_F(ObjectPoolingTest, HandsOutTheFirstFreeCopyAndGrowsToTheLimit) {
    ObjectPooling* pool = makePool(2, true, 3);
    // A copy's place here gives its letter: the first seen is "a", the second "b".
    std::vector<toy::SceneObject*> named;
    struct Step {
        const char* want;
        bool activate;
        const char* freeBefore = "";  // a copy deactivated before asking
    };
    const Step steps[] = {
        {"a", false},      {"a", true},  // asked twice without activating: the same copy
        {"b", true},       {"c", true},  // the third one is made
        {"-", false},                    // the limit is reached
        {"b", true, "b"},                // a deactivated copy is free again
        {"a", false, "a"},
    };
    for (const auto& step : steps) {
        // The letter is turned back into a place, so "b" gives 1. It must name a copy that has
        // already appeared.
        if (*step.freeBefore) named[size_t(step.freeBefore[0] - 'a')]->setActive(false);
        toy::SceneObject* got = pool->GetObjPool("emoji");
        // The null check comes first, so an empty-handed answer never takes up a letter.
        if (got && std::find(named.begin(), named.end(), got) == named.end()) named.push_back(got);
        const auto index = std::find(named.begin(), named.end(), got) - named.begin();
        const std::string name = got ? std::string(1, char('a' + index)) : "-";
        ASSERT_EQ(name, step.want);
        if (got) {
            EXPECT_FALSE(got->activeSelf()) << "handed out inactive";
            EXPECT_EQ(got->transform().parent(), &copies->transform());
            if (step.activate) got->setActive(true);
        }
    }
    // Two copies from the start and one grown. Asking at the limit and taking freed copies back
    // added none.
    EXPECT_EQ(pool->poolDictionary["emoji"].size(), 3u);
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0) << "running out is no error";
}

// The limit counts all copies of a pool, not the extra ones: 2 copies with limit 4 end at 4, not
// 6. A limit below the starting size removes nothing, so 3 copies with limit 1 stay 3. With the
// switch off the limit has no effect.
TEST_F(ObjectPoolingTest, GrowthFollowsTheSwitchAndTheLimit) {
    struct Case {
        int sinze;
        bool canSpawnNews;
        int maxSpawnersNews;
        size_t handedOut;
    };
    const Case cases[] = {
        {2, false, 5, 2}, {2, true, 2, 2}, {2, true, 4, 4},
        {3, true, 1, 3},  {0, true, 2, 2}, {0, false, 2, 0},
    };
    for (const auto& c : cases) {
        ObjectPooling* pool = makePool(c.sinze, c.canSpawnNews, c.maxSpawnersNews);
        EXPECT_EQ(drain(*pool, "emoji").size(), c.handedOut)
            << c.sinze << " copies, grow " << c.canSpawnNews << " up to " << c.maxSpawnersNews;
    }
}

// Whether a copy is free depends on its being active in the hierarchy, not on its own switch. Here
// the switch stays on, but the hidden parent makes the copy inactive and so free again.
TEST_F(ObjectPoolingTest, ACopyUnderAnInactiveParentIsFree) {
    // One copy and no growth: the pool can answer with this copy or with nothing.
    ObjectPooling* pool = makePool(1, false, 0);
    toy::SceneObject* copy = pool->GetObjPool("emoji");
    copy->setActive(true);
    EXPECT_EQ(pool->GetObjPool("emoji"), nullptr);
    toy::SceneObject* hidden = h.world().createObject("Hidden");
    hidden->setActive(false);
    copy->transform().setParent(&hidden->transform());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(pool->GetObjPool("emoji"), copy);
}

// Both copies are active and the limit is 2, so a new one can come only from the place of the
// destroyed one. The pool has to notice this before the next frame.
TEST_F(ObjectPoolingTest, ADestroyedCopyMakesRoomForANewOne) {
    ObjectPooling* pool = makePool(2, true, 2);
    const auto taken = drain(*pool, "emoji");
    ASSERT_EQ(taken.size(), 2u);
    h.world().destroy(*taken.begin());
    toy::SceneObject* replacement = pool->GetObjPool("emoji");
    ASSERT_TRUE(replacement);
    EXPECT_FALSE(taken.contains(replacement));
    h.step();
    // Counted after a frame has passed: two copies, less the destroyed one, plus its replacement.
    EXPECT_EQ(copies->transform().childCount(), 2);
}

// Deactivating keeps the copies for reuse, while destroying empties the dictionary but leaves the
// tag list as it was. A tag in poolTags is therefore no proof that its pool still exists.
TEST_F(ObjectPoolingTest, DeactiveAllFreesEveryCopyAndDestroyAllForgetsThem) {
    ObjectPooling* pool = makePool({{"a", makeTemplate("A"), 2}, {"b", makeTemplate("B"), 1}});
    drain(*pool, "a");
    drain(*pool, "b");
    pool->DeactiveAll();
    for (toy::Transform* child : copies->transform().children()) EXPECT_FALSE(child->object().activeSelf());
    // Tag "b" has one copy and cannot grow, so an answer shows that the copy was freed.
    EXPECT_TRUE(pool->GetObjPool("b"));

    pool->DestroyAll();
    h.step();
    EXPECT_EQ(copies->transform().childCount(), 0);
    EXPECT_TRUE(pool->poolDictionary.empty());
    EXPECT_EQ(pool->poolTags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pool->GetObjPool("a"), nullptr);
    // The message joins the tag directly to its text, so the last letter here is the tag "a".
    EXPECT_EQ(h.log().count("Error pooling no continea", toy::LogLevel::Error), 1);
}

TEST_F(ObjectPoolingTest, UnknownTagsDuplicatesAndMissingTemplatesAreLogged) {
    // Each refused pool is skipped and filing goes on with the next.
    ObjectPooling* pool = makePool({{"a", makeTemplate("A"), 1},
                                    {"a", makeTemplate("A2"), 2},
                                    {"b", makeTemplate("B"), 1},
                                    {"none", nullptr, 2},
                                    {"c", makeTemplate("C"), 2}});
    EXPECT_EQ(pool->poolTags, (std::vector<std::string>{"a", "b", "c"}));
    // One copy for "a", one for "b" and two for "c". The second "a" and the pool without a
    // template add none.
    EXPECT_EQ(copies->transform().childCount(), 4);
    EXPECT_EQ(h.log().count("a second pool with the tag 'a'", toy::LogLevel::Error), 1);
    EXPECT_EQ(h.log().count("the pool 'none' has no Prefab", toy::LogLevel::Error), 1);

    EXPECT_EQ(pool->GetObjPool("missing"), nullptr);
    EXPECT_EQ(h.log().count("Error pooling no continemissing", toy::LogLevel::Error), 1);
}

// A random draw does not activate the copy, so repeated draws can return the same one. With a
// single tag and a single copy, each draw must match GetObjPool.
TEST_F(ObjectPoolingTest, RandomCopiesComeFromEveryTag) {
    ObjectPooling* single = makePool({{"only", makeTemplate("Only"), 1}});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(single->GetAletoryObj(), single->GetObjPool("only"));

    ObjectPooling* pair = makePool({{"a", makeTemplate("A"), 1}, {"b", makeTemplate("B"), 1}});
    std::set<toy::SceneObject*> seen;
    // If both tags are equally likely, 40 draws miss one of them with a chance of about 1 in 2^39.
    for (int i = 0; i < 40; ++i) seen.insert(pair->GetAletoryObj());
    EXPECT_EQ(seen, (std::set<toy::SceneObject*>{pair->GetObjPool("a"), pair->GetObjPool("b")}));

    ObjectPooling* empty = makePool({});
    // An empty pool list gives null and a warning rather than an error.
    EXPECT_EQ(empty->GetAletoryObj(), nullptr);
    EXPECT_EQ(h.log().count("has no pools to draw from", toy::LogLevel::Warning), 1);
}

}  // namespace
