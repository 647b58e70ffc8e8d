// GrownUpsCorner: the settings a parent reaches through the parental gate, on one panel of
// pages: music on/off (the music manager's own switch), sounds on/off (EffectsSwitch),
// the language, a privacy page and the photos. Every change is stored and heard or seen at
// once. Open() is what a passed gate calls; the pages switch by name through ShowPage.
#pragma once

#include <string>
#include <vector>

#include "shell/switch_view.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class GrownUpsCorner : public toy::Behaviour {
    TOY_TYPE(GrownUpsCorner)

public:
    void describe(toy::Describe& d) override;

    // Shows the corner on its settings page with the switches as stored.
    void Open();
    void Close();
    bool isOpen() const;

    void ToggleMusic();
    void ToggleSounds();
    // A language index of the language manager (0 English, 1 Spanish, 2 Portuguese).
    void ChooseLanguage(int lang);
    // Shows the page object of that name among `pages` and hides the others.
    void ShowPage(const std::string& page);

    bool musicOn() const;
    bool soundsOn() const;

    // The object switched on and off; none: this behaviour's own object.
    toy::Ref<toy::SceneObject> panel;
    std::vector<toy::Ref<toy::SceneObject>> pages;
    toy::Ref<SwitchView> musicSwitch;
    toy::Ref<SwitchView> soundsSwitch;
    // One mark per language index, shown on the language in use.
    std::vector<toy::Ref<toy::SceneObject>> languageMarks;

private:
    toy::SceneObject& shown();
    void refresh();
    // The clip of the AudioSource beside it, once per change (an effect: the sounds switch
    // silences it too).
    void playChange();
};
