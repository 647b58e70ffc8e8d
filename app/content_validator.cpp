#include "content_validator.h"

#include <unistd.h>

#include <algorithm>

#include "toy/core/log.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace fs = std::filesystem;

template <class Load>
int ContentValidator::errorsWhile(Load load) {
    // A preference file of its own: validating must not touch the player's.
    const fs::path prefs =
        fs::temp_directory_path() / ("toycomputer-validate-" + std::to_string(::getpid()) + ".json");
    toy::LogCapture capture;
    {
        toy::World world({.contentRoot = contentRoot_, .prefsFile = prefs});
        load(world);
        world.step(1.0f / 60.0f);
    }
    std::error_code ignored;
    fs::remove(prefs, ignored);
    return capture.count("content error", toy::LogLevel::Error);
}

int ContentValidator::run(std::ostream& out) {
    out << "content: " << contentRoot_.string() << '\n';
    std::vector<std::string> scenes;
    int total = errorsWhile([&](toy::World& world) { scenes = world.scenes().buildScenes(); });
    if (scenes.empty()) {
        toy::log::error("content error: build.json in ", contentRoot_.string(), " lists no scenes");
        ++total;
    }
    for (const std::string& scene : scenes) {
        const int errors = errorsWhile([&](toy::World& world) { world.scenes().loadNow(scene); });
        out << "scene " << scene << ": " << errors << " content error" << (errors == 1 ? "" : "s") << '\n';
        total += errors;
    }

    std::vector<std::string> prefabs;
    std::error_code error;
    const fs::path prefabRoot = contentRoot_ / "prefabs";
    for (fs::recursive_directory_iterator it(prefabRoot, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".json")
            prefabs.push_back(fs::relative(it->path(), prefabRoot).replace_extension().generic_string());
    std::sort(prefabs.begin(), prefabs.end());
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
