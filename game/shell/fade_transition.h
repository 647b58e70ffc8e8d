// FadeTransition: fades a texture over the screen, calls back once covered, and uncovers.
// Scene-changing mode (isLocal off): covered, it becomes persistent so the callback can
// load a scene; it uncovers once a scene has loaded, then destroys itself. Local mode:
// it stays covered until forceFadeIn(), then switches off and can be reused.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toy/render/texture.h"
#include "toy/scene/behaviour.h"

class FadeTransition : public toy::Behaviour {
    TOY_TYPE(FadeTransition)

public:
    using FadeOutCallback = std::function<void()>;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onOverlay() override;
    void onDestroy() override;

    // False, changing nothing, while a fade runs.
    bool BeginFade();
    // Local mode: starts uncovering. Does nothing in scene-changing mode.
    void forceFadeIn();
    void onFadeOut(FadeOutCallback callback) { fadeOutCallback = std::move(callback); }
    void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }

    std::shared_ptr<toy::Texture> fadeOutTexture;
    float fadeSpeed = 0.8f;
    bool isLocal = false;
    float alpha = 0;
    int drawDepth = -1000;
    int fadeDir = 1;
    bool isActive = false;
    bool isComplete = false;
    FadeOutCallback fadeOutCallback;
    FadeOutCallback fadeCompleteCallback;

private:
    void OnSceneLoaded(const std::string& scene);
};
