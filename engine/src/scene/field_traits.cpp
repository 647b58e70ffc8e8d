/*
 * Moves described fields between live objects and JSON, copies them for clones, and runs the calls
 * stored in events. FieldOps::read and FieldOps::write switch on the field's kind; records and
 * arrays come back to them for each part, while references and events go through the helpers in
 * detail. A failed read returns false, but records, arrays and events carry on with their
 * remaining entries, so one pass can report several errors. An event call is matched to a method
 * when it is read, stored by names and argument kind, and looked up again when it is invoked.
 */
#include "toy/scene/field_traits.h"

#include <nlohmann/json.hpp>

#include "toy/core/json_values.h"
#include "toy/core/log.h"
#include "toy/scene/type_registry.h"

namespace toy::detail {

namespace {

bool readRefTarget(SceneObject*& out, const Json& json, ReadContext& ctx);
Json writeRefTarget(const Object* target);
bool readPersistentCalls(std::vector<PersistentCall>& out, const Json& json, ReadContext& ctx);
Json writePersistentCalls(const std::vector<PersistentCall>& calls);
bool readRecord(const std::vector<FieldEntry>& fields, const Json& json, ReadContext& ctx);
Json writeRecord(const std::vector<FieldEntry>& fields);

}  // namespace

namespace {

// Takes null, a string naming an object in this file, or an object with a "prefab" name. Null
// succeeds with no target, so a caller that needs one must test `out` as well as the result. On
// failure `out` is null.
bool readRefTarget(SceneObject*& out, const Json& json, ReadContext& ctx) {
    out = nullptr;
    if (json.is_null()) return true;
    if (json.is_string()) {
        out = ctx.resolveObject(json.get<std::string>());
        if (!out) ctx.error("no object '" + json.get<std::string>() + "' in this file");
        return out != nullptr;
    }
    if (json.is_object() && json.contains("prefab") && json["prefab"].is_string()) {
        // A prefab that fails to load has said why in its own line.
        out = ctx.prefab(json["prefab"].get<std::string>());
        return out != nullptr;
    }
    badValue(ctx, "ref", json);
    return false;
}

// An object is written as its path and a component as its object's path, a colon and its type
// name: path A with type B gives "A:B".
Json writeRefTarget(const Object* target) {
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<const SceneObject*>(target)) return object->path();
    if (auto* component = dynamic_cast<const Component*>(target))
        return component->object().path() + ":" + component->typeName();
    return nullptr;
}

// Relies on call.argKind, which resolveMethod() sets. A value of the wrong JSON type breaks out of
// the switch to the one error message below it.
bool readArg(PersistentCall& call, const Json& arg, ReadContext& ctx) {
    switch (call.argKind) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            if (!arg.is_boolean()) break;
            call.arg = arg.get<bool>();
            return true;
        case ArgKind::Int:
            if (!arg.is_number_integer()) break;
            call.arg = arg.get<int>();
            return true;
        case ArgKind::Float:
            // is_number() holds for integers too, so 2 is stored as 2.0. resolveMethod() counts on
            // this when it gives an integer to a float parameter.
            if (!arg.is_number()) break;
            call.arg = arg.get<float>();
            return true;
        case ArgKind::String:
            if (!arg.is_string()) break;
            call.arg = arg.get<std::string>();
            return true;
        case ArgKind::Object: {
            SceneObject* target = nullptr;
            // No second message here, as readRefTarget() deals with reporting. A null argument
            // passes and is stored as an empty reference.
            if (!readRefTarget(target, arg, ctx)) return false;
            call.arg = Ref<SceneObject>(target);
            return true;
        }
    }
    ctx.error("argument " + arg.dump() + " does not fit " + call.component + "." + call.method + "(" +
              toString(call.argKind) + ")");
    return false;
}

// Integers are tested before numbers in general, because is_number() is true for both. Null,
// arrays and objects have no kind of their own and give None, so a prefab argument is not told
// apart here.
ArgKind kindOfJson(const Json& arg) {
    if (arg.is_boolean()) return ArgKind::Bool;
    if (arg.is_number_integer()) return ArgKind::Int;
    if (arg.is_number()) return ArgKind::Float;
    if (arg.is_string()) return ArgKind::String;
    return ArgKind::None;
}

