/*
 * Reads the voice-clip table and loads the clips of all listed languages up front, into slots
 * addressed by group, language and path. getSound then only picks a slot, using the manager's
 * language at the moment of the call, so a language change needs no reload. Group names are kept
 * in a separate list whose positions match the first level of the slots.
 */
#include "localization/multilanguage_sounds.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "localization/multilanguage_file.h"
#include "localization/multilanguage_manager.h"
#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/resources.h"

namespace Model {
namespace {

// The `language`-th "|" part of `path`, or the whole path when it has no "|"; empty when
// it names fewer languages.
std::string clipName(const std::string& path, size_t language) {
    // With "hi|hola", language 0 gives "hi", language 1 starts at offset 3 and gives "hola", and
    // language 2 finds no further "|" and gives an empty name. A path without "|" serves all
    // languages.
    if (path.find('|') == std::string::npos) return path;
    size_t begin = 0;
    for (size_t i = 0; i < language; ++i) {
        begin = path.find('|', begin);
        if (begin == std::string::npos) return {};
        ++begin;
    }
    // For the last part find returns npos; the length is then huge and substr cuts it at the end
    // of the string.
    return path.substr(begin, path.find('|', begin) - begin);
}

}  // namespace

void MultilanguageSounds::Init() {
    if (instance.get()) return;
    MultilanguageManager::Init();
    // The instance is set even when the table could not be read, so later calls do not try again
    // and lookups find no group.
    instance = std::make_shared<MultilanguageSounds>();
}

MultilanguageSounds::MultilanguageSounds() {
    const auto file = MultilanguageFile::load(FILE_NAME, "MultilanguageSounds");
    if (!file) return;
    // Needed before loadClips, which builds clip paths from it: clips come from the same folder as
    // the table.
    sourcePath = file->sourcePath;
    dataText = file->text;
    // With false as the last argument, bad syntax gives a discarded value instead of an exception.
    // Valid JSON with a field of the wrong type still throws in get, hence the try below.
    const nlohmann::json parsed = nlohmann::json::parse(dataText, nullptr, false);
    if (parsed.is_discarded()) {
        toy::log::error("MultilanguageSounds: ", file->path, " is not valid JSON");
        return;
    }
    try {
        json = parsed.get<MultilanguageSoundJsonFrame>();
    } catch (const nlohmann::json::exception& e) {
        toy::log::error("MultilanguageSounds: ", file->path, ": ", e.what());
        json = {};
        return;
    }
    loadClips();
}

void MultilanguageSounds::loadClips() {
    toy::World& world = toy::world();
    // Clips are named from the content root; the table's paths are under the resource folder.
    const std::string resources =
        std::filesystem::relative(world.resources().folder(), world.contentRoot()).generic_string() + "/";
    size_t largest = 0;
    for (const auto& group : json.groupSounds) largest = std::max(largest, group.paths.size());
    // All groups get the same width. With groups of 3 and 1 paths, both have 3 slots per language,
    // and the unused ones stay null.
    sounds.assign(json.groupSounds.size(),
                  std::vector(languages.size(), std::vector<std::shared_ptr<toy::AudioClip>>(largest)));
    for (size_t g = 0; g < json.groupSounds.size(); ++g) {
        const GroupSoundsJsonArray& group = json.groupSounds[g];
        // Pushed once per group, in table order, so a name's position here is also its index in
        // `sounds`.
        hashKeys.push_back(group.nameID);
        for (size_t j = 0; j < languages.size(); ++j) {
            for (size_t k = 0; k < group.paths.size(); ++k) {
                const std::string name = clipName(group.paths[k], j);
                if (name.empty()) {
                    toy::log::warning("MultilanguageSounds: \"", group.paths[k], "\" of group \"",
                                      group.nameID, "\" names no clip for ", languages[j]);
                    // The slot stays null and the other languages of this path still load.
                    continue;
                }
                sounds[g][j][k] = world.assets().load<toy::AudioClip>(resources + sourcePath + PATH +
                                                                      languages[j] + "/" + name);
            }
        }
    }
}

std::shared_ptr<toy::AudioClip> MultilanguageSounds::getSound(const std::string& name, int index) const {
    const MultilanguageManager* manager = MultilanguageManager::instance.get().get();
    const int lang = manager ? manager->language() : MultilanguageManager::ENG;
    const int group = groupIndex(name);
    if (group < 0) {
        toy::log::warning("MultilanguageSounds: no group \"", name, "\"");
        return nullptr;
    }
    const auto& clips = sounds[size_t(group)];
    // A language beyond the list ends here too: with two languages, index 2 is refused.
    if (lang < 0 || size_t(lang) >= clips.size() || index < 0 ||
        size_t(index) >= clips[size_t(lang)].size()) {
        toy::log::warning("MultilanguageSounds: group \"", name, "\" has no clip ", index, " in language ",
                          lang);
        return nullptr;
    }
    // May be null without a warning, for a padding slot or a clip that was not loaded.
    return clips[size_t(lang)][size_t(index)];
}

void MultilanguageSounds::print() const { toy::log::info(dataText); }

int MultilanguageSounds::groupIndex(const std::string& name) const {
    // The first group wins when a name is repeated.
    for (size_t i = 0; i < hashKeys.size(); ++i)
        if (hashKeys[i] == name) return int(i);
    return -1;
}

}  // namespace Model
