// Scene dump: the state of a run as JSON, for automation scripts and for people reading
// what a script did. It holds the active scene's name, the clock, every object (active or
// not) with its placement (UI elements on a canvas with their screen box, pixels from the bottom
// left), what it shows and each component's described fields, the preferences and every
// log line so far.
#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace toy {

class SceneObject;
class World;

class SceneDump {
public:
    // Keys in the order written, most telling first.
    static nlohmann::ordered_json of(World& world);
    static nlohmann::ordered_json of(SceneObject& object);
    // Writes of(world), indented; false (logged) when the file cannot be written.
    static bool write(World& world, const std::filesystem::path& file);
};

}  // namespace toy