// Finds the method a content call names, preferring the overload that takes the
// argument given; "SceneObject" stands for the object itself.
bool resolveMethod(PersistentCall& call, const Json* arg, ReadContext& ctx) {
    // SetActive is the one method offered on the object itself. It needs no method table, and its
    // argument is fixed as a bool.
    if (call.component == "SceneObject") {
        if (call.method != "SetActive") {
            ctx.error("SceneObject has no method '" + call.method + "'");
            return false;
        }
        call.argKind = ArgKind::Bool;
        return true;
    }
    const MethodTable* table = TypeRegistry::methods(call.component);
    if (!table) {
        ctx.error("unknown component type '" + call.component + "'");
        return false;
    }
    const ArgKind wanted = arg ? kindOfJson(*arg) : ArgKind::None;
    const MethodEntry* entry = table->find(call.method, wanted);
    // An integer argument may feed a float parameter; a string may name an object.
    if (!entry && wanted == ArgKind::Int) entry = table->find(call.method, ArgKind::Float);
    if (!entry && wanted == ArgKind::String) entry = table->find(call.method, ArgKind::Object);
    // The last try goes by name alone. An argument that suits no overload can still settle on one,
    // and readArg() then reports the kind that was expected.
    if (!entry) entry = table->find(call.method);
    if (!entry) {
        ctx.error(call.component + " has no method '" + call.method + "'");
        return false;
    }
    call.argKind = entry->arg;
    return true;
}

bool readPersistentCalls(std::vector<PersistentCall>& out, const Json& json, ReadContext& ctx) {
    // Cleared before the check, so a value that is not an array leaves no calls behind, not the
    // old ones.
    out.clear();
    if (!json.is_array()) {
        badValue(ctx, "event", json);
        return false;
    }
    bool ok = true;
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
            ctx.error("an event call needs \"target\" and \"method\": " + entry.dump());
            ok = false;
            continue;
        }
        PersistentCall call;
        SceneObject* target = nullptr;
        // A null target reads without error, but a call has nothing to act on then, so it is
        // dropped too.
        if (!readRefTarget(target, entry["target"], ctx) || !target) {
            ok = false;
            continue;
        }
        call.target = target;
        const auto component = entry.find("component");
        if (!entry["method"].is_string() || (component != entry.end() && !component->is_string())) {
            ctx.error("an event call's \"component\" and \"method\" are names: " +
                      entry.dump().substr(0, 60));
            ok = false;
            continue;
        }
        // A call without a component is meant for the object itself.
        call.component = component != entry.end() ? component->get<std::string>() : "SceneObject";
        call.method = entry["method"].get<std::string>();
        const Json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
        // Comes before the argument is read, since it decides the kind that readArg() converts to.
        if (!resolveMethod(call, arg, ctx)) {
            ok = false;
            continue;
        }
        if (call.argKind != ArgKind::None) {
            if (!arg) {
                ctx.error(call.component + "." + call.method + " needs an \"arg\"");
                ok = false;
                continue;
            }
            if (!readArg(call, *arg, ctx)) {
                ok = false;
                continue;
            }
        }
        out.push_back(std::move(call));
    }
    return ok;
}

Json writePersistentCalls(const std::vector<PersistentCall>& calls) {
    Json out = Json::array();
    for (const auto& c : calls) {
        Json entry{
            {"target", writeRefTarget(c.target.get())}, {"component", c.component}, {"method", c.method}};
        // The type held by the variant picks the form: a reference is written as its target's
        // path, a plain value as it is, and monostate adds no "arg" at all, so a method without an
        // argument has none in the JSON.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Ref<SceneObject>>)
                    entry["arg"] = writeRefTarget(v.get());
                else if constexpr (!std::is_same_v<V, std::monostate>)
                    entry["arg"] = v;
            },
            c.arg);
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

void copyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const CloneMap& map) {
    // The plain copy still refers to the source's objects. The target and an object argument are
    // both handles and are remapped for the clone; other arguments need no change.
    dst = src;
    for (auto& c : dst) {
        c.target = Ref<SceneObject>::fromHandle(map.remap(c.target.handle()));
        if (auto* obj = std::get_if<Ref<SceneObject>>(&c.arg))
            *obj = Ref<SceneObject>::fromHandle(map.remap(obj->handle()));
    }
}

namespace {

// The JSON's keys drive the loop, so fields it does not mention keep their values. An unknown key
// is an error, but the keys after it are still read.
bool readRecord(const std::vector<FieldEntry>& fields, const Json& json, ReadContext& ctx) {
    if (!json.is_object()) {
        badValue(ctx, "record", json);
        return false;
    }
    const std::string outer = ctx.fieldPath;
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        // Built from `outer` each time, so that siblings do not pile up: within "a", the keys b
        // and c give "a.b" and "a.c". The caller's path is put back after the loop.
        ctx.fieldPath = outer + "." + key;
        const FieldEntry* field = nullptr;
        for (const auto& f : fields)
            if (key == f.name) field = &f;
        if (!field) {
            ctx.error("unknown field");
            ok = false;
            continue;
        }
        // The read stands left of the && so that it runs even after an earlier field has failed.
        ok = field->ops->read(field->value, value, ctx) && ok;
    }
    ctx.fieldPath = outer;
    return ok;
}

