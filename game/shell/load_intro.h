// LoadIntro: the background load behind the video intro. LoadNewScene (started by Intro
// when the video starts playing) waits 5.75 s, starts the caption (faded in to black
// over 1 s), waits 0.5 s more and loads the scene at build index `scene` in the
// background; the engine switches to it as soon as it is in, video or not.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/ui/ui_text.h"

class LoadIntro : public toy::Behaviour {
    TOY_TYPE(LoadIntro)

public:
    static constexpr float CAPTION_DELAY = 5.75f;
    static constexpr float LOAD_DELAY = 0.5f;
    static constexpr float CHECK_TIME = 0.1f;
    static constexpr float CAPTION_FADE_TIME = 1.0f;

    void describe(toy::Describe& d) override;
    void onStart() override;

    toy::Routine LoadNewScene();
    toy::Routine LoadingAnimation();

    int scene = 1;
    toy::Ref<toy::UiText> LoadingText;
    // Set by Intro when the video has played to its end.
    bool isVideoLoaded = false;
};
