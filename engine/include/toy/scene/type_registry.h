// The component types that content can name, with a factory and their method
// tables. A type registers itself once in its .cpp: TOY_REGISTER(SpriteRenderer);
// abstract bases that content names in events use TOY_REGISTER_ABSTRACT.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toy/scene/component.h"
#include "toy/scene/method_table.h"

namespace toy {

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::function<bool(const Component&)> isInstance;
};

class TypeRegistry {
public:
    static bool add(TypeInfo info);
    template <class T>
    static bool add() {
        TypeInfo info{T::kTypeName, nullptr,
                      [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
        return add(std::move(info));
    }

    static const TypeInfo* find(std::string_view name);
    static std::vector<std::string> names();
    // The named methods of a component's own type (built on first use).
    static const MethodTable& methods(const Component& component);
    // The named methods of a registered type, or null when the type is unknown.
    static const MethodTable* methods(std::string_view typeName);
};

#define TOY_CONCAT_INNER(a, b) a##b
#define TOY_CONCAT(a, b) TOY_CONCAT_INNER(a, b)
#define TOY_REGISTER(Class)                                                     \
    [[maybe_unused]] static const bool TOY_CONCAT(toyRegistered, __COUNTER__) = \
        ::toy::TypeRegistry::add<Class>()
#define TOY_REGISTER_ABSTRACT(Class) TOY_REGISTER(Class)

}  // namespace toy
