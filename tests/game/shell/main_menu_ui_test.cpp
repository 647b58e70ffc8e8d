/*
 * Checks the menu's icon grid over time: the scroll and pop-in of a first visit, the pulses that
 * follow, the plain display of later visits and the sorting of icons. Each test loads a small grid
 * of five icons, calls startArrangeMainMenu or arrangeIcons itself, then steps and reads positions
 * and scales. The stored "ScrolledMenu" value decides between a first and a later visit, so it has
 * to be set before the start call.
 */
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"
#include "shell/main_menu_ui.h"
#include "toy/storage/preferences.h"

namespace {

using toy::testing::Harness;

struct MenuGrid {
    Harness h{{.contentRoot = menu_test::kContent}};
    MainMenuUI* ui = nullptr;

    // Fewer icons are made by removing the last ones: with 2, icons 2, 3 and 4 go. The step
    // afterwards lets the removal take effect before a test starts the menu.
    explicit MenuGrid(int icons = 5) {
        EXPECT_TRUE(h.loadScene("MenuGrid"));
        ui = h.world().findFirst<MainMenuUI>();
        for (int i = icons; i < 5; ++i) h.world().destroy(icon(i));
        h.step();
    }
    toy::SceneObject* icon(int i) { return h.world().findObject("icon-MgG" + std::to_string(i) + "-Game"); }
    float gridY() { return ui->iconGrid->rect()->anchoredPosition.y; }
    float scaleOf(int i) { return icon(i)->transform().localScale().x; }
    // Steps until `seconds` have passed since `from`.
    void stepTo(float from, float seconds) {
        while (h.world().time() < from + seconds - h.frameStep() / 2) h.step();
    }
};

TEST(MainMenuUITest, TheFirstVisitScrollsTheGridPopsTheIconsInAndRemembersIt) {
    MenuGrid menu;
    const float t0 = menu.h.world().time();
    menu.ui->startArrangeMainMenu();
    struct Check {
        float at;
        float gridY;
        float firstScale, lastScale;
        int scrolled;
    };
    // The start waits 1 s; the scroll stays at 0 for 0.75 s, goes to 300 over 2 s (out-quad:
    // three quarters of the way at half time) and back over 1.5 s; icon i grows from 0.1 i s
    // on over 0.25 s; until then it waits unseen.
    const Check checks[] = {
        {0.95f, 0, 0, 0, 0},  {1.3f, 0, 1, 0, 0},  {1.66f, 0, 1, 1, 0}, {2.75f, 225, 1, 1, 0},
        {3.7f, 300, 1, 1, 0}, {5.27f, 0, 1, 1, 0}, {5.45f, 0, 1, 1, 0}, {5.55f, 0, 1, 1, 1},
    };
    // At 2.75 s the scroll is halfway: 1 s of waiting, 0.75 s at rest and 1 of its 2 s, so 300 ×
    // 0.75 = 225. It moves at 150 units a second there, so the tolerance of 12 is worth 0.08 s.
    // Icon 4 starts at 1.4 s and is full at 1.65 s, just before the check at 1.66.
    for (const Check& c : checks) {
        menu.stepTo(t0, c.at);
        EXPECT_NEAR(menu.gridY(), c.gridY, 12) << "at " << c.at;
        EXPECT_FLOAT_EQ(menu.scaleOf(0), c.firstScale) << "at " << c.at;
        EXPECT_FLOAT_EQ(menu.scaleOf(4), c.lastScale) << "at " << c.at;
        EXPECT_EQ(menu.h.world().prefs().getInt("ScrolledMenu", 0), c.scrolled) << "at " << c.at;
    }
    EXPECT_TRUE(menu.ui->scrolled);
}

TEST(MainMenuUITest, TheLastOfFiveIconsPopsInFourTenthsAfterTheFirst) {
    MenuGrid menu;
    const float t0 = menu.h.world().time();
    menu.ui->startArrangeMainMenu();
    menu.stepTo(t0, 1.1f);
    // If the first icon were already full, its finish would be noted too late and the difference
    // would come out short.
    ASSERT_LT(menu.scaleOf(0), 1) << "popping in";
    float firstDone = -1, lastDone = -1;
    // The limit of 3 s ends the loop if the last icon never gets there; lastDone then stays -1 and
    // the comparison fails.
    while (lastDone < 0 && menu.h.world().time() < t0 + 3) {
        menu.h.step();
        if (firstDone < 0 && menu.scaleOf(0) == 1) firstDone = menu.h.world().time();
        if (lastDone < 0 && menu.scaleOf(4) == 1) lastDone = menu.h.world().time();
    }
    EXPECT_NEAR(lastDone - firstDone, 0.4f, menu.h.frameStep() * 1.5f);
}

TEST(MainMenuUITest, ThePulseNeverPicksTheSameIconTwiceInARow) {
    // Two icons are the tightest case: avoiding a repeat means strict alternation.
    for (int icons : {5, 2}) {
        MenuGrid menu(icons);
        const float t0 = menu.h.world().time();
        menu.ui->startArrangeMainMenu();
        std::vector<int> pulsed;
        float biggest = 0;
        int growing = -1;
        while (menu.h.world().time() < t0 + 60) {
            menu.h.step();
            // Only a scale above the resting 1 counts as a pulse, so icons still popping in are
            // not taken for one.
            int now = -1;
            for (int i = 0; i < icons; ++i)
                if (menu.scaleOf(i) > 1.0001f) now = i;
            // A pulse is noted on its first frame only. Between pulses growing falls back to -1,
            // so an icon chosen twice running would be noted twice and caught below.
            if (now >= 0 && now != growing) pulsed.push_back(now);
            growing = now;
            if (now >= 0) biggest = std::max(biggest, menu.scaleOf(now));
            const float pitch = menu.ui->audioSource->pitch();
            EXPECT_TRUE(pitch >= 0.9f && pitch <= 1.2f) << pitch;
        }
        ASSERT_GE(pulsed.size(), 12u) << icons << " icons: a pulse every 3.5 to 5.5 s";
        EXPECT_FLOAT_EQ(biggest, 1.15f);
        for (size_t i = 1; i < pulsed.size(); ++i)
            EXPECT_NE(pulsed[i], pulsed[i - 1]) << icons << " icons, pulse " << i;
        EXPECT_EQ(std::set<int>(pulsed.begin(), pulsed.end()).size(), size_t(icons));
        // The pulse brings x and y back to 1 but leaves z at 0.
        EXPECT_EQ(menu.icon(pulsed.back())->transform().localScale(), toy::Vec3(1, 1, 0));
    }
}

TEST(MainMenuUITest, LaterVisitsShowTheIconsAsPlaced) {
    MenuGrid menu;
    menu.h.world().prefs().setInt("ScrolledMenu", 1);
    menu.ui->startArrangeMainMenu();
    // Twelve seconds outlast the whole first-visit show of about 5.5 s and leave room for a pulse,
    // so none of these may happen.
    for (int second = 0; second < 12; ++second) {
        menu.h.stepFor(1);
        EXPECT_EQ(menu.gridY(), 0) << second;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(menu.icon(i)->transform().localScale(), toy::Vec3(1)) << second;
    }
    // The flag tells of a scroll played in this visit, not of the stored one.
    EXPECT_FALSE(menu.ui->scrolled);
}

TEST(MainMenuUITest, TheDemonstrationWaitsWhileTheIconsAreBeingArranged) {
    MenuGrid menu;
    // Set before the start call, so the demonstration is held from its first frame.
    menu.ui->isArrangingIcons = true;
    menu.ui->startArrangeMainMenu();
    menu.h.stepFor(3);
    // Without the hold the last icon would have been full since 1.65 s.
    EXPECT_EQ(menu.scaleOf(4), 0) << "nothing popped in yet: the icons wait unseen";
    menu.ui->isArrangingIcons = false;
    // The 1 s wait counts from the release. The last icon begins 0.4 s after the first, so at 1.1
    // s it cannot be full yet.
    menu.h.stepFor(1.1f);
    EXPECT_LT(menu.scaleOf(4), 1) << "popping in a second later";
}

TEST(MainMenuUITest, ArrangingPutsTheNamedIconsFirstAndKeepsTheOthersInOrder) {
    MenuGrid menu;
    menu.ui->IconInitSize();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menu.icon(i)->transform().localScale(), toy::Vec3(0));
    // "Nowhere" matches no icon and is passed over. The named ones come in the order given, 3 then
    // 1, and the rest follow as 0, 2, 4.
    menu.ui->arrangeIcons({"MgG3", "Nowhere", "MgG1"});
    std::vector<std::string> order;
    for (toy::Transform* icon : menu.ui->menuIconsParent->children()) order.push_back(icon->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"icon-MgG3-Game", "icon-MgG1-Game", "icon-MgG0-Game",
                                               "icon-MgG2-Game", "icon-MgG4-Game"}));
    // Arranging leaves an object of this name in the scene.
    EXPECT_NE(menu.h.world().findObject("TempParent"), nullptr);
    EXPECT_EQ(menu.ui->menuGameIcons.size(), 5u);
}

}  // namespace
