// GameLoadingScreen: the persistent loading screen (object "GameLoadingScreen"). A
// transition covers the screen by tweening the Fade image's colour from Off to On, pops
// up the progress bar, changes the scene underneath (or calls onCompleteFade), waits,
// and uncovers again. A transition asked for while one runs is ignored. The first
// loading screen of the run wins; a later one removes itself.
#pragma once

#include <functional>
#include <string>

#include "toy/core/color.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/ui/ui_image.h"

class GameLoadingScreen : public toy::Behaviour {
    TOY_TYPE(GameLoadingScreen)

public:
    using EventHandler = std::function<void()>;

    static constexpr float TIME_PER_ADD = 30;
    static constexpr int MENU_BUILD_INDEX = 1;
    static constexpr float MENU_CHECK_TIME = 0.5f;

    static inline toy::RunStatic<toy::Ref<GameLoadingScreen>> myGameLoadingScreen;
    // True while the progress bar is up; the native-ad holder reads it.
    static inline toy::RunStatic<bool> canShowNative{false};
    // Returns to the menu through doTransitionToMain in this run.
    static inline toy::RunStatic<int> countGames{0};

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void doTransitionToMg(const std::string& scene);
    void doTransitionToMain();
    void doSimpleTransition();
    void setOnCompleteFade(EventHandler handler) { onCompleteFade = std::move(handler); }
    void BarProgressAnim(bool on);
    void OnCloseInter() { isOnAdd = false; }
    void OnFailShowInter() { isOnAdd = false; }

    toy::Ref<toy::SceneObject> LoadingScreen;
    toy::Ref<toy::SceneObject> progressBar;
    toy::Ref<toy::UiImage> Fade;
    toy::Color On = toy::Color::black();
    toy::Color Off = toy::Color::clear();
    float startTime = 0.5f;
    float pauseTime = 0.5f;
    float endTime = 0.5f;
    float barProgressBounceTime = 0.25f;
    EventHandler onCompleteFade;
    bool onTransition = false;
    float currentTimeInGame = 0;
    float currenTimeInMenu = 0;
    bool isOnAdd = false;

private:
    toy::Routine GlobalTransition(std::string scene);
    toy::Routine LoadingToMain();
    toy::Routine simpleTransition();
    // Shows the loading screen and starts covering, or starts uncovering.
    void cover();
    void uncover();
    void showLoadingScreen(bool show);
    void fadeTo(const toy::Color& color, float seconds);
};
