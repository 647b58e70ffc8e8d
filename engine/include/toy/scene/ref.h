// Ref<T>: a weak handle to a scene object or component. It compares equal to
// none once its target is destroyed; handles are never reused, so a stale Ref
// cannot point at a newer object.
#pragma once

#include <type_traits>

#include "toy/scene/object.h"

namespace toy {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!handle_) return nullptr;
        return static_cast<T*>(Object::resolve(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool valid() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    // The handle as stored, for cloning: a Ref made from it points at the same slot.
    static Ref fromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    Handle handle_;
};

}  // namespace toy
