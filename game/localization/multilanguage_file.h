// A localized data file, looked up first under "Game/" (the game's own data) and, when
// missing there, under "Model/" (the shared default data). Paths are resource paths; an
// extension may be left out ("Game/multilanguage-strings").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Model {

struct MultilanguageFile {
    static constexpr const char* GAME_FOLDER = "Game/";
    static constexpr const char* MODEL_FOLDER = "Model/";

    std::string path;        // the one found
    std::string sourcePath;  // its folder: "Game/" or "Model/"
    std::string text;

    // `name` under both folders.
    static std::optional<MultilanguageFile> load(std::string_view name, std::string_view owner);
    // None, with one error line naming `owner` and both paths, when neither exists or the
    // one found cannot be read.
    static std::optional<MultilanguageFile> load(std::string_view gamePath, std::string_view modelPath,
                                                 std::string_view owner);
};

}  // namespace Model
