// Describe: how a component (or a plain record) lists its fields and named
// methods. One describe() serves content loading, cloning, the automation dump,
// delayed calls, scene-bound events and the validator.
//   void describe(Describe& d) override {
//       Base::describe(d);
//       d.field("speed", speed).field("target", target).method("Play", &Thing::Play);
//   }
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "toy/scene/method_table.h"

namespace toy {

struct FieldOps;
template <class T>
const FieldOps& fieldOpsFor();

struct FieldEntry {
    const char* name;
    void* value;
    const FieldOps* ops;
};

class Describe {
public:
    Describe() = default;
    // Collects methods into `methods` as well as fields.
    explicit Describe(MethodTable* methods) : methods_(methods) {}

    template <class T>
    Describe& field(const char* name, T& value) {
        fields_.push_back({name, &value, &fieldOpsFor<T>()});
        return *this;
    }

    template <class C, class R, class... A>
    Describe& method(const char* name, R (C::*m)(A...)) {
        static_assert(sizeof...(A) <= 1, "a named method takes at most one argument");
        if (methods_) addMethod<C, R, A...>(name, m);
        return *this;
    }

    const std::vector<FieldEntry>& fields() const { return fields_; }
    const FieldEntry* find(std::string_view name) const {
        for (const auto& f : fields_)
            if (name == f.name) return &f;
        return nullptr;
    }

private:
    template <class A>
    static constexpr ArgKind argKind() {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<D, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<D, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string>)
            return ArgKind::String;
        else if constexpr (std::is_same_v<D, Ref<SceneObject>>)
            return ArgKind::Object;
        else
            static_assert(sizeof(A) == 0, "unsupported argument type for a named method");
    }

    template <class C, class R, class... A>
    void addMethod(const char* name, R (C::*m)(A...)) {
        MethodEntry entry;
        entry.name = name;
        if constexpr (sizeof...(A) == 0) {
            entry.call = [m](Component& c, const MethodArg&) {
                if (auto* self = dynamic_cast<C*>(&c)) (self->*m)();
            };
        } else {
            using First = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            entry.arg = argKind<First>();
            entry.call = [m](Component& c, const MethodArg& arg) {
                auto* self = dynamic_cast<C*>(&c);
                if (!self) return;
                if (const First* value = std::get_if<First>(&arg))
                    (self->*m)(*value);
                else
                    (self->*m)(First{});
            };
        }
        methods_->add(std::move(entry));
    }

    std::vector<FieldEntry> fields_;
    MethodTable* methods_ = nullptr;
};

}  // namespace toy

// Field templates, so that every describe() can instantiate them.
#include "toy/scene/field_traits.h"
