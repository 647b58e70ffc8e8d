// FadeSprite: the persistent logo curtain. BeginFade() fades a full-screen image, the logo
// and the "Loading" caption in over 0.5 s; when the image is opaque the covered callback
// runs once (a scene change started there happens under the curtain), 0.8 s later (or once
// that change has happened) it fades out over 0.5 s, and when the image is clear again the curtain switches
// off and the complete callback runs. The first curtain of the run wins; a later one removes itself.
#pragma once

#include <functional>

#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class FadeSprite : public toy::Behaviour {
    TOY_TYPE(FadeSprite)

public:
    using FadeOutCallback = std::function<void()>;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float ACTIVATE_DELAY = 0.1f;
    static constexpr float COVERED_TIME = 0.8f;
    static constexpr float PENDING_CHECK_TIME = 0.05f;

    static inline toy::RunStatic<toy::Ref<FadeSprite>> instance;
    // The curtain has passed its first frame.
    static inline toy::RunStatic<bool> isReady{false};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // No guard: during a running fade it restarts the covering from the current alpha.
    void BeginFade();
    void BeginUnfade();
    toy::Routine LoadingAnimation();
    void Activar();
    void onFadeOut(FadeOutCallback callback) { fadeOutCallback = std::move(callback); }
    void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }
    bool isComplete() const { return isFadeComplete; }

    toy::Ref<toy::UiImage> texture;
    toy::Ref<toy::UiImage> logo;
    toy::Ref<toy::UiText> LoadingText;
    bool isActive = false;
    bool isFullFade = false;
    bool isFadeComplete = true;
    FadeOutCallback fadeOutCallback;
    FadeOutCallback fadeCompleteCallback;

private:
    void fadeAll(float alpha);
};
