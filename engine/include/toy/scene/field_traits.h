// How each kind of described field is read from content, written for dumps and
// copied when an object is cloned. Supported: bool, integers, float, double,
// std::string, Vec2/3/4, Color, enums (by name with EnumNames, or by number),
// Ref<T>, std::shared_ptr<an Asset type>, std::vector of any of these, records
// with a describe() member, Event<...>, and types of their own that specialise
// FieldTraits (see float_range.h).
//
// A field's FieldOps is built here from small accessors that know its C++ type;
// the JSON side lives once in field_traits.cpp, so describing a component needs
// no JSON parser in the file that describes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/scene/asset.h"
#include "toy/scene/clone_map.h"
#include "toy/scene/describe.h"
#include "toy/scene/event.h"
#include "toy/scene/read_context.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

namespace toy {

using Json = nlohmann::json;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Enum,
    Event,
    Record,
    Ref,
    Asset,
    Array,
    Own
};

struct FieldOps {
    const char* kind;  // for messages: "int", "vec2", "ref"...
    FieldKind type;
    void (*copy)(void* dst, const void* src, const CloneMap& map);

    // Bool, Int and Enum fields as a number; Float fields as a double.
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;
    // Enum: the names of the values 0, 1, 2...
    const char* const* names = nullptr;
    size_t nameCount = 0;
    // Record: its fields; Event: its content calls.
    void (*describe)(void* value, Describe& d) = nullptr;
    std::vector<PersistentCall>& (*calls)(void* value) = nullptr;
    // Ref: points it at `target` (its component of the field's type, if any).
    bool (*setTarget)(void* value, SceneObject* target, ReadContext& ctx) = nullptr;
    const Object* (*target)(const void* value) = nullptr;
    // Asset: its type, and the value as the base class.
    const std::type_info* assetType = nullptr;
    void (*setAsset)(void* value, std::shared_ptr<Asset> asset) = nullptr;
    const Asset* (*asset)(const void* value) = nullptr;
    // Array: the element's ops and the list itself.
    const FieldOps* element = nullptr;
    size_t (*size)(const void* value) = nullptr;
    const void* (*at)(const void* value, size_t i) = nullptr;
    void (*clear)(void* value) = nullptr;
    void* (*append)(void* value) = nullptr;
    void (*dropLast)(void* value) = nullptr;
    // Own: a type with its own FieldTraits specialisation.
    bool (*readOwn)(void* value, const Json& json, ReadContext& ctx) = nullptr;
    Json (*writeOwn)(const void* value) = nullptr;

    // One content error (through ctx) for each value that does not fit.
    bool read(void* value, const Json& json, ReadContext& ctx) const;
    Json write(const void* value) const;
};

// Names of an enum's values 0, 1, 2...; specialise with TOY_ENUM_NAMES.
template <class E>
struct EnumNames {
    // With this empty list, read() matches no string and write() finds no index in range, so an
    // enum without names goes by number both ways.
    static constexpr std::array<const char*, 0> names{};
};
// A name's position is its value, so the enumerators must run from 0 without gaps in the order
// listed. Use it at global or toy scope, before anything reads or writes a field of type E.
#define TOY_ENUM_NAMES(E, ...)                          \
    template <>                                         \
    struct toy::EnumNames<E> {                          \
        static constexpr std::array names{__VA_ARGS__}; \
    }

// Specialise for a field type of your own with
//   static const FieldOps& ops();   // defined where the JSON is read, see ownFieldOps
template <class T>
struct FieldTraits;

template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(T & t, Describe& d) {
    t.describe(d);
};
template <class T>
concept OwnField = requires {
    { FieldTraits<T>::ops() } -> std::same_as<const FieldOps&>;
};

// Matches Event<...> itself, not a class derived from it.
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

namespace detail {

// The content error for a value of the wrong form: "expected <kind>, got <value>".
void badValue(ReadContext& ctx, const char* kind, const Json& json);
void copyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const CloneMap& map);
void copyRecord(const std::vector<FieldEntry>& dst, const std::vector<FieldEntry>& src, const CloneMap& map);

template <class T>
FieldOps makeFieldOps();

template <class T>
void copyValue(void* d, const void* s, const CloneMap& map) {
    T& dst = *static_cast<T*>(d);
    const T& src = *static_cast<const T*>(s);
    if constexpr (IsEvent<T>::value) {
        copyPersistentCalls(dst.persistent, src.persistent, map);
    } else if constexpr (DescribedRecord<T>) {
        Describe a, b;
        dst.describe(a);
        const_cast<T&>(src).describe(b);
        copyRecord(a.fields(), b.fields(), map);
    } else {
        dst = src;
    }
}

