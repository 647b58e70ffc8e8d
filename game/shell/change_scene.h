// ChangeScene: loads a named scene, at once or under the logo curtain (FadeSprite), with
// an optional click sound. With runOnClick the change is bound to a click on the button of
// its own object (one is added when missing). Under the curtain the scene loads in the
// curtain's covered callback, which the faded ChangeScene that started last owns.
#pragma once

#include <memory>
#include <string>

#include "shell/fade_sprite.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/ref.h"
#include "toy/ui/button.h"

class ChangeScene : public toy::Behaviour {
    TOY_TYPE(ChangeScene)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    void load(const std::string& sceneName);
    // Under the curtain when asked and there is one; without one (a scene started on its
    // own) the error is logged and the change happens uncovered.
    void load();

    std::string sceneName;
    bool runOnClick = true;
    bool hasFadeTransition = false;
    toy::Ref<FadeSprite> fade;
    toy::Event<> beforeChange;
    std::shared_ptr<toy::AudioClip> sound;
    toy::Ref<toy::AudioSource> audio;
    toy::Ref<toy::Button> button;

private:
    void LoadScene();
    void beginFade();
    void playSound();
    void logMissingCurtain() const;
};
