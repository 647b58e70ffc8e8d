/*
 * Turns JSON content into scene objects and components in two steps. The first walks the object
 * tree, creating and placing objects and queueing component fields in pending_. The second reads
 * that queue, so a field can refer to an object that comes later in the content. References are
 * looked up in the current Scope, which collects the objects and ids of a file. Mistakes are
 * located with place(), then counted and logged by error(), and loading goes on without the bad
 * part.
 */
#include "scene_loader.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "toy/core/json_values.h"
#include "toy/core/log.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

using Json = nlohmann::json;

// Keys starting with '_' or "//" are comments in content files.
bool isComment(const std::string& key) { return key.starts_with("_") || key.starts_with("//"); }

// Objects nest far less in content; scene trees are walked recursively, so the depth is bounded.
constexpr int kMaxObjectDepth = 32;

// A key's value when it is a string; otherwise `fallback`, and `mismatch` says so when present.
std::string stringOr(const Json& j, const char* key, std::string fallback, bool& mismatch) {
    const auto found = j.find(key);
    if (found == j.end()) return fallback;
    if (found->is_string()) return found->get<std::string>();
    // The flag is set here but never cleared, so one flag can cover several reads, as in
    // buildPrefabInstance. An absent key does not touch it.
    mismatch = true;
    return fallback;
}

}  // namespace

SceneLoader::SceneLoader(World& world, SceneManager& scenes, std::string file)
    : world_(world), scenes_(scenes) {
    // The front scope is the file being loaded. Scopes are held by pointer, so the Scope pointers
    // in current_ and pending_ stay valid when the list grows.
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->file = std::move(file);
    current_ = scopes_.back().get();
}

std::vector<SceneObject*> SceneLoader::buildScene(const Json& doc, Transform* parent) {
    std::vector<SceneObject*> roots;
    Scope& scope = *scopes_.front();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        place(scope.file, "", "");
        error("a scene needs an \"objects\" array");
        return roots;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects" && !isComment(key)) {
            place(scope.file, "", key);
            error("unknown scene key");
        }
    // The two steps are guarded apart: an exception in the object walk ends that walk, but the
    // fields queued before it are still read.
    guarded([&] {
        for (const auto& j : doc["objects"])
            if (SceneObject* o = buildObject(j, parent, scope)) roots.push_back(o);
    });
    guarded([&] { readAllFields(); });
    return roots;
}

// Takes the same two steps for a single object. The result is null when the object was refused or
// an exception cut its building short.
SceneObject* SceneLoader::buildPrefab(const Json& doc, Transform* parent) {
    SceneObject* root = nullptr;
    guarded([&] { root = buildObject(doc, parent, *scopes_.front()); });
    guarded([&] { readAllFields(); });
    return root;
}

template <class Build>
void SceneLoader::guarded(Build build) {
    // Each reader checks the types it expects; this is the net for one that does not, so that
    // a mistyped value stays one content error instead of ending the program.
    try {
        // Only the JSON library's exceptions are caught; others, such as std::bad_alloc, go on to
        // the caller.
        build();
    } catch (const Json::exception& e) {
        error(std::string("unexpected value (") + e.what() + ")");
    }
}

