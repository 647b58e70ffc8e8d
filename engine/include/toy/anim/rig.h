// Rig: the transforms a pose drives, each with its rest pose (and its sprite renderer,
// whose alpha the pose may key). apply() writes only what the pose keys (over the rest,
// see AnimationChannel) and puts back to rest what the previous pose keyed and this one leaves alone,
// so an animation leaves no trace on parts the next one does not move. Parts whose
// object has gone are skipped.
#pragma once

#include <vector>

#include "toy/anim/pose.h"
#include "toy/core/math.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

namespace toy {

class Rig {
public:
    struct Rest {
        Vec3 position{0, 0, 0};
        Quat rotation = glm::identity<Quat>();
        Vec3 scale{1, 1, 1};
        float alpha = 1;
    };
    // The transform's local values now, and its sprite renderer's alpha.
    static Rest restOf(Transform& transform);

    void clear() { parts_.clear(); }
    // Adds a part (null: a part that is missing, never driven); returns its index.
    int add(Transform* transform, const Rest& rest);
    size_t size() const { return parts_.size(); }
    Transform* transform(int part) const { return parts_[part].transform.get(); }

    // A pose of every part at rest, nothing keyed: what animations are applied over.
    void restPose(Pose& pose) const;
    void apply(const Pose& pose);

private:
    struct Part {
        Ref<Transform> transform;
        Ref<SpriteRenderer> renderer;
        Rest rest;
        uint8_t lastKeyed = 0;
    };
    std::vector<Part> parts_;
};

}  // namespace toy
