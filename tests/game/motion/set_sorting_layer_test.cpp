/*
 * Checks that a layer name and an order set on a component reach a renderer in the next stepped
 * frame. The renderer given to the component is used first, otherwise the one on its own object;
 * for a puppet the layer also reaches the sprites of its parts. `sorter` adds the component and
 * fills in its fields, so it has to run before the step.
 */
#include <gtest/gtest.h>

#include "motion/set_sorting_layer.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace {

SetSortingLayer* sorter(toy::SceneObject& o, const std::string& layer, int order) {
    auto* s = o.addComponent<SetSortingLayer>();
    s->MySortingLayer = layer;
    s->MySortingOrderInLayer = order;
    return s;
}

TEST(SetSortingLayerTest, SortsTheGivenRendererElseItsOwn) {
    toy::testing::Harness h;
    toy::SceneObject* own = h.world().createObject("Own");
    auto* ownRenderer = own->addComponent<toy::SpriteRenderer>();
    sorter(*own, "FrontUI", 3);
    toy::SceneObject* other = h.world().createObject("Other");
    auto* otherRenderer = other->addComponent<toy::SpriteRenderer>();
    toy::SceneObject* pointer = h.world().createObject("Pointer");
    // This object has no renderer of its own, so the result can only come from the one assigned
    // here.
    sorter(*pointer, "Back", -2)->MyRenderer = otherRenderer;

    h.step();
    EXPECT_EQ(ownRenderer->sortingLayerName(), "FrontUI");
    EXPECT_EQ(ownRenderer->sortingOrder(), 3);
    EXPECT_EQ(otherRenderer->sortingLayerName(), "Back");
    EXPECT_EQ(otherRenderer->sortingOrder(), -2);
}

TEST(SetSortingLayerTest, SortsAPuppetThroughItsParts) {
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("examples/puppet"));
    toy::SceneObject* pet = h.world().findObject("Pet");
    // Stops here if the scene has no such object, since everything below dereferences it.
    ASSERT_NE(pet, nullptr);
    sorter(*pet, "FrontUI", 10);
    h.step();
    auto* puppet = pet->getComponent<toy::SkeletonAnimation>();
    EXPECT_EQ(puppet->sortingLayerName(), "FrontUI");
    EXPECT_EQ(puppet->sortingOrder(), 10);
    for (auto* part : pet->getComponentsInChildren<toy::SpriteRenderer>())
        EXPECT_EQ(part->sortingLayerName(), "FrontUI");
}

TEST(SetSortingLayerTest, NothingToSortIsOneLine) {
    toy::testing::Harness h;
    sorter(*h.world().createObject("Empty"), "FrontUI", 1);
    h.step();
    EXPECT_EQ(h.log().count("no renderer to sort"), 1);
}

}  // namespace
