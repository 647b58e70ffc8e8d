// A localized data file, looked up first under "Game/" (the game's own data) and,
// when missing there, under "Model/" (the shared default data). Names are resource
// paths without the folder and without an extension ("multilanguage-strings").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Model {

struct MultilanguageFile {
    static constexpr const char* GAME_FOLDER = "Game/";
    static constexpr const char* MODEL_FOLDER = "Model/";

    std::string sourcePath;  // the folder that held it: "Game/" or "Model/"
    std::string text;

    // None, with one error line naming `owner` and both paths, when neither folder has it
    // or it cannot be read.
    static std::optional<MultilanguageFile> load(std::string_view name, std::string_view owner);
};

}  // namespace Model
