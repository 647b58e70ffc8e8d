/*
 * Checks how long scene assets live: they are shared by name, kept through one scene change and
 * let go after two, unless other code holds them or put them there. A counting asset type and a
 * component with two asset fields are registered before the tests run, and the content folder's
 * scenes fill those fields. The tests load scenes in a chosen order, then compare load counts and
 * pointers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "toy/scene/asset.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace toy::test {

// An asset that counts how often each name was loaded.
struct Swatch : Asset {
    // The map is made on first use and shared by the loader and the tests, which is why SetUp has
    // to clear it.
    static std::map<std::string, int>& loads() {
        static std::map<std::string, int> counts;
        return counts;
    }
    int sceneChanges = 0;
    void onSceneChanged() override { ++sceneChanges; }
};

class SwatchHolder : public Behaviour {
    TOY_TYPE(SwatchHolder)
public:
    std::shared_ptr<Swatch> own, shared;
    void describe(Describe& d) override { d.field("own", own).field("shared", shared); }
};
TOY_REGISTER(SwatchHolder);

namespace {

// Registers the loader while globals are initialised, before a fixture builds its harness; the
// bool is there only to run the lambda. A definition must be a JSON string, since get<std::string>
// throws on other types.
const bool registered = [] {
    Assets::addLoader<Swatch>([](const nlohmann::json& def, AssetContext&) {
        ++Swatch::loads()[def.get<std::string>()];
        return std::make_shared<Swatch>();
    });
    return true;
}();

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Swatch::loads().clear(); }
    // Gives back a weak pointer so that looking does not prolong an asset's life. The current
    // scene must have an active object named Holder, as the lookup's result is used directly.
    std::weak_ptr<Swatch> held(const char* which) {
        auto* holder = h.world().findObject("Holder")->getComponent<SwatchHolder>();
        return std::string(which) == "own" ? holder->own : holder->shared;
    }
    testing::Harness h{{.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/scene/content"}};
};

TEST_F(AssetCacheTest, AScenesAssetsGoOnceTheSceneIsTwoChangesBehind) {
    ASSERT_TRUE(h.loadScene("AssetsA"));
    const std::weak_ptr<Swatch> a = held("own"), shared = held("shared");
    ASSERT_TRUE(h.loadScene("AssetsB"));
    EXPECT_FALSE(a.expired()) << "the scene just left may come back";
    ASSERT_TRUE(h.loadScene("AssetsA"));
    EXPECT_EQ(held("own").lock(), a.lock()) << "going back finds it loaded";

    ASSERT_TRUE(h.loadScene("AssetsB"));
    // AssetsB alone leaves AssetsA one change behind, as before; this load makes it two, and
    // swatch-a goes.
    ASSERT_TRUE(h.loadScene("AssetsC"));
    EXPECT_TRUE(a.expired()) << "two scenes on, nothing holds it";
    EXPECT_EQ(held("shared").lock(), shared.lock()) << "every scene used it: loaded once";
    EXPECT_EQ(Swatch::loads(), (std::map<std::string, int>{
                                   {"swatch-a", 1}, {"swatch-b", 1}, {"swatch-c", 1}, {"swatch-shared", 1}}));

    ASSERT_TRUE(h.loadScene("AssetsA"));
    EXPECT_EQ(Swatch::loads()["swatch-a"], 2) << "a later visit loads it again";
}

TEST_F(AssetCacheTest, WhatSomethingElseHoldsOrCodePutStays) {
    ASSERT_TRUE(h.loadScene("AssetsA"));
    std::shared_ptr<Swatch> kept = held("own").lock();  // as a persistent object would
    auto made = std::make_shared<Swatch>();
    h.world().assets().put("swatch-made", made);
    const std::weak_ptr<Swatch> put = made;
    // Leaves the world's assets as the only owner, so the check below tests what put keeps and not
    // this pointer.
    made.reset();
    for (const char* scene : {"AssetsB", "AssetsC", "AssetsB", "AssetsC"}) ASSERT_TRUE(h.loadScene(scene));
    EXPECT_EQ(h.world().assets().get<Swatch>(nlohmann::json("swatch-a")), kept);
    EXPECT_FALSE(put.expired());
    EXPECT_EQ(Swatch::loads()["swatch-a"], 1);
    // Five loads in all, AssetsA and the four in the loop: the change that brought the asset in
    // counts too.
    EXPECT_EQ(kept->sceneChanges, 5) << "told at every change, to let go of what it can make again";
}

}  // namespace
}  // namespace toy::test