SceneObject* SceneLoader::buildObject(const Json& j, Transform* parent, Scope& scope) {
    if (!j.is_object()) {
        place(scope.file, "", "");
        error("an object must be a JSON object, got " + j.dump().substr(0, 40));
        return nullptr;
    }
    // objectDepth_ goes up by one around each walk of a children array. Counting a root as 0,
    // depths 0 to 31 are built and a child at 32 is refused before it is created, along with
    // everything below it.
    if (objectDepth_ >= kMaxObjectDepth) {
        place(scope.file, parent ? parent->object().path() : "", "children");
        error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels; skipped");
        return nullptr;
    }
    // An instance takes its own path: its JSON gives only a name, an id, placement and overrides,
    // and the rest comes from the cloned template.
    if (j.contains("prefab")) return buildPrefabInstance(j, parent, scope);

    bool badName = false;
    const std::string name = stringOr(j, "name", "Object", badName);
    SceneObject* o = world_.createConstructing(name, parent);
    // Parents are recorded before their children, in document order. resolveObject depends on this
    // order when several objects share a name.
    scope.objects.push_back(o);
    // The wrong type is reported only now because the message needs the path of the created
    // object, which goes by the name "Object" in that case.
    if (badName) {
        place(scope.file, o->path(), "name");
        error("expected a string, got " + j["name"].dump().substr(0, 40));
    }
    bool badId = false;
    const std::string id = stringOr(j, "id", "", badId);
    if (badId) {
        place(scope.file, o->path(), "id");
        error("expected a string, got " + j["id"].dump().substr(0, 40));
    }
    // The object already holding the id keeps it. The second one is still built, but references by
    // that id lead to the first.
    if (!id.empty()) {
        if (scope.ids.count(id)) {
            place(scope.file, o->path(), "id");
            error("duplicate id '" + id + "'");
        } else {
            scope.ids[id] = o;
        }
    }
    // A key newly read by applyPlacement or below must be added here too, or it is reported as
    // unknown although it took effect.
    static const char* known[] = {"id",       "name",  "tag",  "layer",      "active",  "position",
                                  "rotation", "scale", "rect", "components", "children"};
    for (const auto& [key, value] : j.items()) {
        if (isComment(key) || std::find(std::begin(known), std::end(known), key) != std::end(known)) continue;
        place(scope.file, o->path(), key);
        error("unknown object key");
    }
    applyPlacement(*o, j);
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            place(scope.file, o->path(), "components");
            error("expected an array of components");
        } else {
            for (const auto& c : j["components"]) addComponent(*o, c, scope);
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            place(scope.file, o->path(), "children");
            error("expected an array of objects");
        } else {
            ++objectDepth_;
            for (const auto& child : j["children"]) buildObject(child, &o->transform(), scope);
            --objectDepth_;
        }
    }
    return o;
}

SceneObject* SceneLoader::buildPrefabInstance(const Json& j, Transform* parent, Scope& scope) {
    if (!j["prefab"].is_string()) {
        place(scope.file, parent ? parent->object().path() : "", "prefab");
        error("expected a prefab name, got " + j["prefab"].dump().substr(0, 40));
        return nullptr;
    }
    SceneObject* source = prefab(j["prefab"].get<std::string>());
    if (!source) {
        ++errors_;  // the prefab's own load said why
        return nullptr;
    }
    // The instance's own values are written to the clone below, not to the template, which other
    // instances may be cloned from.
    SceneObject* o = world_.cloneTree(*source, parent);
    // Placement from the template unless the instance sets its own.
    o->activeSelf_ = source->activeSelf();
    bool mistyped = false;
    o->setName(stringOr(j, "name", o->name(), mistyped));
    // Only the top object of the instance joins the scope. Objects inside it are reached by a path
    // through it, such as "door/hinge".
    scope.objects.push_back(o);
    if (const std::string id = stringOr(j, "id", "", mistyped); !id.empty()) scope.ids[id] = o;
    if (mistyped) {
        place(scope.file, o->path(), "name/id");
        error("expected a string");
    }
    applyPlacement(*o, j);
    if (j.contains("overrides")) {
        const Json& overrides = j["overrides"];
        if (!overrides.is_object()) {
            place(scope.file, o->path(), "overrides");
            error("expected an object of component type -> fields");
        } else {
            for (const auto& [type, fields] : overrides.items()) {
                // Only components on the instance's top object are searched. The loop does not
                // stop at a match, so of two components of the same type the later one gets the
                // override.
                Component* target = nullptr;
                for (const auto& c : o->components())
                    if (type == c->typeName()) target = c.get();
                if (!target) {
                    place(scope.file, o->path(), type);
                    error("the prefab has no component '" + type + "' to override");
                    continue;
                }
                // Queued with the scope of the file that holds the instance, so names in an
                // override refer to that file's objects and not to the template's.
                pending_.push_back({target, fields, &scope, o->path()});
            }
        }
    }
    return o;
}

