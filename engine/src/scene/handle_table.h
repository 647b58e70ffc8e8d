// The handle slots of one World (and one more for objects made while no World
// is live). A handle names its table, so a handle of a World that has gone, or
// of another World, never resolves here. Each table counts the objects made in
// it: that count is the object's id, so ids and every order sorted by them are
// the same in each run, whatever ran before in the process.
#pragma once

#include <cstdint>
#include <vector>

#include "toy/scene/object.h"

namespace toy {

class HandleTable {
public:
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle add(Object* object);
    void remove(Handle h);
    Object* get(Handle h) const {
        if (h.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }
    // 1, 2, 3... in the order objects are made.
    uint64_t nextId() { return ++made_; }

    // Where new objects go: the live World's table, or the table of no World.
    static HandleTable& current();
    static void makeCurrent(HandleTable* table);  // null: the table of no World
    // The live table a handle belongs to, or null.
    static HandleTable* of(Handle h);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    uint32_t serial_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 is none
    std::vector<uint32_t> free_;
    uint64_t made_ = 0;
};

}  // namespace toy