Json writeRecord(const std::vector<FieldEntry>& fields) {
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.ops->write(f.value);
    return out;
}

}  // namespace

// Fields are paired by position and not by name, so both lists must describe the same type in the
// same order. A longer list's extra fields are left alone.
void copyRecord(const std::vector<FieldEntry>& dst, const std::vector<FieldEntry>& src, const CloneMap& map) {
    for (size_t i = 0; i < dst.size() && i < src.size(); ++i)
        dst[i].ops->copy(dst[i].value, src[i].value, map);
}

void badValue(ReadContext& ctx, const char* kind, const Json& json) {
    std::string text = json.dump();
    // Keeps the quoted value to 60 characters: 57 of its own and three dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    ctx.error("expected " + std::string(kind) + ", got " + text);
}

}  // namespace toy::detail

namespace toy {
namespace {

template <class V>
bool readVec(const FieldOps& ops, void* value, const Json& json, ReadContext& ctx,
             std::optional<V> (*read)(const Json&, V)) {
    V& v = *static_cast<V*>(value);
    // The reader is given the current value too. The field is overwritten only if a value comes
    // back, so a bad one leaves it as it was.
    const std::optional<V> out = read(json, v);
    if (!out) {
        detail::badValue(ctx, ops.kind, json);
        return false;
    }
    v = *out;
    return true;
}

template <class V>
Json writeVec(const void* value) {
    const V& v = *static_cast<const V*>(value);
    Json out = Json::array();
    for (int i = 0; i < V::length(); ++i) out.push_back(v[i]);
    return out;
}

}  // namespace

// `value` must point to storage of the type that `type` stands for, as the casts below are
// unchecked. A wrong JSON type is reported through bad(), with the kind's name and the value
// found.
bool FieldOps::read(void* value, const Json& j, ReadContext& ctx) const {
    auto bad = [&] {
        detail::badValue(ctx, kind, j);
        return false;
    };
    switch (type) {
        case FieldKind::Bool:
            // Bools and integers stand in for each other: a nonzero integer reads as true here,
            // and true reads as 1 in an integer field.
            if (j.is_boolean())
                setInt(value, j.get<bool>());
            else if (j.is_number_integer())
                setInt(value, j.get<int64_t>() != 0);
            else
                return bad();
            return true;
        case FieldKind::Int:
            // This is about how the number is written: 2 is accepted, 2.0 is not.
            if (j.is_number_integer())
                setInt(value, j.get<int64_t>());
            else if (j.is_boolean())
                setInt(value, j.get<bool>() ? 1 : 0);
            else
                return bad();
            return true;
        case FieldKind::Float:
            if (!j.is_number()) return bad();
            setFloat(value, j.get<double>());
            return true;
        case FieldKind::String:
            // Null is accepted as an empty string.
            if (j.is_string())
                *static_cast<std::string*>(value) = j.get<std::string>();
            else if (j.is_null())
                static_cast<std::string*>(value)->clear();
            else
                return bad();
            return true;
        case FieldKind::Vec2:
            return readVec<Vec2>(*this, value, j, ctx, &json_values::vec2);
        case FieldKind::Vec3:
            return readVec<Vec3>(*this, value, j, ctx, &json_values::vec3);
        case FieldKind::Vec4:
            return readVec<Vec4>(*this, value, j, ctx, &json_values::vec4);
        case FieldKind::Color: {
            const std::optional<Color> color = json_values::color(j);
            if (!color) return bad();
            *static_cast<Color*>(value) = *color;
            return true;
        }
        case FieldKind::Enum:
            // A number is stored without a look at the names, and write() gives one outside them
            // back as a number. A name is stored as its position: with names A, B and C, "C"
            // becomes 2.
            if (j.is_number_integer()) {
                setInt(value, j.get<int>());
                return true;
            }
            if (j.is_string()) {
                const std::string& name = j.get_ref<const std::string&>();
                for (size_t i = 0; i < nameCount; ++i)
                    if (name == names[i]) {
                        setInt(value, int64_t(i));
                        return true;
                    }
            }
            return bad();
        case FieldKind::Event:
            return detail::readPersistentCalls(calls(value), j, ctx);
        case FieldKind::Record: {
            // The description lists the fields of this very object, so reading the entries writes
            // straight into it.
            Describe d;
            describe(value, d);
            return detail::readRecord(d.fields(), j, ctx);
        }
        case FieldKind::Ref: {
            SceneObject* target = nullptr;
            if (!detail::readRefTarget(target, j, ctx)) return false;
            // Finding an object is not enough: setTarget() has the last word on the result.
            return setTarget(value, target, ctx);
        }
        case FieldKind::Asset: {
            if (j.is_null()) {
                setAsset(value, nullptr);
                return true;
            }
            std::shared_ptr<Asset> asset = ctx.assets().get(std::type_index(*assetType), j);
            const bool loaded = asset != nullptr;
            // Set even when the load failed, so the field ends up null and does not keep its
            // former asset.
            setAsset(value, std::move(asset));
            if (!loaded) ctx.error("asset " + j.dump() + " could not be loaded");
            return loaded;
        }
        case FieldKind::Array: {
            if (!j.is_array()) return bad();
            const std::string outer = ctx.fieldPath;
            // The JSON replaces the array and is not merged into it. This comes after the type
            // check, so a value that is not an array leaves the old elements in place.
            clear(value);
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
                ctx.fieldPath = outer + "[" + std::to_string(i) + "]";
                // Each element is appended first and read in place, then dropped again if that
                // fails. For integers, [1, "x", 3] leaves 1 and 3 and returns false, with the
                // error under index [1], the position in the JSON.
                if (!element->read(append(value), j[i], ctx)) {
                    dropLast(value);
                    ok = false;
                }
            }
            ctx.fieldPath = outer;
            return ok;
        }
        case FieldKind::Own:
            return readOwn(value, j, ctx);
    }
    return bad();
}