void SceneLoader::applyPlacement(SceneObject& o, const Json& j) {
    // Returns the fallback for an absent or malformed key. Callers pass the transform's present
    // value, which for a prefab instance is the one it was cloned with.
    auto readVec = [&](const char* key, Vec3 fallback) {
        if (!j.contains(key)) return fallback;
        const Json& v = j[key];
        // A lone number turns the object about z: "rotation": 90 becomes (0, 0, 90).
        if (v.is_number() && std::string(key) == "rotation") return Vec3(0, 0, v.get<float>());
        const std::optional<Vec3> out = json_values::vec3(v, fallback);
        if (!out) {
            place(current_->file, o.path(), key);
            error("expected a number or [x, y(, z)], got " + v.dump());
            return fallback;
        }
        return *out;
    };
    Transform& t = o.transform();
    // The caller picks the type test by passing a member function of Json. An absent key also
    // returns false, which is why each caller checks contains() before reading the value.
    auto mistyped = [&](const char* key, bool (Json::*expected)() const noexcept, const char* kind) {
        if (!j.contains(key) || (j[key].*expected)()) return false;
        place(current_->file, o.path(), key);
        error(std::string("expected ") + kind + ", got " + j[key].dump().substr(0, 40));
        return true;
    };
    if (!mistyped("tag", &Json::is_string, "a string") && j.contains("tag"))
        o.setTag(j["tag"].get<std::string>());
    // The parser stores 2.0 as a floating-point number, so it is refused just like 2.5, and the
    // layer stays as it was; 2 is accepted.
    if (!mistyped("layer", &Json::is_number_integer, "a whole number") && j.contains("layer"))
        o.setLayer(j["layer"].get<int>());
    if (!mistyped("active", &Json::is_boolean, "true or false") && j.contains("active"))
        o.activeSelf_ = j["active"].get<bool>();
    if (j.contains("position")) t.setLocalPosition(readVec("position", t.localPosition()));
    if (j.contains("rotation")) t.setLocalEulerAngles(readVec("rotation", t.localEulerAngles()));
    if (j.contains("scale")) t.setLocalScale(readVec("scale", t.localScale()));
    if (j.contains("rect")) {
        const Json& r = j["rect"];
        RectData& rect = t.makeRect();
        // Writes to out only on success, so an absent or malformed key leaves that part of the
        // rect unchanged.
        auto read2 = [&](const char* key, Vec2& out) {
            if (!r.contains(key)) return;
            const std::optional<Vec2> read = json_values::vec2(r[key], out);
            if (!read) {
                place(current_->file, o.path(), std::string("rect.") + key);
                error("expected [x, y], got " + r[key].dump());
                return;
            }
            out = *read;
        };
        if (!r.is_object()) {
            place(current_->file, o.path(), "rect");
            error("expected an object");
            return;
        }
        read2("anchorMin", rect.anchorMin);
        read2("anchorMax", rect.anchorMax);
        read2("pivot", rect.pivot);
        read2("anchoredPosition", rect.anchoredPosition);
        read2("size", rect.sizeDelta);
        // Shorthand for two equal anchors. It is read last and so wins over the separate keys:
        // "anchor": [0.5, 1] sets both anchorMin and anchorMax to (0.5, 1).
        if (r.contains("anchor")) {
            read2("anchor", rect.anchorMin);
            rect.anchorMax = rect.anchorMin;
        }
    }
}

