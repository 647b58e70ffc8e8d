// What a tween acts on: a key that kill/complete by target compare, and the
// scene object or component whose destruction stops the tween. A target made
// from a plain pointer is never considered destroyed.
#pragma once

#include "toy/scene/object.h"

namespace toy {

struct TweenTarget {
    const void* key = nullptr;
    Handle handle;  // none: not tracked

    TweenTarget() = default;
    TweenTarget(const Object& object) : key(&object), handle(object.handle()) {}
    explicit TweenTarget(const void* plainKey) : key(plainKey) {}

    bool alive() const { return !handle || Object::resolve(handle) != nullptr; }
    // A destroyed object's address may be reused: tracked targets compare by handle.
    // An empty target matches nothing.
    bool matches(const TweenTarget& other) const {
        if (!key || !other.key) return false;
        return handle || other.handle ? handle == other.handle : key == other.key;
    }
    explicit operator bool() const { return key != nullptr; }
};

}  // namespace toy
