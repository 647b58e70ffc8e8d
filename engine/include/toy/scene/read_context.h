// What a field needs while it is read from content: objects by content id,
// prefabs, assets, and a way to report a content error with its place.
#pragma once

#include <string>

namespace toy {

class Assets;
class SceneObject;

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // An object of the file being read, by content id or path ("id/child/child").
    virtual SceneObject* resolveObject(const std::string& id) = 0;
    // The template object of a prefab file (never active, used to instantiate).
    virtual SceneObject* prefab(const std::string& name) = 0;
    virtual Assets& assets() = 0;
    // One log line naming the file, the object and the field.
    virtual void error(const std::string& message) = 0;
    // Field path inside records and arrays, for messages: "steps[2].time".
    std::string fieldPath;
};

}  // namespace toy
