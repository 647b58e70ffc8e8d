// MenuSlide: the carousel menu, one minigame panel at a time with a selector dot per
// panel. The arrows slide the next or previous panel in (wrapping around) over 0.5 s;
// an arrow pressed during a slide is kept for 0.15 s and runs when the slide ends.
// A selector jumps to its panel; the play button opens a minigame through the loading screen.
#pragma once

#include <string>
#include <vector>

#include "shell/game_loading_screen.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/ref.h"

class MenuSlide : public toy::Behaviour {
    TOY_TYPE(MenuSlide)

public:
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float BUFFER_TIME = 0.15f;
    static constexpr float SELECTOR_RISE = 0.5f;
    static constexpr float OPEN_GUARD_TIME = 0.25f;
    static constexpr int VIBRATION_MS = 30;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void moveIconsLeft();
    void moveIconsRight();
    void moveTo(int Index);
    void OpenGame(const std::string& Name);

    toy::Ref<toy::Transform> leftPosition;
    toy::Ref<toy::Transform> centerPosition;
    toy::Ref<toy::Transform> rightPosition;
    toy::Ref<toy::Transform> leftHidePosition;
    toy::Ref<toy::Transform> rightHidePosition;
    std::vector<toy::Ref<toy::Transform>> Games;
    std::vector<toy::Ref<toy::Transform>> Selectors;
    toy::Ref<toy::ParticleSystem> particleTouch;
    toy::Event<> OnMoveRigth;
    toy::Event<> OnMoveLeft;
    bool canMoveIcons = true;
    bool DerBuffer = false;
    bool IzqBuffer = false;
    int currentIndex = 1;
    int prevIndex = 1;
    float prevMoveTime = 0;
    toy::Ref<::GameLoadingScreen> GameLoadingScreen;

private:
    enum class Side { Left, Right };

    void move(Side side);
    void arrive();
    void clearBuffers();
    void raiseSelector(int index, float by);
    void setPanelActive(int index, bool active);
    toy::Transform* panel(int index) const;
    void playSound(const std::string& tag, float pitch);
};
