// Object: the base of scene objects and components. Each object holds a
// generational handle into a table shared by every World of the process, so a
// handle to a destroyed object never resolves again, not even to a newer object.
#pragma once

#include <cstdint>

namespace toy {

struct Handle {
    uint32_t index = 0;  // 0 is none
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const Handle&) const = default;
    // A number unique for the whole run, for dumps and logs.
    uint64_t id() const { return (uint64_t(generation) << 32) | index; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    uint64_t instanceId() const { return handle_.id(); }

    // The live object behind a handle, or null once it has been destroyed.
    static Object* resolve(Handle h);

private:
    Handle handle_;
};

}  // namespace toy
