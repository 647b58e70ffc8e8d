/*
 * Wires a button's click to showing a panel. onStart prepares the button and, only when a sound is
 * set, an audio source, which is why ShowPanel tests for one before playing.
 */
#include "shell/open_panel.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(OpenPanel);

void OpenPanel::describe(toy::Describe& d) {
    d.field("panel", panel).field("sound", sound);
    d.method("ShowPanel", &OpenPanel::ShowPanel);
}

void OpenPanel::onStart() {
    button = getComponent<toy::Button>();
    if (!button) button = object().addComponent<toy::Button>();
    if (sound) {
        audio = object().addComponent<toy::AudioSource>();
        audio->setPlayOnAwake(false);
        audio->setClip(sound);
    }
    button->onClick.add(this, &OpenPanel::ShowPanel);
}

void OpenPanel::ShowPanel() {
    // Without a panel the click stays silent as well.
    if (!panel) {
        toy::log::warning("OpenPanel: no panel set on '", name(), "'");
        return;
    }
    panel->setActive(true);
    if (audio) audio->play();
}
