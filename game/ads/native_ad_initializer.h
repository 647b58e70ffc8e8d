// NativeAdInitializer: the run's holder of the native-ad panel, persistent. The panel is
// hidden at creation and may only show while the loading screen's progress bar is up:
// once a native ad is ready (nativeLoaded) it shows with the bar and goes with it. This
// game loads no native ads, so nothing sets nativeLoaded and the panel stays hidden;
// RequestNativeAd is there for content that asks for one.
#pragma once

#include "shell/game_loading_screen.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class NativeAdInitializer : public toy::Behaviour {
    TOY_TYPE(NativeAdInitializer)

public:
    static constexpr float PANEL_SCALE = 0.5697565f;
    static constexpr float HIDE_TIME = 0.2f;

    static inline toy::RunStatic<toy::Ref<NativeAdInitializer>> instance;
    static inline toy::RunStatic<bool> nativeLoaded{false};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void RequestNativeAd() {}
    // Shows the panel at its scale, or shrinks it away over HIDE_TIME and hides it.
    void ToggleNative(bool state);

    toy::Ref<GameLoadingScreen> loadingScreen;
    toy::Ref<toy::SceneObject> adNativePanel;
    toy::Ref<toy::UiImage> adIcon;
    toy::Ref<toy::UiImage> adChoices;
    toy::Ref<toy::UiText> adHeadLine;
    toy::Ref<toy::UiText> adCallToAction;
    toy::Ref<toy::UiText> adAdvertiser;
    toy::Ref<toy::UiText> bodyText;

private:
    toy::Routine toggleNative(bool state);
    void showPanel(bool show);
    bool barIsUp() const;

    bool shownWithBar = false;
};
