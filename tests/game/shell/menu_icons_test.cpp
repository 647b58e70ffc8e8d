/*
 * Checks how an icon's name decides which minigame it opens, first on plain strings and then by
 * touching icons in a running scene. Canvas icons are found through the menu fixture, while icons
 * placed in the world are projected through the main camera. Taps, drags and random seeds then
 * show when a scene opens and which name an icon ends up with.
 */
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"
#include "shell/game_loading_screen.h"
#include "shell/icon_name.h"
#include "toy/audio/audio_source.h"
#include "toy/render/camera.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"

namespace {

using menu_test::screenOf;
using toy::testing::Harness;

TEST(IconNameTest, TheSecondAndThirdPartsNameTheMinigame) {
    struct Case {
        const char* name;
        std::optional<std::string> scene;
        const char* key;
    };
    // Names are split at the dashes. "btn-MgPet-Bathroom-extra" gives "MgPet" + "Bathroom", and
    // the fourth part is ignored. A scene needs a third part, though it may be empty, and a second
    // part starting with "Mg" in that exact case. The key is the second part, or the whole name
    // when there is no dash.
    const Case cases[] = {
        {"icon-Mg-Salon", "MgSalon", "Mg"},
        {"btn-MgPet-Bathroom-extra", "MgPetBathroom", "MgPet"},
        {"icon-Mg-", "Mg", "Mg"},
        {"icon-Other-Salon", std::nullopt, "Other"},
        {"icon-mg-Salon", std::nullopt, "mg"},
        {"icon-Mg", std::nullopt, "Mg"},
        {"Salon", std::nullopt, "Salon"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IconName::sceneOf(c.name), c.scene) << c.name;
        EXPECT_EQ(IconName::keyOf(c.name), c.key) << c.name;
    }
}

TEST(GameIconUITest, AnIconWhoseNameBreaksTheRuleOpensNothing) {
    Harness h({.contentRoot = menu_test::kContent});
    ASSERT_TRUE(h.loadScene("MenuGrid"));
    h.step();
    for (const char* icon : {"icon-Other-Salon", "Salon"}) {
        h.tap(screenOf(h.world(), icon));
        EXPECT_FALSE((*GameLoadingScreen::myGameLoadingScreen)->onTransition) << icon;
        // The scroll position is stored only on the way to a minigame, so a refused tap must not
        // leave the key behind.
        EXPECT_FALSE(h.world().prefs().hasKey("MenuYPos")) << icon;
    }
}

// For objects outside a canvas, which `screenOf` cannot place. The object must exist, as the
// lookup is not checked.
toy::Vec2 screenOfWorld(toy::World& world, const std::string& name) {
    return toy::Vec2(toy::Camera::main()->worldToScreenPoint(world.findObject(name)->transform().position()));
}

TEST(MainButtonTest, ATapOpensTheMinigameAfterItsSoundAndADragOpensNothing) {
    Harness h({.contentRoot = menu_test::kContent});
    toy::World& world = h.world();
    ASSERT_TRUE(h.loadScene("WorldIcons"));
    h.step();
    const toy::Vec2 icon = screenOfWorld(world, "icon-Mg-Tiny");

    // A finger that travels across the icon is a drag.
    h.drag(0, icon - toy::Vec2(30, 0), icon + toy::Vec2(30, 0), 0.3f);
    // Well beyond the 0.4 s in which a tap opens the scene, so a drag taken for a tap would show
    // here.
    h.stepFor(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "WorldIcons");

    h.tap(icon);
    EXPECT_TRUE(world.findObject("icon-Mg-Tiny")->getComponent<toy::AudioSource>()->isPlaying());
    h.stepFor(0.3f);
    EXPECT_EQ(world.scenes().activeSceneName(), "WorldIcons") << "the sound plays first";
    h.stepFor(0.1f);
    EXPECT_EQ(world.scenes().activeSceneName(), "MgTiny");
}

TEST(MainButtonTest, AnIconWithSeveralNamesTakesOneOfThemAtRandom) {
    std::set<std::string> names;
    // Each seed gives a fresh world its own random sequence, and since the seeds are fixed the
    // outcome is repeatable.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Harness h({.contentRoot = menu_test::kContent, .seed = seed});
        ASSERT_TRUE(h.loadScene("WorldIcons"));
        h.step();
        EXPECT_EQ(h.world().findObject("icon-Mg-Unknown"), nullptr);
        for (const char* name : {"icon-Mg-TinyLandscape", "icon-Mg-TinyPortrait"})
            if (h.world().findObject(name)) names.insert(name);
    }
    EXPECT_EQ(names.size(), 2u) << "both names come up";
}

}  // namespace
