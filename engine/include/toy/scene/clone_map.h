// While cloning a tree: the clone of each source object and component, so that
// references inside the tree are pointed at the clones.
#pragma once

#include <unordered_map>
#include <utility>

#include "toy/scene/object.h"

namespace toy {

class CloneMap {
public:
    void add(const Object& source, Object& clone) { map_[source.handle().key()] = {source.handle(), &clone}; }
    // The clone of the object behind `h`, or the handle itself when it lies outside the tree.
    Handle remap(Handle h) const {
        auto it = map_.find(h.key());
        return it == map_.end() || it->second.first != h ? h : it->second.second->handle();
    }

private:
    std::unordered_map<uint64_t, std::pair<Handle, Object*>> map_;
};

}  // namespace toy