template <class T>
struct RefField;
template <class T>
struct RefField<Ref<T>> {
    static bool setTarget(void* value, SceneObject* target, ReadContext& ctx) {
        Ref<T>& v = *static_cast<Ref<T>*>(value);
        if (!target) {
            v = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            v = target;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = &target->transform();
        } else {
            T* component = target->getComponent<T>();
            if (!component) {
                ctx.error("object '" + target->name() + "' has no component of the field's type");
                return false;
            }
            v = component;
        }
        return true;
    }
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace detail

template <class T>
const FieldOps& fieldOpsFor() {
    if constexpr (OwnField<T>) {
        return FieldTraits<T>::ops();
    } else {
        static const FieldOps ops = detail::makeFieldOps<T>();
        return ops;
    }
}

// The ops of a type with its own reader and writer (in the file that defines them).
template <class T>
FieldOps ownFieldOps(const char* kind, bool (*read)(void*, const Json&, ReadContext&),
                     Json (*write)(const void*)) {
    FieldOps ops{kind, FieldKind::Own, &detail::copyValue<T>};
    ops.readOwn = read;
    ops.writeOwn = write;
    return ops;
}

template <class T>
FieldOps detail::makeFieldOps() {
    FieldOps ops{"", FieldKind::Own, &copyValue<T>};
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T>) {
        ops.getInt = [](const void* v) { return int64_t(*static_cast<const T*>(v)); };
        ops.setInt = [](void* v, int64_t i) { *static_cast<T*>(v) = static_cast<T>(i); };
        if constexpr (std::is_same_v<T, bool>) {
            ops.kind = "bool", ops.type = FieldKind::Bool;
        } else if constexpr (std::is_integral_v<T>) {
            ops.kind = "int", ops.type = FieldKind::Int;
        } else {
            ops.kind = "enum", ops.type = FieldKind::Enum;
            ops.names = EnumNames<T>::names.data();
            ops.nameCount = EnumNames<T>::names.size();
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        ops.kind = "float", ops.type = FieldKind::Float;
        ops.getFloat = [](const void* v) { return double(*static_cast<const T*>(v)); };
        ops.setFloat = [](void* v, double d) { *static_cast<T*>(v) = static_cast<T>(d); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        ops.kind = "string", ops.type = FieldKind::String;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        ops.kind = "vec2", ops.type = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        ops.kind = "vec3", ops.type = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, Vec4>) {
        ops.kind = "vec4", ops.type = FieldKind::Vec4;
    } else if constexpr (std::is_same_v<T, Color>) {
        ops.kind = "color", ops.type = FieldKind::Color;
    } else if constexpr (IsEvent<T>::value) {
        ops.kind = "event", ops.type = FieldKind::Event;
        ops.calls = [](void* v) -> std::vector<PersistentCall>& { return static_cast<T*>(v)->persistent; };
    } else if constexpr (DescribedRecord<T>) {
        ops.kind = "record", ops.type = FieldKind::Record;
        ops.describe = [](void* v, Describe& d) { static_cast<T*>(v)->describe(d); };
    } else if constexpr (IsRef<T>::value) {
        ops.kind = "ref", ops.type = FieldKind::Ref;
        ops.setTarget = &RefField<T>::setTarget;
        ops.target = [](const void* v) -> const Object* { return static_cast<const T*>(v)->get(); };
        ops.copy = [](void* d, const void* s, const CloneMap& map) {
            *static_cast<T*>(d) = T::fromHandle(map.remap(static_cast<const T*>(s)->handle()));
        };
    } else if constexpr (IsAssetPtr<T>::value) {
        using A = typename T::element_type;
        static_assert(std::is_base_of_v<Asset, A>, "shared_ptr fields hold assets");
        ops.kind = "asset", ops.type = FieldKind::Asset;
        ops.assetType = &typeid(A);
        ops.setAsset = [](void* v, std::shared_ptr<Asset> a) {
            *static_cast<T*>(v) = std::static_pointer_cast<A>(std::move(a));
        };
        ops.asset = [](const void* v) -> const Asset* { return static_cast<const T*>(v)->get(); };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        // std::vector<bool> has no addressable elements; described bools in arrays are rare.
        static_assert(!std::is_same_v<E, bool>, "a described list of bools is not supported");
        ops.kind = "array", ops.type = FieldKind::Array;
        ops.element = &fieldOpsFor<E>();
        ops.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        ops.at = [](const void* v, size_t i) -> const void* { return &(*static_cast<const T*>(v))[i]; };
        ops.clear = [](void* v) { static_cast<T*>(v)->clear(); };
        ops.append = [](void* v) -> void* { return &static_cast<T*>(v)->emplace_back(); };
        ops.dropLast = [](void* v) { static_cast<T*>(v)->pop_back(); };
        ops.copy = [](void* d, const void* s, const CloneMap& map) {
            T& dst = *static_cast<T*>(d);
            const T& src = *static_cast<const T*>(s);
            dst.resize(src.size());
            const FieldOps& element = fieldOpsFor<E>();
            for (size_t i = 0; i < src.size(); ++i) element.copy(&dst[i], &src[i], map);
        };
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be described");
    }
    return ops;
}

}  // namespace toy
