// OpenPanel: a button that shows a panel. Before its first frame it takes (or adds)
// the UI button of its object and binds its click to ShowPanel, which switches
// `panel` on and plays `sound` when one is set.
#pragma once

#include <memory>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/ui/button.h"

class OpenPanel : public toy::Behaviour {
    TOY_TYPE(OpenPanel)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    void ShowPanel();

    toy::Ref<toy::SceneObject> panel;
    std::shared_ptr<toy::AudioClip> sound;
    toy::Ref<toy::AudioSource> audio;
    toy::Ref<toy::Button> button;
};