void SceneLoader::addComponent(SceneObject& o, const Json& j, Scope& scope) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        place(scope.file, o.path(), "components");
        error("a component needs a \"type\": " + j.dump().substr(0, 60));
        return;
    }
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::find(type);
    // A registered type with no create function cannot be built from content, so it gets the same
    // error as an unregistered one.
    if (!info || !info->create) {
        place(scope.file, o.path(), type);
        error("unknown component type");
        return;
    }
    auto component = info->create();
    // The raw pointer is taken before the move, because component is given up to attach() and the
    // steps below still need the object.
    Component* c = component.get();
    o.attach(std::move(component));
    Json fields = Json::object();
    Describe described;
    // This description serves only to spot comment-like keys that are also field names. The values
    // are read later, in readFields.
    c->describe(described);
    for (const auto& [key, value] : j.items()) {
        if (isComment(key) && described.find(key)) {
            // A field whose name reads as a comment would silently keep its default.
            place(scope.file, o.path(), type + "." + key);
            log::warning("content warning: ", where_,
                         ": a comment key that is also a field name; the value is ignored "
                         "(set the field under \"fields\")");
            continue;
        }
        if (key == "type" || isComment(key)) continue;
        // "fields" holds fields whose names the component's own keys would take ("type").
        if (key == "fields" && value.is_object()) {
            for (const auto& [name, field] : value.items()) fields[name] = field;
            continue;
        }
        // Applied at once instead of being queued. For a component that is not a Behaviour, b is
        // null, which selects the second message.
        if (key == "enabled") {
            if (auto* b = dynamic_cast<Behaviour*>(c); b && value.is_boolean()) {
                b->enabled_ = value.get<bool>();
            } else {
                place(scope.file, o.path(), type + ".enabled");
                error(b ? "expected true or false" : "the component cannot be disabled");
            }
            continue;
        }
        fields[key] = value;
    }
    // Unknown names are not rejected here; readFields reports them. The path is stored as text, so
    // later messages need not ask the object for it.
    pending_.push_back({c, std::move(fields), &scope, o.path()});
}

void SceneLoader::readAllFields() {
    // Prefab templates loaded meanwhile read their own fields; only ours remain.
    std::vector<PendingFields> pending;
    // Looping over a local list keeps the references in the loop valid even if a read adds to
    // pending_.
    pending.swap(pending_);
    for (auto& p : pending) readFields(p);
}

void SceneLoader::readFields(PendingFields& p) {
    // Overrides reach the queue without a description, so it is made here for both sources. It
    // ties each name to the value that read() fills in.
    Describe d;
    p.component->describe(d);
    // resolveObject searches current_, so it must point to the scope of these fields before any of
    // them is read. It goes back to the front scope at the end.
    current_ = p.scope;
    for (const auto& [key, value] : p.fields.items()) {
        place(p.scope->file, p.objectPath, std::string(p.component->typeName()) + "." + key);
        // error() appends fieldPath to the place, so text left by the field before would show up
        // in this field's messages.
        fieldPath.clear();
        const FieldEntry* field = d.find(key);
        if (!field) {
            error("unknown field");
            continue;
        }
        const Json& fieldValue = value;  // clang 14 cannot capture a structured binding
        // Guarded field by field, so an exception in one costs one error and the component's other
        // fields are still read.
        guarded([&] { field->ops->read(field->value, fieldValue, *this); });
    }
    current_ = scopes_.front().get();
}

// Tries the part before the first slash as an id, then as a name, so an id wins even over an
// object of that name recorded earlier. Returns null without logging when nothing matches.
SceneObject* SceneLoader::resolveObject(const std::string& id) {
    Scope& scope = *current_;
    const auto slash = id.find('/');
    const std::string head = id.substr(0, slash);
    SceneObject* found = nullptr;
    if (auto it = scope.ids.find(head); it != scope.ids.end()) found = it->second;
    if (!found)
        for (SceneObject* o : scope.objects)
            if (o->name() == head) {
                found = o;
                break;
            }
    if (found && slash != std::string::npos) {
        // For "door/frame/hinge" the head is "door", and "frame/hinge" is looked up below its
        // transform.
        Transform* t = found->transform().find(id.substr(slash + 1));
        found = t ? &t->object() : nullptr;
    }
    return found;
}

SceneObject* SceneLoader::prefab(const std::string& name) { return scenes_.prefab(name); }

Assets& SceneLoader::assets() { return world_.assets(); }

// Sets the location for the messages that follow. File "a.json", path "Door" and field "tag" give
// "a.json: object 'Door': tag"; empty parts are left out.
void SceneLoader::place(const std::string& file, const std::string& objectPath, const std::string& field) {
    where_ = file;
    if (!objectPath.empty()) where_ += ": object '" + objectPath + "'";
    if (!field.empty()) where_ += ": " + field;
}

// Call place() first, since where_ keeps its text from one message to the next.
void SceneLoader::error(const std::string& message) {
    ++errors_;
    log::error("content error: ", where_, fieldPath, ": ", message);
}

}  // namespace toy
