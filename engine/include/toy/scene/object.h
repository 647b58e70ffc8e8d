// Object: the base of scene objects and components. Each object holds a
// generational handle into its World's table, so a handle to a destroyed object
// never resolves again, not even to a newer object, nor in another World.
#pragma once

#include <cstdint>

namespace toy {

struct Handle {
    uint32_t index = 0;  // 0 is none
    uint32_t generation = 0;
    uint32_t table = 0;  // the World (or no World) whose table holds the slot

    explicit operator bool() const { return index != 0; }
    bool operator==(const Handle&) const = default;
    // The slot and its generation as one number, unique among one table's handles.
    uint64_t key() const { return (uint64_t(generation) << 32) | index; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // The object's place in its World's creation order (1, 2, 3...): the same in
    // every run, whatever ran before; later objects have larger ids.
    uint64_t instanceId() const { return id_; }

    // The live object behind a handle, or null once it has been destroyed.
    static Object* resolve(Handle h);

private:
    Handle handle_;
    uint64_t id_ = 0;
};

}  // namespace toy
