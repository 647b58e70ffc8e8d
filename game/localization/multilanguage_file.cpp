/*
 * Loads a data file from the game's own folder or, when it is not there, from the shared model
 * folder, and returns its path, folder and text together.
 */
#include "localization/multilanguage_file.h"

#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/resources.h"

namespace Model {

std::optional<MultilanguageFile> MultilanguageFile::load(std::string_view name, std::string_view owner) {
    return load(std::string(GAME_FOLDER).append(name), std::string(MODEL_FOLDER).append(name), owner);
}

std::optional<MultilanguageFile> MultilanguageFile::load(std::string_view gamePath,
                                                         std::string_view modelPath, std::string_view owner) {
    const toy::Resources& resources = toy::world().resources();
    for (const std::string_view path : {gamePath, modelPath}) {
        // A missing "Game/" file is the normal case for shared data: ask quietly first.
        if (!resources.exists(path)) continue;
        std::optional<std::string> text = resources.loadText(path);
        // An existing file that fails to load ends the search; the model copy is not tried.
        if (!text) return std::nullopt;
        // The folder keeps its slash: "Game/a.json" gives "Game/". Without a slash, find returns
        // npos, adding 1 wraps to 0, and the folder is empty.
        return MultilanguageFile{std::string(path), std::string(path.substr(0, path.find('/') + 1)),
                                 std::move(*text)};
    }
    toy::log::error(owner, ": neither ", gamePath, " nor ", modelPath, " exists");
    return std::nullopt;
}

}  // namespace Model
