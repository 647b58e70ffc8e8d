// Object pool: inactive copies of template objects filed under a tag, made before
// the first frame. A copy is free while it is not active in the scene; callers set up
// and activate what GetObjPool hands out, and a copy returns by being deactivated.
// With CanSpawnNews an exhausted tag grows, one copy at a time, up to MaxSpawnersNews.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class ObjectPooling : public toy::Behaviour {
    TOY_TYPE(ObjectPooling)

public:
    struct Pool {
        std::string tag;
        toy::Ref<toy::SceneObject> Prefab;
        int sinze = 0;
        void describe(toy::Describe& d);
    };

    void describe(toy::Describe& d) override;
    void onStart() override;

    // A free copy filed under `tag`, still inactive; none when the tag is unknown
    // (one error line) or every copy is in use and the tag may not grow.
    virtual toy::SceneObject* GetObjPool(const std::string& tag);
    virtual void DeactiveAll();
    // Destroys every copy and forgets them; the tags stay.
    virtual void DestroyAll();
    // GetObjPool of a tag drawn at random.
    virtual toy::SceneObject* GetAletoryObj();

    toy::Ref<toy::Transform> objectParent;
    std::vector<Pool> pools;
    bool CanSpawnNews = false;
    int MaxSpawnersNews = 0;
    std::vector<std::string> poolTags;
    std::map<std::string, std::vector<toy::Ref<toy::SceneObject>>> poolDictionary;

protected:
    // An inactive copy of `source` under objectParent.
    toy::SceneObject* makeCopy(const toy::SceneObject& source);
    toy::SceneObject* grow(const std::string& tag, std::vector<toy::Ref<toy::SceneObject>>& copies);
};
