// FadeLocalTransition: a reusable fade of the screen to a texture and back. It calls
// back once when fully covered, starts uncovering at once, and calls back again when
// the screen is clear, switching itself off until the next BeginFade().
#pragma once

#include <functional>
#include <memory>

#include "toy/render/texture.h"
#include "toy/scene/behaviour.h"

class FadeLocalTransition : public toy::Behaviour {
    TOY_TYPE(FadeLocalTransition)

public:
    using FadeOutCallback = std::function<void()>;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onOverlay() override;

    // False, changing nothing, while a fade runs.
    bool BeginFade();
    void forceFadeIn() { fadeDir = -1; }
    void onFadeOut(FadeOutCallback callback) { fadeOutCallback = std::move(callback); }
    void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }
    // True while no fade runs.
    bool isComplete() const { return isFadeComplete; }

    std::shared_ptr<toy::Texture> fadeOutTexture;
    float fadeSpeed = 0.8f;
    float alpha = 0;
    int drawDepth = -1000;
    int fadeDir = 1;
    bool isActive = false;
    bool isFullFade = false;
    bool isFadeComplete = true;
    FadeOutCallback fadeOutCallback;
    FadeOutCallback fadeCompleteCallback;
};
