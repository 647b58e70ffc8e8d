#include "toy/scene/object.h"

#include <vector>

namespace toy {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Shared by every World of the process: handles stay unique for the whole run.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is none
    std::vector<uint32_t> free;

    Handle add(Object* object) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.object = object;
        ++slot.generation;
        return {index, slot.generation};
    }

    void remove(Handle h) {
        Slot& slot = slots[h.index];
        slot.object = nullptr;
        // A slot whose generation would wrap is retired rather than reused.
        if (slot.generation != UINT32_MAX) free.push_back(h.index);
    }
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Object::Object() : handle_(table().add(this)) {}

Object::~Object() { table().remove(handle_); }

Object* Object::resolve(Handle h) {
    auto& slots = table().slots;
    if (h.index >= slots.size()) return nullptr;
    const Slot& slot = slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace toy
