// While cloning a tree: the clone of each source object and component, so that
// references inside the tree are pointed at the clones.
#pragma once

#include <unordered_map>

#include "toy/scene/object.h"

namespace toy {

class CloneMap {
public:
    void add(const Object& source, Object& clone) { map_[source.instanceId()] = &clone; }
    // The clone of the object behind `h`, or the handle itself when it lies outside the tree.
    Handle remap(Handle h) const {
        auto it = map_.find(h.id());
        return it == map_.end() ? h : it->second->handle();
    }

private:
    std::unordered_map<uint64_t, Object*> map_;
};

}  // namespace toy
