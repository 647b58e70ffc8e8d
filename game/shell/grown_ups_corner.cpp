/*
 * Shows and changes settings that live elsewhere: it keeps no copy of them and asks the music
 * manager, EffectsSwitch and the language manager whenever it needs a value. A change runs in a
 * fixed order: write it to its owner, refresh the whole view from the owners, then play the sound.
 * Open goes through the same refresh, so changes made elsewhere show up the next time the corner
 * opens.
 */
#include "shell/grown_ups_corner.h"

#include "audio/effects_switch.h"
#include "audio/music_manager.h"
#include "localization/multilanguage_manager.h"
#include "toy/audio/audio_source.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(GrownUpsCorner);

void GrownUpsCorner::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("panel", panel)
        .field("pages", pages)
        .field("musicSwitch", musicSwitch)
        .field("soundsSwitch", soundsSwitch)
        .field("languageMarks", languageMarks)
        .method("Open", &GrownUpsCorner::Open)
        .method("Close", &GrownUpsCorner::Close)
        .method("ToggleMusic", &GrownUpsCorner::ToggleMusic)
        .method("ToggleSounds", &GrownUpsCorner::ToggleSounds)
        .method("ChooseLanguage", &GrownUpsCorner::ChooseLanguage)
        .method("ShowPage", &GrownUpsCorner::ShowPage);
}

toy::SceneObject& GrownUpsCorner::shown() { return panel ? *panel.get() : object(); }

bool GrownUpsCorner::isOpen() const {
    // Asks about the hierarchy, so a panel that is on under a switched-off parent counts as
    // closed.
    return panel ? panel->activeInHierarchy() : object().activeInHierarchy();
}

void GrownUpsCorner::Open() {
    shown().setActive(true);
    // The first entry of pages is the opening page. If it is missing, the pages stay as they were
    // last left.
    if (!pages.empty() && pages.front()) ShowPage(pages.front()->name());
    refresh();
}

void GrownUpsCorner::Close() { shown().setActive(false); }

bool GrownUpsCorner::musicOn() const {
    if (Model::MusicManager* music = Model::MusicManager::instance->get()) return music->isEnabled();
    // With no manager the stored value decides, and a key never written reads as 1, so music
    // starts out on.
    return world().prefs().getInt(Model::MusicManager::MUSIC_CONFIG_KEY, 1) == 1;
}

bool GrownUpsCorner::soundsOn() const { return Helpers::EffectsSwitch::isEnabled(world()); }

void GrownUpsCorner::ToggleMusic() {
    const bool on = !musicOn();
    if (Model::MusicManager* music = Model::MusicManager::instance->get())
        music->enabled(on);
    else  // no music in this run yet: the next manager starts with the choice
        world().prefs().setInt(Model::MusicManager::MUSIC_CONFIG_KEY, on ? 1 : 0);
    refresh();
    playChange();
}

void GrownUpsCorner::ToggleSounds() {
    const bool on = !soundsOn();
    // Written before playChange, so the sound already obeys the new setting.
    Helpers::EffectsSwitch::enabled(world(), on);
    refresh();
    playChange();  // heard only when switched on: the grown-up hears what they chose
}

void GrownUpsCorner::ChooseLanguage(int lang) {
    Model::MultilanguageManager* languages = Model::MultilanguageManager::instance->get();
    if (!languages) {
        toy::log::warning("GrownUpsCorner: no language manager; the language stays as it is");
        return;
    }
    languages->changeLanguage(lang);
    refresh();
    playChange();
}

void GrownUpsCorner::ShowPage(const std::string& page) {
    // The name is looked up before any page is switched, so an unknown one leaves the current page
    // up instead of hiding them all.
    bool found = false;
    for (const auto& p : pages)
        if (p && p->name() == page) found = true;
    if (!found) {
        toy::log::warning("GrownUpsCorner: there is no page '", page, "'");
        return;
    }
    for (const auto& p : pages)
        if (p) p->setActive(p->name() == page);
}

void GrownUpsCorner::refresh() {
    if (musicSwitch) musicSwitch->show(musicOn());
    if (soundsSwitch) soundsSwitch->show(soundsOn());
    const Model::MultilanguageManager* languages = Model::MultilanguageManager::instance->get();
    // -1 equals no index, so without a language manager every mark is hidden. With language 2,
    // only the third mark shows.
    const int lang = languages ? languages->language() : -1;
    for (size_t i = 0; i < languageMarks.size(); ++i)
        if (languageMarks[i]) languageMarks[i]->setActive(int(i) == lang);
}

void GrownUpsCorner::playChange() {
    toy::AudioSource* source = getComponent<toy::AudioSource>();
    // Silent when this object is inactive, which matters when the panel is a separate object, or
    // when there is no source or clip.
    if (source && source->clip() && object().activeInHierarchy()) source->playOneShot(source->clip());
}
