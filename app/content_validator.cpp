/*
 * Loads each piece of content in a World of its own and counts the content faults logged
 * meanwhile. run() first asks a World for build.json's scene list, then hands errorsWhile() one
 * scene or prefab at a time, so a fault in one does not add to the next one's count. Scene files
 * on disk that the list lacks follow after the listed ones. The sum it returns decides the exit
 * code in main().
 */
#include "content_validator.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "toy/core/log.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace fs = std::filesystem;

// The order matters: the folder exists before the World that gets a path in it, and the capture
// starts before the World and outlives it, so messages from building, loading, stepping and
// destroying it all count.
template <class Load>
int ContentValidator::errorsWhile(Load load) {
    // A preference file of its own, in a folder only this process can enter and whose name
    // nobody can guess: validating must not touch the player's, nor follow someone's link.
    std::string folder = (fs::temp_directory_path() / "toycomputer-validate-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        toy::log::error("content error: no private temporary folder for validating (", std::strerror(errno),
                        ")");
        // Counts as one error, so a check that could not run does not read as zero faults.
        return 1;
    }
    toy::LogCapture capture;
    {
        toy::World world({.contentRoot = contentRoot_, .prefsFile = fs::path(folder) / "prefs.json"});
        load(world);
        world.step(1.0f / 60.0f);
    }
    // The World is already destroyed here, before its folder goes; a failed removal is not a
    // content error.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    // A value the loader had to drop is a content fault too, though the scene still loads.
    return capture.count("content error", toy::LogLevel::Error) +
           capture.count("content warning", toy::LogLevel::Warning);
}

std::vector<std::string> ContentValidator::contentFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    const fs::path root = contentRoot_ / folder;
    // A missing folder sets error and yields an empty list instead of an exception, so content
    // without prefabs passes.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json")
            names.push_back(fs::relative(it->path(), root).replace_extension().generic_string());
    // Directory order is unspecified; sorting keeps the report's order the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

int ContentValidator::run(std::ostream& out) {
    out << "content: " << contentRoot_.string() << '\n';
    std::vector<std::string> scenes;
    int total = errorsWhile([&](toy::World& world) { scenes = world.scenes().buildScenes(); });
    if (scenes.empty()) {
        toy::log::error("content error: build.json in ", contentRoot_.string(), " lists no scenes");
        // The capture inside errorsWhile() has ended, so this message has to be counted by hand.
        ++total;
    }
    for (const std::string& scene : scenes) {
        const int errors = errorsWhile([&](toy::World& world) { world.scenes().loadNow(scene); });
        out << "scene " << scene << ": " << errors << " content error" << (errors == 1 ? "" : "s") << '\n';
        total += errors;
    }

    // Scenes kept beside the game's (examples) are checked too, though the game never loads them.
    for (const std::string& scene : contentFiles("scenes")) {
        if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) continue;
        const int errors = errorsWhile([&](toy::World& world) { world.scenes().loadNow(scene); });
        out << "extra scene " << scene << ": " << errors << " content error" << (errors == 1 ? "" : "s")
            << '\n';
        total += errors;
    }

    const std::vector<std::string> prefabs = contentFiles("prefabs");
    for (const std::string& prefab : prefabs) {
        const int errors = errorsWhile([&](toy::World& world) { world.scenes().prefab(prefab); });
        out << "prefab " << prefab << ": " << errors << " content error" << (errors == 1 ? "" : "s") << '\n';
        total += errors;
    }
    out << "checked " << scenes.size() << " scene" << (scenes.size() == 1 ? "" : "s") << " and "
        << prefabs.size() << " prefab" << (prefabs.size() == 1 ? "" : "s") << ": " << total
        << " content error" << (total == 1 ? "" : "s") << '\n';
    return total;
}