Json FieldOps::write(const void* value) const {
    switch (type) {
        case FieldKind::Bool:
            return getInt(value) != 0;
        case FieldKind::Int:
            return getInt(value);
        case FieldKind::Float:
            return getFloat(value);
        case FieldKind::String:
            return *static_cast<const std::string*>(value);
        case FieldKind::Vec2:
            return writeVec<Vec2>(value);
        case FieldKind::Vec3:
            return writeVec<Vec3>(value);
        case FieldKind::Vec4:
            return writeVec<Vec4>(value);
        case FieldKind::Color:
            return static_cast<const Color*>(value)->toHex();
        case FieldKind::Enum: {
            const int64_t i = getInt(value);
            if (i >= 0 && size_t(i) < nameCount) return names[i];
            return int(i);
        }
        case FieldKind::Event:
            // calls() wants a mutable pointer; the writer takes the list as const, so nothing
            // changes through the cast.
            return detail::writePersistentCalls(calls(const_cast<void*>(value)));
        case FieldKind::Record: {
            Describe d;
            describe(const_cast<void*>(value), d);
            return detail::writeRecord(d.fields());
        }
        case FieldKind::Ref:
            return detail::writeRefTarget(target(value));
        case FieldKind::Asset: {
            const Asset* a = asset(value);
            return a ? Json(a->assetName()) : Json();
        }
        case FieldKind::Array: {
            Json out = Json::array();
            for (size_t i = 0, n = size(value); i < n; ++i) out.push_back(element->write(at(value, i)));
            return out;
        }
        case FieldKind::Own:
            return writeOwn(value);
    }
    return nullptr;
}

// Runs one stored call on the first component that is of the named type and has the method with
// the stored argument kind. A target that no longer exists is passed over in silence, while a
// missing component or method is logged.
void invokePersistentCall(const PersistentCall& call) {
    SceneObject* target = call.target.get();
    if (!target) return;
    if (call.component == "SceneObject") {
        if (const bool* active = std::get_if<bool>(&call.arg)) target->setActive(*active);
        return;
    }
    for (const auto& c : target->components()) {
        const TypeInfo* info = TypeRegistry::find(call.component);
        if (!info || !info->isInstance(*c)) continue;
        // The table is that of the component at hand, not of the type named in the call. Without a
        // match the search moves on to the next component.
        const MethodEntry* entry = TypeRegistry::methods(*c).find(call.method, call.argKind);
        if (!entry) continue;
        try {
            entry->call(*c, call.arg);
        } catch (const std::exception& e) {
            log::error("exception in ", call.component, ".", call.method, " on '", target->name(),
                       "': ", e.what());
        }
        // Returns after a throw as well: the call is not tried on a second component.
        return;
    }
    log::warning("event target '", target->name(), "' has no ", call.component, "; call to ", call.method,
                 " skipped");
}

}  // namespace toy
