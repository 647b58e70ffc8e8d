/*
 * Runs the icon menu's one-time demonstration and reorders its icons. A scene event enters through
 * startArrangeMainMenu, which hides the icons and starts a waiting routine; Init then hands over
 * to MenuScroll, which launches the scroll tweens, the pop-in and two timed routines side by side.
 * arrangeIcons stands apart: it works on menuIconsParent, while the demonstration works on
 * iconGrid.
 */
#include "shell/main_menu_ui.h"

#include "shell/icon_name.h"
#include "shell/scene_lookup.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/random.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"
#include "toy/tween/tween_manager.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(MainMenuUI);

namespace {

struct ScrollTimes {
    float toStart, toEnd, back;
};
constexpr ScrollTimes kVerticalScroll{0.75f, 2, 1.5f};
constexpr ScrollTimes kHorizontalScroll{0.5f, 2, 1.5f};

}  // namespace

void MainMenuUI::describe(toy::Describe& d) {
    d.field("MenuOrientation", MenuOrientation)
        .field("startPos", startPos)
        .field("endPos", endPos)
        .field("ClipScroll", ClipScroll)
        .field("ClipReturn", ClipReturn)
        .field("ClipScale", ClipScale)
        .field("ClipAppearBtn", ClipAppearBtn)
        .field("menuIconsParent", menuIconsParent)
        .field("isArrangingIcons", isArrangingIcons);
    // Scenes reach the starter under the name arrangeMainMenu, so the icons are hidden before the
    // routine's wait.
    d.method("arrangeMainMenu", &MainMenuUI::startArrangeMainMenu)
        .method("IconInitSize", &MainMenuUI::IconInitSize);
}

void MainMenuUI::onCreate() {
    toy::SceneObject* grid = SceneLookup::find(GRID_NAME);
    if (grid && grid->transform().rect())
        iconGrid = &grid->transform();
    else
        toy::log::warning("MainMenuUI: no UI element named '", GRID_NAME,
                          "'; the menu shows no demonstration");
    audioSource = getComponent<toy::AudioSource>();
    if (audioSource) audioSource->setPitch(1);
    // A horizontal menu ignores the scene's endPos and mirrors startPos: 300 gives -300.
    if (MenuOrientation == Orientation::Horizontal) endPos = -startPos;
}

toy::Routine MainMenuUI::arrangeMainMenu() {
    while (isArrangingIcons) co_await toy::nextFrame();
    co_await toy::seconds(1);
    Init();
}

void MainMenuUI::startArrangeMainMenu() {
    // The icons that are about to pop in wait unseen, rather than showing and vanishing first.
    if (world().prefs().getInt(SCROLLED_KEY, 0) != 1) IconInitSize();
    startRoutine("arrangeMainMenu", arrangeMainMenu());
}

void MainMenuUI::IconInitSize() {
    if (!iconGrid) return;
    for (toy::Transform* icon : iconGrid->children()) icon->setLocalScale(toy::Vec3(0));
}

void MainMenuUI::arrangeIcons(const std::vector<std::string>& parts) {
    if (!menuIconsParent) {
        toy::log::warning("MainMenuUI: no menuIconsParent to arrange");
        return;
    }
    // A copy, because the loops below move the children away and the last one needs their original
    // order.
    std::vector<toy::Transform*> icons = menuIconsParent->children();
    menuGameIcons.clear();
    // emplace keeps the first icon when two share a key; the other is put back by the last loop.
    for (toy::Transform* icon : icons)
        menuGameIcons.emplace(IconName::keyOf(icon->object().name()), &icon->object());
    toy::SceneObject* temp = world().findObject(TEMP_PARENT_NAME);
    if (!temp) temp = world().createObject(TEMP_PARENT_NAME);
    for (toy::Transform* icon : icons) icon->setParent(&temp->transform(), false);
    auto putBack = [this](toy::Transform& icon) {
        icon.setParent(menuIconsParent.get(), false);
        icon.setAsLastSibling();
    };
    // An icon no longer under temp has been placed already, so a repeated key is skipped; an
    // unknown key is ignored. With icons A, B, C and parts C, X, A, C this places C and A, and the
    // final loop adds B: C, A, B.
    for (const std::string& key : parts) {
        auto found = menuGameIcons.find(key);
        if (found != menuGameIcons.end() && found->second &&
            found->second->transform().parent() == &temp->transform())
            putBack(found->second->transform());
    }
    for (toy::Transform* icon : icons)
        if (icon->parent() == &temp->transform()) putBack(*icon);
}

