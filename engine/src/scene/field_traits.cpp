/*
 * Translates field values between JSON and C++ and copies them for clones. Records pair names with
 * type-specific operations, so readRecord, writeRecord and copyRecord only walk the fields and
 * delegate. Event calls are resolved against the method tables while being read, which fixes the
 * argument kind that invokePersistentCall later uses to pick the overload. Most readers report
 * problems through the ReadContext, while readFloats and readColor only return false.
 */
#include "toy/scene/field_traits.h"

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"

namespace toy::detail {

// Writes straight into `out`, so components the JSON does not mention keep their old values: with
// count 3, [1, 2] sets x and y and leaves z. On failure, the components before the bad one have
// already been overwritten. For objects, count must not exceed 4, the number of names.
bool readFloats(float* out, int count, const Json& json) {
    if (json.is_array()) {
        // A one-element array is refused; a single value is written as a plain number instead.
        if (json.size() < 2 || int(json.size()) > count) return false;
        for (size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) return false;
            out[i] = json[i].get<float>();
        }
        return true;
    }
    if (json.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            auto it = json.find(names[i]);
            // A partial object is fine: {"y": 5} changes y alone, and {} succeeds without changing
            // anything.
            if (it == json.end()) continue;
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    // A single number fills every component: "scale": 2.
    if (json.is_number()) {
        for (int i = 0; i < count; ++i) out[i] = json.get<float>();
        return true;
    }
    return false;
}

Json writeFloats(const float* in, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(in[i]);
    return out;
}

bool readColor(Color& out, const Json& json) {
    if (json.is_string()) {
        auto parsed = Color::fromHex(json.get<std::string>());
        if (!parsed) return false;
        out = *parsed;
        return true;
    }
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        // Gathered here first so that a bad element leaves `out` untouched. The fourth value
        // starts at 1, so [1, 0, 0] gives an alpha of 1.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) return false;
            c[i] = json[i].get<float>();
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    return false;
}

// JSON null is a valid empty reference: the result is true with `out` null. Callers that need a
// target must therefore test both, as readPersistentCalls does.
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

// An object is written as its path, a component as its object's path, a colon and its type name;
// null becomes JSON null.
Json writeRefTarget(const Object* target) {
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<const SceneObject*>(target)) return object->path();
    if (auto* component = dynamic_cast<const Component*>(target))
        return component->object().path() + ":" + component->typeName();
    return nullptr;
}

namespace {

// Requires call.argKind to be set by resolveMethod. Cases that `break` share the error below,
// while Object returns directly because readRefTarget has its own reports.
bool readArg(PersistentCall& call, const Json& arg, ReadContext& ctx) {
    switch (call.argKind) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            if (!arg.is_boolean()) break;
            call.arg = arg.get<bool>();
            return true;
        case ArgKind::Int:
            // A number written as 2.0 is refused here, whereas Float below also accepts a plain 2.
            if (!arg.is_number_integer()) break;
            call.arg = arg.get<int>();
            return true;
        case ArgKind::Float:
            if (!arg.is_number()) break;
            call.arg = arg.get<float>();
            return true;
        case ArgKind::String:
            if (!arg.is_string()) break;
            call.arg = arg.get<std::string>();
            return true;
        case ArgKind::Object: {
            SceneObject* target = nullptr;
            if (!readRefTarget(target, arg, ctx)) return false;
            call.arg = Ref<SceneObject>(target);
            return true;
        }
    }
    ctx.error("argument " + arg.dump() + " does not fit " + call.component + "." + call.method + "(" +
              toString(call.argKind) + ")");
    return false;
}

ArgKind kindOfJson(const Json& arg) {
    if (arg.is_boolean()) return ArgKind::Bool;
    // Must come before the general number test, which is true for integers as well.
    if (arg.is_number_integer()) return ArgKind::Int;
    if (arg.is_number()) return ArgKind::Float;
    if (arg.is_string()) return ArgKind::String;
    return ArgKind::None;
}

// Finds the method a content call names, preferring the overload that takes the
// argument given; "SceneObject" stands for the object itself.
bool resolveMethod(PersistentCall& call, const Json* arg, ReadContext& ctx) {
    // The object itself has no method table here; SetActive with a bool is all it offers.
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
    // The kind guessed from the JSON is only a first choice. For 3, an Int overload is tried, then
    // a Float one, then the name without a kind. An object such as {"prefab": ...} or a null gives
    // None, so an Object parameter is reached through that last lookup. Whether the argument
    // really fits is left to readArg.
    const ArgKind wanted = arg ? kindOfJson(*arg) : ArgKind::None;
    const MethodEntry* entry = table->find(call.method, wanted);
    // An integer argument may feed a float parameter; a string may name an object.
    if (!entry && wanted == ArgKind::Int) entry = table->find(call.method, ArgKind::Float);
    if (!entry && wanted == ArgKind::String) entry = table->find(call.method, ArgKind::Object);
    if (!entry) entry = table->find(call.method);
    if (!entry) {
        ctx.error(call.component + " has no method '" + call.method + "'");
        return false;
    }
    call.argKind = entry->arg;
    return true;
}

}  // namespace

