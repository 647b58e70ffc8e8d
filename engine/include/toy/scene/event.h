// Event: an ordered list of calls. Two kinds of entries:
// - calls configured in content (a target object, a component type, a method and
//   an optional argument), invoked first, in content order;
// - listeners added in code. add() appends; remove() takes out the LAST entry
//   equal to the given one (same target object and same method); removing one
//   that is not there does nothing; removeAll(owner) takes out all of an owner's.
//   An invocation runs over the listeners present when it started: entries added
//   or removed meanwhile count from the next one.
// A listener that is a scene object or component (a member of one, or a function
// added with one as its owner) is bound to its lifetime: once it is destroyed its
// entries are never called again and are dropped.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "toy/scene/method_arg.h"
#include "toy/scene/object.h"
#include "toy/scene/ref.h"

namespace toy {

class SceneObject;

struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;  // a registered type name, or "SceneObject"
    std::string method;
    ArgKind argKind = ArgKind::None;
    MethodArg arg;
};

// Runs one configured call; a target that is gone or lacks the component is skipped.
void invokePersistentCall(const PersistentCall& call);

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Member-function listeners compare equal by object and method.
    template <class C>
    void add(C* object, void (C::*method)(Args...)) {
        push(Listener{object, lifetimeOf(object), keyOf(method),
                      [object, method](Args... a) { (object->*method)(a...); }});
    }
    template <class C>
    void remove(C* object, void (C::*method)(Args...)) {
        erase(object, keyOf(method));
    }
    // A free listener; `owner` and `key` make it removable (remove(owner, key)), and an
    // owner bounds its lifetime.
    void add(Fn fn, const Object* owner = nullptr, uintptr_t key = 0) {
        push(Listener{owner, owner ? owner->handle() : Handle{}, {key, 0}, std::move(fn)});
    }
    void remove(const void* owner, uintptr_t key) { erase(owner, {key, 0}); }
    // Every listener of `owner`: its members and the functions it owns.
    void removeAll(const void* owner) {
        if (!listeners_) return;
        auto& list = writable();
        std::erase_if(list, [owner](const Listener& l) { return l.owner == owner; });
    }
    void removeAll() {
        listeners_ = std::make_shared<std::vector<Listener>>();
        persistent.clear();
    }

    void invoke(Args... args) const {
        for (const auto& call : persistent) invokePersistentCall(call);
        if (!listeners_) return;
        bool dropped = false;
        {
            // The snapshot keeps this invocation's list alive while handlers change it.
            auto snapshot = listeners_;
            for (const auto& l : *snapshot) {
                if (l.lifetime && !Object::resolve(l.lifetime)) {
                    dropped = true;
                    continue;
                }
                l.fn(args...);
            }
        }
        if (dropped) dropDestroyed();
    }

    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    bool empty() const { return listenerCount() == 0 && persistent.empty(); }

    std::vector<PersistentCall> persistent;

private:
    struct Key {
        uintptr_t a, b;
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        const void* owner;
        Handle lifetime;  // none: lives as long as the event
        Key key;
        Fn fn;
    };

    template <class C>
    static Handle lifetimeOf(const C* object) {
        if constexpr (std::is_base_of_v<Object, C>)
            return object ? static_cast<const Object*>(object)->handle() : Handle{};
        else
            return {};
    }

    template <class M>
    static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{0, 0};
        std::memcpy(&k, &method, sizeof(M));
        return k;
    }
    void dropDestroyed() const {
        auto& list = writable();
        std::erase_if(list, [](const Listener& l) { return l.lifetime && !Object::resolve(l.lifetime); });
    }
    // Copy on write: a running invocation keeps the old list.
    std::vector<Listener>& writable() const {
        if (!listeners_)
            listeners_ = std::make_shared<std::vector<Listener>>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        return *listeners_;
    }
    void push(Listener l) { writable().push_back(std::move(l)); }
    void erase(const void* owner, Key key) {
        if (!listeners_) return;
        for (size_t i = listeners_->size(); i-- > 0;) {
            const Listener& l = (*listeners_)[i];
            if (l.owner == owner && l.key == key) {
                auto& list = writable();
                list.erase(list.begin() + i);
                return;
            }
        }
    }

    mutable std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace toy
