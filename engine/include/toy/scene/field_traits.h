// How each kind of described field is read from content, written for dumps and
// copied when an object is cloned. Supported: bool, integers, float, double,
// std::string, Vec2/3/4, Color, enums (by name with EnumNames, or by number),
// Ref<T>, std::shared_ptr<an Asset type>, std::vector of any of these, records
// with a describe() member, and Event<...>.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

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

// A FieldEntry holds a bare void* beside one of these tables, so reading, writing and cloning can
// walk a field list without knowing the C++ types. The pointers handed to these functions must
// address a value of exactly the type the table was built for; Describe::field() makes that
// pairing.
struct FieldOps {
    const char* kind;
    bool (*read)(void* value, const Json& json, ReadContext& ctx);
    Json (*write)(const void* value);
    void (*copy)(void* dst, const void* src, const CloneMap& map);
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

template <class T>
struct FieldTraits;

// Components have describe() too; excluding them stops a component held by value from being
// treated as a plain record. Fields point at components through Ref.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(T & t, Describe& d) {
    t.describe(d);
};

// Matches Event<...> itself, not a class derived from it.
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

namespace detail {
bool readFloats(float* out, int count, const Json& json);
Json writeFloats(const float* in, int count);
bool readColor(Color& out, const Json& json);
bool readRefTarget(SceneObject*& out, const Json& json, ReadContext& ctx);
Json writeRefTarget(const Object* target);
bool readPersistentCalls(std::vector<PersistentCall>& out, const Json& json, ReadContext& ctx);
Json writePersistentCalls(const std::vector<PersistentCall>& calls);
void copyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const CloneMap& map);
bool readRecord(const std::vector<FieldEntry>& fields, const Json& json, ReadContext& ctx);
Json writeRecord(const std::vector<FieldEntry>& fields);
void copyRecord(const std::vector<FieldEntry>& dst, const std::vector<FieldEntry>& src, const CloneMap& map);
void badValue(ReadContext& ctx, const char* kind, const Json& json);
}  // namespace detail

template <class T>
struct FieldTraits {
    // bool must be tested before the integers, since std::is_integral_v<bool> is true. The final
    // static_assert depends on T, so it fires only when an unsupported type is really described.
    static constexpr const char* kind() {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_integral_v<T>)
            return "int";
        else if constexpr (std::is_floating_point_v<T>)
            return "float";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else if constexpr (std::is_same_v<T, Vec2>)
            return "vec2";
        else if constexpr (std::is_same_v<T, Vec3>)
            return "vec3";
        else if constexpr (std::is_same_v<T, Vec4>)
            return "vec4";
        else if constexpr (std::is_same_v<T, Color>)
            return "color";
        else if constexpr (std::is_enum_v<T>)
            return "enum";
        else if constexpr (IsEvent<T>::value)
            return "event";
        else if constexpr (DescribedRecord<T>)
            return "record";
        else
            static_assert(sizeof(T) == 0, "this field type cannot be described");
    }

    static bool read(T& v, const Json& j, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            // Content may also give a whole number: 0 is false, 2 is true.
            if (j.is_boolean())
                v = j.get<bool>();
            else if (j.is_number_integer())
                v = j.get<int>() != 0;
            else
                return bad(ctx, j);
        } else if constexpr (std::is_integral_v<T>) {
            // Only JSON integers and booleans pass: 3 is accepted, 3.0 is reported as a bad value.
            if (j.is_number_integer())
                v = j.get<T>();
            else if (j.is_boolean())
                v = j.get<bool>() ? 1 : 0;
            else
                return bad(ctx, j);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Integers are accepted here as well, so content can write 2 for 2.0.
            if (!j.is_number()) return bad(ctx, j);
            v = j.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string())
                v = j.get<std::string>();
            else if (j.is_null())
                v.clear();
            else
                return bad(ctx, j);
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
            // Parsing goes into a copy, so a bad value leaves the field as it was. The copy starts
            // from the current value, so a component the helper does not write would keep it.
            T out = v;
            if (!detail::readFloats(&out[0], T::length(), j)) return bad(ctx, j);
            v = out;
        } else if constexpr (std::is_same_v<T, Color>) {
            if (!detail::readColor(v, j)) return bad(ctx, j);
        } else if constexpr (std::is_enum_v<T>) {
            // A number is cast without consulting the names, which is what lets enums without
            // names load.
            if (j.is_number_integer()) {
                v = static_cast<T>(j.get<int>());
                return true;
            }
            if (j.is_string()) {
                const auto& names = EnumNames<T>::names;
                // The match is exact and the index becomes the value: with names {"A", "B", "C"},
                // "C" gives 2. An unmatched string falls through to the error below.
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<T>(i);
                        return true;
                    }
            }
            return bad(ctx, j);
        } else if constexpr (IsEvent<T>::value) {
            // Only the configured calls come from content; listeners added in code are left alone.
            return detail::readPersistentCalls(v.persistent, j, ctx);
        } else if constexpr (DescribedRecord<T>) {
            // The entries collected in d point into v's own members, so readRecord() fills v in
            // place. This Describe has no method table, so methods the record names are ignored.
            Describe d;
            v.describe(d);
            return detail::readRecord(d.fields(), j, ctx);
        }
        return true;
    }

    static Json write(const T& v) {
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
            return detail::writeFloats(&v[0], T::length());
        } else if constexpr (std::is_same_v<T, Color>) {
            return v.toHex();
        } else if constexpr (std::is_enum_v<T>) {
            const auto& names = EnumNames<T>::names;
            // A negative value turns into a huge size_t and fails the range check. With three
            // names, 1 is written as names[1], while 7 and -1 are written as numbers.
            const auto i = size_t(v);
            if (i < names.size()) return names[i];
            return int(v);
        } else if constexpr (IsEvent<T>::value) {
            return detail::writePersistentCalls(v.persistent);
        } else if constexpr (DescribedRecord<T>) {
            Describe d;
            // describe() is not const because reading needs writable addresses. Here the fields
            // are only to be read, so a describe() must list members without changing them.
            const_cast<T&>(v).describe(d);
            return detail::writeRecord(d.fields());
        } else {
            return Json(v);
        }
    }

    // Cloning needs more than assignment wherever a value may hold references: those inside the
    // cloned tree have to be redirected through the map.
    static void copy(T& dst, const T& src, const CloneMap& map) {
        if constexpr (IsEvent<T>::value) {
            // Assigning the whole event would also hand over the listener list, and the clone
            // would call handlers bound to the source's objects. The clone keeps its own
            // listeners.
            detail::copyPersistentCalls(dst.persistent, src.persistent, map);
        } else if constexpr (DescribedRecord<T>) {
            // Both sides are described separately by the same describe(), giving two lists of the
            // same fields: one with addresses in dst, one in src.
            Describe a, b;
            dst.describe(a);
            const_cast<T&>(src).describe(b);
            detail::copyRecord(a.fields(), b.fields(), map);
        } else {
            dst = src;
        }
    }

