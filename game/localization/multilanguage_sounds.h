// MultilanguageSounds: the voice clips of every language, from the table
// "multilanguage-sounds" ("Game/" then "Model/"). The clip of group g, language j, path k is
// the audio resource sourcePath + "MultilangSounds/" + languages[j] + "/" + name, name being
// the whole path or its j-th "|" part. One instance per run, made by Init() after the
// manager (it makes the manager first if needed); a clip that does not exist is an empty
// slot, and a lookup outside the table is one warning and no clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localization/multilanguage_sound_json_frame.h"
#include "toy/audio/audio_clip.h"
#include "toy/scene/run_static.h"

namespace Model {

class MultilanguageSounds {
public:
    static constexpr const char* FILE_NAME = "multilanguage-sounds";
    static constexpr const char* PATH = "MultilangSounds/";
    static constexpr int AUDIO_INST_CORRECT = 0;
    static constexpr int AUDIO_INST_TRY_AGAIN = 1;
    static constexpr int AUDIO_INST_WELCOME = 2;

    static inline toy::RunStatic<std::shared_ptr<MultilanguageSounds>> instance;

    static void Init();

    // Loads the table and every clip; prefer Init(), which keeps the one instance.
    MultilanguageSounds();

    // Clip `index` of group `name` in the current language; null when there is none.
    std::shared_ptr<toy::AudioClip> getSound(const std::string& name, int index) const;
    // Writes the table's JSON text to the log.
    void print() const;

    std::vector<std::string> languages = {"ENG", "SPA"};
    std::string sourcePath;
    std::string dataText;
    MultilanguageSoundJsonFrame json;
    // [group][language][clip]; every language of a group has the largest group's size.
    std::vector<std::vector<std::vector<std::shared_ptr<toy::AudioClip>>>> sounds;
    std::vector<std::string> hashKeys;

private:
    void loadClips();
    int groupIndex(const std::string& name) const;
};

}  // namespace Model
