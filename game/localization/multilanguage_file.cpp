#include "localization/multilanguage_file.h"

#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/resources.h"

namespace Model {

std::optional<MultilanguageFile> MultilanguageFile::load(std::string_view name, std::string_view owner) {
    const toy::Resources& resources = toy::world().resources();
    for (const char* folder : {GAME_FOLDER, MODEL_FOLDER}) {
        const std::string path = std::string(folder).append(name);
        // A missing "Game/" file is the normal case for shared data: ask quietly first.
        if (!resources.exists(path)) continue;
        std::optional<std::string> text = resources.loadText(path);
        if (!text) return std::nullopt;
        return MultilanguageFile{folder, std::move(*text)};
    }
    toy::log::error(owner, ": neither ", GAME_FOLDER, name, " nor ", MODEL_FOLDER, name, " exists");
    return std::nullopt;
}

}  // namespace Model