private:
    // Returns false so that a caller can report and fail in one statement.
    static bool bad(ReadContext& ctx, const Json& j) {
        detail::badValue(ctx, kind(), j);
        return false;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* kind() { return "ref"; }
    // A reference that resolves to no object is valid and clears the field. A failed lookup or a
    // missing component returns false and leaves the old reference in place.
    static bool read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        SceneObject* target = nullptr;
        if (!detail::readRefTarget(target, j, ctx)) return false;
        if (!target) {
            v = nullptr;
            return true;
        }
        // Content names an object, not a component, so the field's type decides what is taken from
        // it: the object itself, its transform, or its component of type T.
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
    // get() gives null for a destroyed target, so a stale reference is written just like an empty
    // one.
    static Json write(const Ref<T>& v) { return detail::writeRefTarget(v.get()); }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        // A target inside the tree becomes its clone; one outside keeps its handle. The map must
        // already hold the whole tree, or a reference to an object not yet added would go on
        // pointing at the source.
        dst = Ref<T>::fromHandle(map.remap(src.handle()));
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<Asset, T>, "shared_ptr fields hold assets");
    static constexpr const char* kind() { return "asset"; }
    static bool read(std::shared_ptr<T>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        // Unlike a failed Ref, a failed load has already replaced the old value with null when the
        // error is reported.
        v = ctx.assets().template get<T>(j);
        if (!v) ctx.error("asset " + j.dump() + " could not be loaded");
        return v != nullptr;
    }
    // An empty pointer becomes JSON null, which read() accepts as no asset.
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->assetName()) : Json(); }
    // Source and clone share the same asset; only the pointer is copied.
    static void copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kind() { return "array"; }
    static bool read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            detail::badValue(ctx, "array", j);
            return false;
        }
        // Kept so that each element's path is built from the array's own: "steps" gives "steps[2]"
        // for the third. Nested arrays extend it further, and it is restored after the loop for
        // the fields that follow.
        const std::string outer = ctx.fieldPath;
        std::vector<T> out;
        out.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath = outer + "[" + std::to_string(i) + "]";
            // Each element starts from T's defaults, not from what the vector held at that index.
            T item{};
            // A bad element is dropped and the rest are kept: for integers, [1, "x", 3] yields {1,
            // 3} and returns false. Later elements move down, but error paths still use the index
            // in the content.
            if (FieldTraits<T>::read(item, j[i], ctx))
                out.push_back(std::move(item));
            else
                ok = false;
        }
        ctx.fieldPath = outer;
        v = std::move(out);
        return ok;
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldTraits<T>::write(item));
        return out;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        // Extra elements are cut and missing ones default-constructed, then each is copied through
        // its own traits so that references inside elements are remapped too.
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::copy(dst[i], src[i], map);
    }
};

// std::vector<bool> has no addressable elements; described bools in arrays are rare.
template <>
struct FieldTraits<std::vector<bool>>;

template <class T>
const FieldOps& fieldOpsFor() {
    // One table per T, built on first use and kept until the program exits, so the pointer stored
    // in a FieldEntry stays valid. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    static const FieldOps ops{
        FieldTraits<T>::kind(),
        [](void* v, const Json& j, ReadContext& ctx) {
            return FieldTraits<T>::read(*static_cast<T*>(v), j, ctx);
        },
        [](const void* v) { return FieldTraits<T>::write(*static_cast<const T*>(v)); },
        [](void* d, const void* s, const CloneMap& map) {
            FieldTraits<T>::copy(*static_cast<T*>(d), *static_cast<const T*>(s), map);
        },
    };
    return ops;
}

}  // namespace toy