// Repeats the test of startArrangeMainMenu; icons scaled to 0 there come back through popInIcons,
// which is reached from here.
void MainMenuUI::Init() {
    if (world().prefs().getInt(SCROLLED_KEY, 0) != 1) MenuScroll();
}

void MainMenuUI::MenuScroll() {
    if (!iconGrid) return;
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& grid = *iconGrid;
    const bool vertical = MenuOrientation == Orientation::Vertical;
    const ScrollTimes times = vertical ? kVerticalScroll : kHorizontalScroll;
    auto move = [&](float to, float seconds) {
        return vertical ? tweens.anchorMoveY(grid, to, seconds) : tweens.anchorMoveX(grid, to, seconds);
    };
    playOnce(ClipScroll);
    tweens.sequence()
        .append(move(startPos, times.toStart))
        .appendCallback([this] { playOnce(ClipScroll); })
        .append(move(endPos, times.toEnd))
        .appendCallback([this] { playOnce(ClipReturn); })
        .append(move(startPos, times.back))
        .setTarget(grid);
    startRoutine("SetScrolled", SetScrolled());
    startRoutine("IconsPulse", IconsPulse());
    popInIcons();
}

// Needs iconGrid set, which MenuScroll has checked. Starts are 0.1 s apart and each growth takes
// 0.25 s, so the third icon begins at 0.2 s and is full size at 0.45 s.
void MainMenuUI::popInIcons() {
    auto& tweens = world().system<toy::TweenManager>();
    float delay = 0;
    for (toy::Transform* icon : iconGrid->children()) {
        icon->setLocalScale(toy::Vec3(0));
        tweens.scale(*icon, 1, APPEAR_TIME).setDelay(delay).onComplete([this] {
            playOnce(ClipAppearBtn, 0.25f);
        });
        delay += APPEAR_STEP;
    }
}

toy::Routine MainMenuUI::SetScrolled() {
    // Outlasts the longer scroll, 0.75 + 2 + 1.5 = 4.25 s, so the demonstration is not recorded as
    // seen before its scroll has had time to finish.
    co_await toy::seconds(SCROLLED_DELAY);
    scrolled = true;
    world().prefs().setInt(SCROLLED_KEY, 1);
}

toy::Routine MainMenuUI::IconsPulse() {
    co_await toy::seconds(FIRST_PULSE_DELAY);
    // Refs, because the list is taken once and an icon may be destroyed between pulses; its turn
    // then passes without a pulse.
    std::vector<toy::Ref<toy::Transform>> icons;
    if (iconGrid)
        for (toy::Transform* icon : iconGrid->children()) icons.emplace_back(icon);
    if (icons.empty()) co_return;
    auto& tweens = world().system<toy::TweenManager>();
    int last = -1;
    while (true) {
        int pick = 0;
        if (icons.size() > 1) {
            // One draw among the icons other than the last one pulsed.
            const int others = last < 0 ? int(icons.size()) : int(icons.size()) - 1;
            pick = world().random().range(0, others);
            // Shifts the draw past the last icon so that none pulses twice running: with 5 icons
            // and last 2, draws 0 to 3 become 0, 1, 3, 4. This relies on range excluding its upper
            // bound.
            if (last >= 0 && pick >= last) ++pick;
        }
        last = pick;
        if (audioSource) audioSource->setPitch(world().random().range(0.9f, 1.2f));
        playOnce(ClipScale, 0.5f);
        if (toy::Transform* icon = icons[pick].get())
            tweens.sequence()
                .append(tweens.scale(*icon, {1.15f, 1.15f, 0}, 0.5f))
                .append(tweens.scale(*icon, {1, 1, 0}, 0.5f))
                .setTarget(*icon);
        // Longer than the 1 s pulse, so one pulse can end before the next starts.
        co_await toy::seconds(world().random().range(2.5f, 4.5f));
    }
}

void MainMenuUI::playOnce(const std::shared_ptr<toy::AudioClip>& clip, float volume) {
    if (audioSource && clip) audioSource->playOneShot(clip, volume);
}
