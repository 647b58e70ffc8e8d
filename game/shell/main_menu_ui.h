// MainMenuUI: the menu's icon grid (the children of "IconsGrid"). Once per installation, when
// content starts arrangeMainMenu, the grid shows how it scrolls, the icons pop in one by one
// and a random icon pulses every few seconds until the menu closes ("ScrolledMenu" remembers
// it). The grid's position when an icon is tapped is kept under "MenuYPos" (stored, not
// restored: each visit opens the grid at its start).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"

class MainMenuUI : public toy::Behaviour {
    TOY_TYPE(MainMenuUI)

public:
    enum class Orientation { Vertical = 0, Horizontal = 1 };

    static constexpr const char* GRID_NAME = "IconsGrid";
    static constexpr const char* TEMP_PARENT_NAME = "TempParent";
    static constexpr const char* SCROLLED_KEY = "ScrolledMenu";
    static constexpr const char* MENU_Y_POS_KEY = "MenuYPos";
    static constexpr float SCROLLED_DELAY = 4.5f;
    static constexpr float FIRST_PULSE_DELAY = 6;
    static constexpr float APPEAR_STEP = 0.1f;
    static constexpr float APPEAR_TIME = 0.25f;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // Waits while the icons are being arranged, then 1 s, then runs the demonstration
    // unless it ran before. startArrangeMainMenu starts it, for scene-bound events.
    toy::Routine arrangeMainMenu();
    void startArrangeMainMenu();
    // Every icon scaled to 0.
    void IconInitSize();
    // Moves the icons under menuIconsParent so that those whose keys are in `parts` come
    // first, in that order, followed by the others in their previous order.
    void arrangeIcons(const std::vector<std::string>& parts);

    toy::Ref<toy::Transform> iconGrid;
    toy::Ref<toy::AudioSource> audioSource;
    Orientation MenuOrientation = Orientation::Horizontal;
    float startPos = 0;
    float endPos = 0;
    std::shared_ptr<toy::AudioClip> ClipScroll;
    std::shared_ptr<toy::AudioClip> ClipReturn;
    std::shared_ptr<toy::AudioClip> ClipScale;
    std::shared_ptr<toy::AudioClip> ClipAppearBtn;
    bool scrolled = false;
    toy::Ref<toy::Transform> menuIconsParent;
    std::map<std::string, toy::Ref<toy::SceneObject>> menuGameIcons;
    bool isArrangingIcons = false;

private:
    void Init();
    void MenuScroll();
    void popInIcons();
    toy::Routine SetScrolled();
    toy::Routine IconsPulse();
    void playOnce(const std::shared_ptr<toy::AudioClip>& clip, float volume = 1);
};

TOY_ENUM_NAMES(MainMenuUI::Orientation, "Vertical", "Horizontal");