// Reads what it can: a bad entry is skipped and makes the result false, but the good ones around
// it are still stored. The old contents of `out` are gone even when the JSON is no array.
bool readPersistentCalls(std::vector<PersistentCall>& out, const Json& json, ReadContext& ctx) {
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
        // A null target reads successfully, but a call without a target is of no use, so the entry
        // is dropped.
        if (!readRefTarget(target, entry["target"], ctx) || !target) {
            ok = false;
            continue;
        }
        call.target = target;
        call.component = entry.value("component", std::string("SceneObject"));
        call.method = entry["method"].is_string() ? entry["method"].get<std::string>() : "";
        const Json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
        if (!resolveMethod(call, arg, ctx)) {
            ok = false;
            continue;
        }
        // An "arg" given to a method that takes none is ignored.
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
        // The variant's held type decides the form: an object reference becomes its path, a plain
        // value is stored as it is, and the empty state leaves "arg" out.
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

void copyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const CloneMap& map) {
    // The plain copy still refers to the source's objects, so the target and any object argument
    // are then passed through the clone map by handle.
    dst = src;
    for (auto& c : dst) {
        c.target = Ref<SceneObject>::fromHandle(map.remap(c.target.handle()));
        if (auto* obj = std::get_if<Ref<SceneObject>>(&c.arg))
            *obj = Ref<SceneObject>::fromHandle(map.remap(obj->handle()));
    }
}

bool readRecord(const std::vector<FieldEntry>& fields, const Json& json, ReadContext& ctx) {
    if (!json.is_object()) {
        badValue(ctx, "record", json);
        return false;
    }
    // Nested records extend this path, so an error names the full route to the field. It is put
    // back at the end so that the caller's next field starts from the right prefix.
    const std::string outer = ctx.fieldPath;
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        ctx.fieldPath = outer + "." + key;
        const FieldEntry* field = nullptr;
        for (const auto& f : fields)
            if (key == f.name) field = &f;
        if (!field) {
            ctx.error("unknown field");
            ok = false;
            continue;
        }
        // The read stands left of && so that it runs even after an earlier failure, and one pass
        // reports the errors of all fields.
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

// Fields are paired by position, not by name, so both lists must describe the same record in the
// same order.
void copyRecord(const std::vector<FieldEntry>& dst, const std::vector<FieldEntry>& src, const CloneMap& map) {
    for (size_t i = 0; i < dst.size() && i < src.size(); ++i)
        dst[i].ops->copy(dst[i].value, src[i].value, map);
}

void badValue(ReadContext& ctx, const char* kind, const Json& json) {
    std::string text = json.dump();
    // Keeps the quoted value within 60 characters: 57 of the text plus three dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    ctx.error("expected " + std::string(kind) + ", got " + text);
}

}  // namespace toy::detail

namespace toy {

void invokePersistentCall(const PersistentCall& call) {
    SceneObject* target = call.target.get();
    if (!target) return;
    if (call.component == "SceneObject") {
        // Without a bool argument the call does nothing.
        if (const bool* active = std::get_if<bool>(&call.arg)) target->setActive(*active);
        return;
    }
    for (const auto& c : target->components()) {
        const TypeInfo* info = TypeRegistry::find(call.component);
        if (!info || !info->isInstance(*c)) continue;
        // Looked up in the component's own table with the kind fixed at reading, so the chosen
        // overload matches the type stored in call.arg.
        const MethodEntry* entry = TypeRegistry::methods(*c).find(call.method, call.argKind);
        if (!entry) continue;
        try {
            entry->call(*c, call.arg);
        } catch (const std::exception& e) {
            log::error("exception in ", call.component, ".", call.method, " on '", target->name(),
                       "': ", e.what());
        }
        // One component at most receives the call, even if several fit or the method threw.
        // Returning here also ends the loop before the component list is touched again, whatever
        // the method did to it.
        return;
    }
    log::warning("event target '", target->name(), "' has no ", call.component, "; call to ", call.method,
                 " skipped");
}

}  // namespace toy
