/*
 * Loads puppet skeletons through the asset store or straight from JSON and checks the resulting
 * bones, animations and mixes. The first test walks the project's own content, so it fails when a
 * puppet loses an animation named in its table. The fixture tests feed small definitions to
 * SkeletonData::fromJson with kAnimContent as the content to resolve names in. They expect a
 * faulty piece to cost one warning while the rest of the puppet survives, and a definition that is
 * unusable as a whole to give null.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim_fixture.h"
#include "toy/scene/world.h"

namespace toy::test {
namespace {

using Json = nlohmann::json;
using SkeletonDataTest = AnimFixture;

// The animations the game sets on each puppet of the project's content.
TEST(PuppetContentTest, EachPuppetHasTheAnimationsTheGamePlays) {
    testing::Harness h;
    struct Case {
        const char* puppet;
        std::vector<const char*> animations;
    };
    // Shared by both princess puppets, so a name added here is demanded of each of them.
    const std::vector<const char*> princess = {
        "idle",    "idle2",      "action2",  "action3",  "celebrate", "waving", "waving2", "eating",
        "tasting", "drinking",   "yummy",    "spicy",    "disgust",   "dance",  "dance1",  "dance2",
        "dance3",  "surpricing", "laughing", "sleeping", "eyesheart", "wink",   "talk"};
    const Case cases[] = {
        {"princess", princess},
        {"princess2", princess},
        {"pet", {"idle", "dirty", "happy"}},
        {"crab", {"idle", "happy"}},
        {"jellyfish", {"idle", "attack"}},
        {"turtle", {"idle", "in", "out"}},
        {"button", {"idle", "button"}},
    };
    for (const Case& c : cases) {
        auto data = h.world().assets().load<SkeletonData>(c.puppet);
        // ASSERT stops the whole test here, because the lines below dereference the pointer; the
        // EXPECT checks let the loop go on to report further names.
        ASSERT_TRUE(data) << c.puppet;
        EXPECT_GT(data->bones().size(), 2u) << c.puppet;
        for (const char* name : c.animations) {
            auto animation = data->findAnimation(name);
            ASSERT_TRUE(animation) << c.puppet << " " << name;
            EXPECT_GT(animation->duration(), 0) << c.puppet << " " << name;
            EXPECT_FALSE(animation->channels().empty()) << c.puppet << " " << name;
        }
    }
    // Counted after the loop, so a warning from loading any puppet in the table fails the test
    // even when its animations are found.
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
    // Eye constraints need eye bones that no animation moves from their place.
    for (const char* puppet : {"princess", "princess2"}) {
        auto data = h.world().assets().load<SkeletonData>(puppet);
        for (const char* eye : {"eyeL", "eyeR"}) {
            const int bone = data->findBone(eye);
            // A missing bone gives a negative index. It has to stop here, since no channel would
            // match that index and the check below would pass without testing anything.
            ASSERT_GE(bone, 0) << puppet;
            for (const auto& [name, animation] : data->animations())
                for (const auto& channel : animation->channels())
                    EXPECT_FALSE(channel.part() == bone && (channel.property() == AnimProperty::X ||
                                                            channel.property() == AnimProperty::Y))
                        << puppet << " " << name << " moves " << eye;
        }
    }
}

TEST_F(SkeletonDataTest, APuppetStartsFromItsBaseAndOverridesParts) {
    const Json def = {{"base", "doll"},
                      {"parts", {{{"name", "arm"}, {"order", 7}}, {{"name", "hat"}, {"parent", "body"}}}},
                      {"animations", {{"spin", {{"duration", 3}}}}}};
    // Parts merge with the base by name: "arm" changes the base's arm, while "hat" is new and adds
    // a bone. The expected 4 bones are therefore three from the base plus the hat.
    auto data = SkeletonData::fromJson(def, kAnimContent);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones().size(), 4u);
    const auto& arm = data->bones()[data->findBone("arm")];
    EXPECT_EQ(arm.sortingOrder, 7);
    EXPECT_EQ(arm.position, Vec2(0.5f, 0.5f)) << "the rest comes from the base";
    EXPECT_TRUE(arm.sprite);
    // A parent is held as an index into bones(), so it is compared with the index findBone gives.
    EXPECT_EQ(data->bones()[data->findBone("hat")].parent, data->findBone("body"));
    EXPECT_FLOAT_EQ(data->findAnimation("spin")->duration(), 3);
    // The definition mentions neither "bob" nor a mix, so this duration and the 0.25 below cannot
    // have come from it.
    EXPECT_FLOAT_EQ(data->findAnimation("bob")->duration(), 2);
    EXPECT_FLOAT_EQ(data->mixDuration("bob", "spin"), 0.25f);
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
}

TEST_F(SkeletonDataTest, BrokenPiecesAreLeftOutWithOneWarningEach) {
    // One faulty definition with the text its warning must contain and what must be left
    // afterwards; a null kept means there is no animation to look for.
    struct Case {
        Json def;
        const char* warning;
        size_t bones;
        const char* kept;  // an animation still there
    };
    // Valid building blocks, so that each case has a single fault. In these braced lists, pairs
    // that start with a string become JSON objects, while key pairs such as {0, 1} start with a
    // number and stay arrays.
    const Json part = {{"name", "body"}};
    const Json bob = {{"channels", {{{"part", "body"}, {"y", {{0, 0}, {1, 1}}}}}}};
    // What is dropped depends on the fault. A repeated part is left out, giving 1 bone, but a part
    // with an unknown parent stays, giving 2. An animation with a bad channel, key or ease goes
    // while "bob" remains, and an unknown base still leaves the definition's own parts.
    const Case cases[] = {
        {{{"parts", {part, part}}}, "a part needs a name of its own", 1, nullptr},
        {{{"parts", {part, {{"name", "arm"}, {"parent", "leg"}}}}},
         "is not a part listed before it",
         2,
         nullptr},
        {{{"parts", {part}},
          {"animations", {{"bob", bob}, {"bad", {{"channels", {{{"part", "tail"}, {"y", {{0, 1}}}}}}}}}}},
         "unknown part \"tail\"",
         1,
         "bob"},
        {{{"parts", {part}},
          {"animations", {{"bob", bob}, {"bad", {{"channels", {{{"part", "body"}, {"y", {{0, "up"}}}}}}}}}}},
         "bad key",
         1,
         "bob"},
        {{{"parts", {part}}, {"animations", {{"bob", bob}, {"bad", {{"ease", "Wobbly"}}}}}},
         "unknown ease",
         1,
         "bob"},
        {{{"parts", {part}},
          {"animations", {{"bob", bob}}},
          {"mixes", {{{"from", "bob"}, {"to", "jump"}, {"duration", 1}}}}},
         "mix between unknown animations",
         1,
         "bob"},
        {{{"base", "nobody"}, {"parts", {part}}}, "no puppet 'nobody'", 1, nullptr},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the counts below cover a single load.
        LogCapture log;
        auto data = SkeletonData::fromJson(c.def, kAnimContent);
        ASSERT_TRUE(data) << c.def.dump();
        // The two counts work together: this one demands the right message, the next that no other
        // warning or error came with it.
        EXPECT_EQ(log.count(c.warning, LogLevel::Warning), 1) << c.def.dump();
        EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1) << c.def.dump();
        EXPECT_EQ(data->bones().size(), c.bones) << c.def.dump();
        if (c.kept) {
            EXPECT_TRUE(data->findAnimation(c.kept)) << c.def.dump();
        }
    }
    // Unlike the partial faults above, these definitions leave nothing to build from, so the
    // result is null, with one warning for each.
    LogCapture log;
    EXPECT_FALSE(SkeletonData::fromJson(Json("missing"), kAnimContent));
    EXPECT_FALSE(SkeletonData::fromJson(Json(3), kAnimContent));
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 2);
}

TEST_F(SkeletonDataTest, APuppetWithoutDataWarnsInsteadOfPlaying) {
    // The component gets no skeleton data, so setAnimation and findBone must answer null instead
    // of failing. The warning is counted once over both calls and the frame that follows.
    auto* puppet = h.world().createObject("Empty")->addComponent<SkeletonAnimation>();
    EXPECT_EQ(puppet->state().setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(puppet->findBone("head"), nullptr);
    h.step();
    EXPECT_EQ(h.log().count("without skeleton data", LogLevel::Warning), 1);
}

}  // namespace
}  // namespace toy::test
