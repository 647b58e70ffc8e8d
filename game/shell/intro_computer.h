// IntroComputer: the logo intro. A persistent overlay (a full-screen image, the logo and
// the "Loading" caption) that starts the caption 0.5 s after its first frame, starts the
// background load of "MainMenu" 1.5 s later, and once the menu is in fades out over
// 0.5 s and removes itself.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class IntroComputer : public toy::Behaviour {
    TOY_TYPE(IntroComputer)

public:
    static constexpr const char* MENU_SCENE = "MainMenu";
    static constexpr float CAPTION_DELAY = 0.5f;
    static constexpr float LOAD_DELAY = 1.5f;
    static constexpr float CHECK_TIME = 0.1f;
    static constexpr float FADE_TIME = 0.5f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    toy::Routine LoadNewScene();
    toy::Routine LoadingAnimation();
    void BeginUnfade();

    toy::Ref<toy::UiImage> texture;
    toy::Ref<toy::UiImage> logo;
    toy::Ref<toy::UiText> LoadingText;

private:
    void Finish();
};
